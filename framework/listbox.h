#pragma once

#include "rectcontrol.h"
#include "textfield.h"

#include <QPointer>

#include <functional>

class Graphics;
class QTreeWidget;
class QTreeWidgetItem;

// A list of rows with several columns and an optional heading row; rows and columns count
// from 0. Cells hold text, may be bold, and have a type: plain, check box or editable (a cell
// of the default type takes its column's type). Clicking an editable cell, or EditCell, opens
// an editor on it (ActiveCell); the editing ends when the editor loses the focus, on Return,
// Enter or Escape, on an unconsumed Tab, or when another cell is edited, and always in this
// order: the text is written into the cell, the editor goes, cellAction, cellLostFocus.
// cellKeyDown sees every key typed into the editor first (Tab and Shift-Tab as "\t", with the
// Shift key in the keyboard state) and consumes it by returning True.
//
// Sorting: clicking the heading of a column whose sort direction is not 0 sorts the rows by
// that column (again: the other way round), through the compareRows handler when it returns
// True, else by text. change is raised whenever the selection changes, by the user or the
// program.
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

    // Handlers of the events with a result.
    void onCellBackgroundPaint(CellBackgroundPaintHandler handler);
    void onCellKeyDown(CellKeyDownHandler handler) { m_cellKeyDown = std::move(handler); }
    void onCompareRows(CompareRowsHandler handler) { m_compareRows = std::move(handler); }

    void Event_Open() override;

Q_SIGNALS:
    void open(Listbox *list);
    void change(Listbox *list);
    void cellGotFocus(Listbox *list, int row, int column);
    void cellLostFocus(Listbox *list, int row, int column);
    void cellAction(Listbox *list, int row, int column);
    void cellTextChange(Listbox *list, int row, int column);

private:
    friend class ListboxView;
    friend class ListboxDelegate;

    QTreeWidget *tree() const;
    QTreeWidgetItem *item(int row) const;
    bool isCell(int row, int column) const;
    bool isKeptCell(int row, int column) const;
    int effectiveType(int row, int column) const;
    bool editorKey(const QString &key);
    bool editCurrentRow();
    void dropEditor();
    void headingClicked(int column);
    void pressed(int row, int column);
    void applyColumnWidths();
    void placeEditor();
    bool paintCellBackground(Graphics &g, int row, int column);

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
    bool m_ending = false;
    CellBackgroundPaintHandler m_cellBackgroundPaint;
    CellKeyDownHandler m_cellKeyDown;
    CompareRowsHandler m_compareRows;
};
