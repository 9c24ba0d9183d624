#pragma once

#include "rectcontrol.h"
#include "textfield.h"

#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class Graphics;
class Picture;
class QColor;
class QKeyEvent;
class QPainter;
class QPoint;
class QRect;
class QTreeWidget;
class QTreeWidgetItem;

// A list of rows with several columns and an optional heading row; rows and columns count
// from 0. Cells hold text, may be bold, and have a type: plain, check box or editable (a cell
// of the default type takes its column's type). Clicking an editable cell, or EditCell, opens
// an editor on it (ActiveCell); the editing ends when the editor loses the focus, on Return or
// Enter, on an unconsumed Tab, or when another cell is edited, and always in this order: the
// text is written into the cell, the editor goes, cellAction, cellLostFocus. An unconsumed
// Escape cancels the edit: the editor goes, the cell keeps its old text, and no event follows.
// cellKeyDown sees every key typed into the editor first (Tab and Shift-Tab as "\t", with the
// Shift key in the keyboard state) and consumes it by returning True. From the keyboard, F2
// and Return edit the current row's cell, and a printable key starts that edit with itself.
//
// Sorting: clicking the heading of a column whose sort direction is not 0 sorts the rows by
// that column (again: the other way round), through the compareRows handler when it returns
// True, else by text. change is raised whenever the selection changes, by the user or the
// program.
//
// Hierarchical rows: the rows stay one list, counted from 0 as they show. A folder row can be
// opened, by the program (setExpanded), by a click on its disclosure triangle or by the Right
// key, and closed again (Left). Opening raises expandRow at once; the rows that its handler
// adds (AddRow, AddFolder) go right below the folder, one level deeper, in the order added.
// Closing removes every row below the folder first, then raises collapseRow. cellClick sees a
// click on a row once the row is selected; True stops the list's own handling of the click.
// keyDown sees every key typed into the list itself (not into a cell's editor) first, with the
// key text of TextField's keyDown, and consumes it by returning True.
class Listbox : public RectControl
{
    Q_OBJECT

public:
    // Cell and column types.
    static constexpr int TypeDefault = 0;  // a cell: its column's type; a column: plain
    static constexpr int TypeNormal = 1;   // plain text
    static constexpr int TypeCheckbox = 2; // a check box before the text
    static constexpr int TypeEditable = 3; // text the user may edit
    // Column alignments.
    static constexpr int AlignDefault = 0;
    static constexpr int AlignLeft = 1;
    static constexpr int AlignCenter = 2;
    static constexpr int AlignRight = 3;
    static constexpr int AlignDecimal = 4; // decimal points on one line: the column's right
                                           // edge plus the alignment offset

    using CellBackgroundPaintHandler =
        std::function<bool(Listbox *list, Graphics &g, int row, int column)>;
    using CellKeyDownHandler =
        std::function<bool(Listbox *list, int row, int column, const QString &key)>;
    using CompareRowsHandler =
        std::function<bool(Listbox *list, int row1, int row2, int column, int &result)>;
    // x and y: the click's place in the cell.
    using CellClickHandler =
        std::function<bool(Listbox *list, int row, int column, int x, int y)>;
    using KeyDownHandler = std::function<bool(Listbox *list, const QString &key)>;

    Listbox(Window *owner, const QString &name);
    ~Listbox() override;

    // Columns.
    int ColumnCount() const;
    void setColumnCount(int count);
    bool HasHeading() const;
    void setHasHeading(bool hasHeading);
    QString Heading(int column) const;
    void setHeading(int column, const QString &text);
    int ColumnType(int column) const;
    void setColumnType(int column, int type);
    int ColumnAlignment(int column) const;
    void setColumnAlignment(int column, int alignment);
    int ColumnAlignmentOffset(int column) const;
    void setColumnAlignmentOffset(int column, int pixels);
    // 0: clicking the heading does not sort; 1 ascending; -1 descending. Column -1: every column.
    int ColumnSortDirection(int column) const;
    void setColumnSortDirection(int column, int direction);
    // Comma-separated widths, one per column ("60", "25%", "*" or empty); empty: equal shares.
    QString ColumnWidths() const;
    void setColumnWidths(const QString &widths);
    void setColumnsResizable(bool resizable);
    int SortedColumn() const { return m_sortedColumn; }
    void setSortedColumn(int column) { m_sortedColumn = column; }
    void Sort();

    // Rows.
    int ListCount() const;
    void AddRow(const QString &firstCell = QString());
    void InsertRow(int row, const QString &firstCell = QString());
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListIndex() const; // the selected row, -1 for none
    void setListIndex(int row);
    bool Selected(int row) const;

    // Cells. A row also keeps text in columns beyond ColumnCount (below maximumColumns), which
    // are not shown.
    static constexpr int maximumColumns = 64;
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    bool CellBold(int row, int column) const;
    void setCellBold(int row, int column, bool bold);
    int CellType(int row, int column) const;
    void setCellType(int row, int column, int type);
    bool CellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);

    // Editing.
    void EditCell(int row, int column);
    void endEditing() override;
    TextField *ActiveCell() const { return m_editor; }
    int editedRow() const { return m_editRow; }
    int editedColumn() const { return m_editColumn; }
    // Whether the user changed the text of the cell being edited; during the cellAction and
    // cellLostFocus of an edit that ends, of that edit.
    bool editTyped() const { return m_editTyped; }

    // Hierarchical rows (see above).
    bool Hierarchical() const { return m_hierarchical; }
    void setHierarchical(bool hierarchical);
    void AddFolder(const QString &firstCell = QString());
    int LastIndex() const { return m_lastIndex; } // the row that was added last
    bool RowIsFolder(int row) const;
    int RowDepth(int row) const; // 0: the top level
    bool Expanded(int row) const;
    void setExpanded(int row, bool expanded);
    // The picture drawn before the first cell's text; none: no picture.
    std::shared_ptr<Picture> RowPicture(int row) const;
    void setRowPicture(int row, std::shared_ptr<Picture> picture);
    // A value that a cell keeps for the program, never shown (kept columns too).
    QVariant CellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant &tag);
    // The row at the top of the view; setting it scrolls the row there, as far as the list
    // scrolls.
    int ScrollPosition() const;
    void setScrollPosition(int row);

    // Handlers of the events with a result.
    void onCellBackgroundPaint(CellBackgroundPaintHandler handler);
    void onCellClick(CellClickHandler handler) { m_cellClick = std::move(handler); }
    void onCellKeyDown(CellKeyDownHandler handler) { m_cellKeyDown = std::move(handler); }
    void onCompareRows(CompareRowsHandler handler) { m_compareRows = std::move(handler); }
    void onKeyDown(KeyDownHandler handler) { m_keyDown = std::move(handler); }

    void Event_Open() override;

Q_SIGNALS:
    void open(Listbox *list);
    void change(Listbox *list);
    void cellGotFocus(Listbox *list, int row, int column);
    void cellLostFocus(Listbox *list, int row, int column);
    void cellAction(Listbox *list, int row, int column);
    void cellTextChange(Listbox *list, int row, int column);
    void doubleClick(Listbox *list);
    void expandRow(Listbox *list, int row);
    void collapseRow(Listbox *list, int row);

private:
    friend class ListboxView;
    friend class ListboxDelegate;

    QTreeWidget *tree() const;
    QTreeWidgetItem *item(int row) const;
    bool isCell(int row, int column) const;
    bool isKeptCell(int row, int column) const;
    int effectiveType(int row, int column) const;
    bool editorKey(const QString &key);
    void cancelEditing();
    bool editCurrentRow();
    bool editCurrentRowWith(QKeyEvent &key);
    void dropEditor();
    void headingClicked(int column);
    void pressed(int row, int column);
    void applyColumnWidths();
    void placeEditor();
    bool paintCellBackground(Graphics &g, int row, int column);
    // Hierarchical rows.
    void addRow(const QString &firstCell, bool folder);
    int rowBelowOpeningFolder() const;
    void openFolder(int row);
    void closeFolder(int row);
    bool clickedTriangle(int row, int column, int x);
    bool cellClicked(int row, int column, const QPoint &inCell);
    bool folderKey(int key);
    bool keyDown(const QKeyEvent &event);
    // The width before the first cell's text: the levels, the triangle and the picture.
    int leadWidth(int row) const;
    void drawLead(QPainter *painter, const QRect &cell, int row, const QColor &color) const;

    QList<int> m_columnTypes;
    QList<int> m_alignments;
    QList<int> m_alignmentOffsets;
    QList<int> m_sortDirections;
    QString m_columnWidths;
    bool m_columnsResizable = false;
    int m_sortedColumn = -1;
    QPointer<TextField> m_editor;
    int m_editRow = -1;
    int m_editColumn = -1;
    bool m_editTyped = false;
    bool m_ending = false;
    CellBackgroundPaintHandler m_cellBackgroundPaint;
    CellKeyDownHandler m_cellKeyDown;
    CompareRowsHandler m_compareRows;
    bool m_hierarchical = false;
    int m_lastIndex = -1;
    QTreeWidgetItem *m_openingFolder = nullptr; // the folder whose expandRow runs
    CellClickHandler m_cellClick;
    KeyDownHandler m_keyDown;
};
