/*
 * Shows a table of rows in a QTreeWidget, with sorting by heading, cells edited in place and
 * folders that open and close. Every row is a top-level item: depth, folder state, picture and
 * tags are item data, and folders add or remove rows to look nested. ListboxView passes presses
 * and keys to the list, and ListboxDelegate asks the list for what it paints. At most one editor
 * is open, described by m_editor, m_editRow and m_editColumn, so code that moves rows or cells
 * must call placeEditor or endEditing.
 */
#include "listbox.h"

#include "keyboard.h"
#include "paintergraphics.h"
#include "picture.h"
#include "textfield.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <numeric>

namespace {

// These roles keep a row's extra values beside its text. Each has its own number above
// Qt::UserRole, the range Qt leaves to programs; two equal numbers would overwrite each other's
// value.
constexpr int cellTypeRole = Qt::UserRole + 1;
// What a row keeps in its first cell for the hierarchy.
constexpr int depthRole = Qt::UserRole + 2;
constexpr int folderRole = Qt::UserRole + 3;
constexpr int expandedRole = Qt::UserRole + 4;
constexpr int pictureRole = Qt::UserRole + 5;
// A cell's tag.
constexpr int tagRole = Qt::UserRole + 6;

// The width of one level of a hierarchical list, which holds a folder's disclosure triangle.
constexpr int levelWidth = 14;
constexpr int triangleSize = 7;
constexpr int pictureGap = 3;

} // namespace

// The widget behind a Listbox: a flat tree with columns, whose clicks open cell editors.
class ListboxView : public QTreeWidget
{
public:
    explicit ListboxView(Listbox *list) : m_list(list)
    {
        // No row has children, so Qt's own branches and expanding are off. This also keeps Qt's
        // indentation out of the first column, so clickedTriangle and drawLead can both measure
        // levels from the cell's left edge.
        setRootIsDecorated(false);
        setItemsExpandable(false);
        setUniformRowHeights(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setAllColumnsShowFocus(true);
        // Without clickable sections the header raises no sectionClicked, and headingClicked would
        // not run.
        header()->setSectionsClickable(true);
        header()->setSectionsMovable(false);
    }

protected:
    // A press on a triangle ends here, so it neither selects the row nor reaches the click
    // handler. Otherwise the row is selected first, then the program's handler is asked, and when
    // it declines, pressed may open an editor.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (clickedTriangle(*event))
            return;
        QTreeWidget::mousePressEvent(event);
        // Looked up only now, since the selection change raised by the base class can run program
        // code that adds or removes rows.
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && !m_list->cellClicked(index.row(), index.column(), placeInCell(index, *event)))
            m_list->pressed(index.row(), index.column());
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (clickedTriangle(*event))
            return;
        QTreeWidget::mouseDoubleClickEvent(event);
        Q_EMIT m_list->doubleClick(m_list);
    }
    // The order decides who gets the key: the program's handler, then F2, Return and Enter for
    // editing, then typed text, then Left and Right for folders, and Qt last. A step that returns
    // false, such as editing in a row without an editable cell, lets the key go on.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (m_list->keyDown(*event))
            return;
        const bool editKey = event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return
            || event->key() == Qt::Key_Enter;
        if (editKey && m_list->editCurrentRow())
            return;
        if (typesText(*event) && m_list->editCurrentRowWith(*event))
            return;
        if (!m_list->folderKey(event->key()))
            QTreeWidget::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QTreeWidget::resizeEvent(event);
        m_list->applyColumnWidths();
    }
    void scrollContentsBy(int dx, int dy) override
    {
        QTreeWidget::scrollContentsBy(dx, dy);
        m_list->placeEditor();
    }

private:
    // A key that types text: a printable character without Command, Option or Control.
    static bool typesText(const QKeyEvent &event)
    {
        const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        return !event.text().isEmpty() && event.text().at(0).isPrint() && !(event.modifiers() & commands);
    }
    QPoint placeInCell(const QModelIndex &index, const QMouseEvent &event) const
    {
        return event.position().toPoint() - visualRect(index).topLeft();
    }
    // A press on a folder's disclosure triangle opens or closes the folder, and nothing else.
    bool clickedTriangle(const QMouseEvent &event)
    {
        const QModelIndex index = indexAt(event.position().toPoint());
        return index.isValid()
            && m_list->clickedTriangle(index.row(), index.column(), placeInCell(index, event).x());
    }

    Listbox *const m_list;
};

// Paints a cell: the list's background handler first, then the text in its weight and
// alignment.
class ListboxDelegate : public QStyledItemDelegate
{
public:
    explicit ListboxDelegate(Listbox *list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const int row = index.row();
        const int column = index.column();
        const QString text = opt.text;
        // The text is taken out so that the style draws only the rest of the item; drawText adds
        // it later at its own place.
        opt.text.clear();

        bool painted = false;
        if (m_list->m_cellBackgroundPaint) {
            QImage cell(opt.rect.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
            cell.fill(Qt::transparent);
            {
                // The inner block ends g's life before the image is drawn, so that no painting on
                // it is still under way.
                PainterGraphics g(&cell, cell.width(), cell.height());
                painted = m_list->paintCellBackground(g, row, column);
            }
            if (painted) {
                painter->drawImage(opt.rect.topLeft(), cell);
                opt.backgroundBrush = Qt::NoBrush;
                opt.features &= ~QStyleOptionViewItem::Alternate;
            }
        }
        if (!painted || (opt.state & QStyle::State_Selected))
            QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        int lead = 0;
        if (column == 0) {
            m_list->drawLead(painter, opt.rect, row, textColor(opt));
            lead = m_list->leadWidth(row);
        }
        drawText(painter, opt, text, column, lead);
    }

    // A row with a picture is high enough for it.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (const std::shared_ptr<Picture> picture = m_list->RowPicture(index.row()))
            size.setHeight(std::max(size.height(), picture->Height() + 2));
        return size;
    }

private:
    static QColor textColor(const QStyleOptionViewItem &opt)
    {
        return opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                    : QPalette::Text);
    }

    void drawText(QPainter *painter, const QStyleOptionViewItem &opt, const QString &text,
                  int column, int lead) const
    {
        constexpr int margin = 3;
        const QRect area = opt.rect.adjusted(margin + lead, 0, -margin, 0);
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(textColor(opt));
        painter->setClipRect(opt.rect);
        const int alignment = m_list->ColumnAlignment(column);
        if (alignment == Listbox::AlignDecimal) {
            const QFontMetrics metrics(opt.font);
            qsizetype point = text.indexOf(u'.');
            if (point < 0)
                point = text.size();
            // The text is shifted left by the width of what stands before its point, so the points
            // of a column meet at the anchor; text without a point ends there. With the right edge
            // at 200, an offset of -20 and 15 pixels for "12", the text "12.5" starts at 165 and
            // its point falls at 180.
            const int anchor = opt.rect.right() + m_list->ColumnAlignmentOffset(column);
            const int x = anchor - metrics.horizontalAdvance(text.left(point));
            painter->drawText(QRect(x, area.top(), opt.rect.right() - x + 1, area.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, text);
        } else {
            const Qt::Alignment horizontal = alignment == Listbox::AlignCenter ? Qt::AlignHCenter
                : alignment == Listbox::AlignRight                             ? Qt::AlignRight
                                                                               : Qt::AlignLeft;
            painter->drawText(area, horizontal | Qt::AlignVCenter, text);
        }
        painter->restore();
    }

    Listbox *const m_list;
};

Listbox::Listbox(Window *owner, const QString &name)
    : RectControl(owner, name, new ListboxView(this))
{
    tree()->setItemDelegate(new ListboxDelegate(this));
    setColumnCount(1);
    setColumnsResizable(false);
    connect(tree(), &QTreeWidget::itemSelectionChanged, this, [this] { Q_EMIT change(this); });
    connect(tree()->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { headingClicked(column); });
}

Listbox::~Listbox()
{
    // The editor goes before the list's members: its widget's last focus change must find
    // no list to report to.
    delete m_editor.data();
}

QTreeWidget *Listbox::tree() const
{
    return static_cast<QTreeWidget *>(widget());
}

// Null for a row outside the list. Many methods use this as their range check, so -1, which
// ListIndex returns for no selection, can be passed to them.
QTreeWidgetItem *Listbox::item(int row) const
{
    return row >= 0 && row < ListCount() ? tree()->topLevelItem(row) : nullptr;
}

bool Listbox::isCell(int row, int column) const
{
    return item(row) && column >= 0 && column < ColumnCount();
}

// Wider than isCell: texts and tags are also kept in columns not shown, while types, weights and
// check marks need a shown column.
bool Listbox::isKeptCell(int row, int column) const
{
    return item(row) && column >= 0 && column < maximumColumns;
}

// Columns.

int Listbox::ColumnCount() const
{
    return tree()->columnCount();
}

// Gives each per-column list one entry per shown column, which the setters rely on when they index
// after a check against ColumnCount. A lower count drops the settings of the last columns, and
// raising it again brings defaults.
void Listbox::setColumnCount(int count)
{
    count = std::max(count, 1);
    const int before = tree()->columnCount();
    tree()->setColumnCount(count);
    // A heading without a text would show its column's number, so added columns get an empty one.
    for (int column = before; column < count; ++column)
        tree()->headerItem()->setText(column, QString());
    m_columnTypes.resize(count, TypeDefault);
    m_alignments.resize(count, AlignDefault);
    m_alignmentOffsets.resize(count, 0);
    m_sortDirections.resize(count, 0);
    applyColumnWidths();
}

bool Listbox::HasHeading() const
{
    return !tree()->isHeaderHidden();
}

void Listbox::setHasHeading(bool hasHeading)
{
    tree()->setHeaderHidden(!hasHeading);
}

QString Listbox::Heading(int column) const
{
    return tree()->headerItem()->text(column);
}

void Listbox::setHeading(int column, const QString &text)
{
    if (column >= 0 && column < ColumnCount())
        tree()->headerItem()->setText(column, text);
}

int Listbox::ColumnType(int column) const
{
    return m_columnTypes.value(column, TypeDefault);
}

void Listbox::setColumnType(int column, int type)
{
    if (column >= 0 && column < ColumnCount())
        m_columnTypes[column] = type;
}

int Listbox::ColumnAlignment(int column) const
{
    return m_alignments.value(column, AlignDefault);
}

void Listbox::setColumnAlignment(int column, int alignment)
{
    if (column >= 0 && column < ColumnCount()) {
        m_alignments[column] = alignment;
        tree()->viewport()->update();
    }
}

int Listbox::ColumnAlignmentOffset(int column) const
{
    return m_alignmentOffsets.value(column, 0);
}

void Listbox::setColumnAlignmentOffset(int column, int pixels)
{
    if (column >= 0 && column < ColumnCount()) {
        m_alignmentOffsets[column] = pixels;
        tree()->viewport()->update();
    }
}

int Listbox::ColumnSortDirection(int column) const
{
    return m_sortDirections.value(column, 0);
}

// Column -1 stands for all columns. A direction below 0 sorts descending, and 0 makes
// headingClicked ignore the column.
void Listbox::setColumnSortDirection(int column, int direction)
{
    if (column == -1)
        std::fill(m_sortDirections.begin(), m_sortDirections.end(), direction);
    else if (column >= 0 && column < ColumnCount())
        m_sortDirections[column] = direction;
}

QString Listbox::ColumnWidths() const
{
    return m_columnWidths;
}

void Listbox::setColumnWidths(const QString &widths)
{
    m_columnWidths = widths;
    applyColumnWidths();
}

void Listbox::setColumnsResizable(bool resizable)
{
    m_columnsResizable = resizable;
    tree()->header()->setSectionResizeMode(resizable ? QHeaderView::Interactive
                                                     : QHeaderView::Fixed);
    applyColumnWidths();
}

// An entry is a percentage of the viewport's width, a number of pixels, or empty or * for an equal
// share of what the others leave. With 300 pixels and "50%,100,*" the columns get 150, 100 and 50.
// Missing entries count as shares, text that is no number gives 0, and when nothing is left the
// shares are 0 wide.
void Listbox::applyColumnWidths()
{
    const int n = ColumnCount();
    const int total = tree()->viewport()->width();
    const QStringList entries = m_columnWidths.split(u',');
    QList<int> widths(n, -1);
    int fixed = 0;
    int shares = 0;
    for (int c = 0; c < n; ++c) {
        const QString entry = entries.value(c).trimmed();
        if (entry.endsWith(u'%'))
            widths[c] = int(total * entry.chopped(1).toDouble() / 100);
        else if (!entry.isEmpty() && entry != QLatin1String("*"))
            widths[c] = entry.toInt();
        if (widths[c] >= 0)
            fixed += widths[c];
        else
            ++shares;
    }
    const int share = shares > 0 ? std::max(0, total - fixed) / shares : 0;
    tree()->header()->setStretchLastSection(false);
    for (int c = 0; c < n; ++c)
        tree()->header()->resizeSection(c, widths[c] >= 0 ? widths[c] : share);
    placeEditor();
}

// The first click on a column sorts in the direction it has; another click on the same one
// reverses it, so 1 becomes -1 and then 1 again. m_sortedColumn is set before Sort, which reads
// it.
void Listbox::headingClicked(int column)
{
    if (ColumnSortDirection(column) == 0)
        return;
    if (m_sortedColumn == column)
        m_sortDirections[column] = -m_sortDirections[column];
    m_sortedColumn = column;
    Sort();
}

void Listbox::Sort()
{
    const int column = m_sortedColumn;
    if (column < 0 || column >= ColumnCount())
        return;
    // An open editor is known by its row number, which the sort would make wrong. Ending it first
    // also lets the typed text take part in the comparison.
    endEditing();
    const int direction = ColumnSortDirection(column) < 0 ? -1 : 1;
    QList<int> order(ListCount());
    std::iota(order.begin(), order.end(), 0);
    // Sorts row numbers, because Cell and the compare handler take rows, and the items stay put
    // until the order is known. The handler decides when it returns true, else the texts are
    // compared with regard to case. A direction of -1 turns the sign: "b" against "a" gives 1,
    // then -1, so "b" comes first. Equal rows give 0 both ways and keep their order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int result = 0;
        if (!(m_compareRows && m_compareRows(this, a, b, column, result)))
            result = QString::compare(Cell(a, column), Cell(b, column));
        return direction * result < 0;
    });
    QList<QTreeWidgetItem *> items;
    for (int row : order)
        items.append(item(row));
    // The selected row stays selected wherever it lands.
    QTreeWidgetItem *selected = item(ListIndex());
    // Taking out and reselecting rows would raise change events, though the selected row is the
    // same one.
    const QSignalBlocker quiet(tree());
    // takeTopLevelItem hands the item over without deleting it, so the pointers in items stay
    // valid, as does m_openingFolder.
    while (tree()->topLevelItemCount() > 0)
        tree()->takeTopLevelItem(0);
    tree()->addTopLevelItems(items);
    if (selected)
        tree()->setCurrentItem(selected);
    tree()->header()->setSortIndicatorShown(true);
    tree()->header()->setSortIndicator(column, direction < 0 ? Qt::DescendingOrder
                                                             : Qt::AscendingOrder);
}

// Rows.

int Listbox::ListCount() const
{
    return tree()->topLevelItemCount();
}

void Listbox::AddRow(const QString &firstCell)
{
    addRow(firstCell, false);
}

// A row outside the list is brought into range: with 3 rows, -5 becomes 0 and 9 becomes 3. The new
// row has depth 0 until addRow sets another.
void Listbox::InsertRow(int row, const QString &firstCell)
{
    auto *newItem = new QTreeWidgetItem;
    newItem->setText(0, firstCell);
    row = qBound(0, row, ListCount());
    tree()->insertTopLevelItem(row, newItem);
    m_lastIndex = row;
    // An edited row at or below the new one moves down by one, and the editor must stay with it.
    if (m_editor && row <= m_editRow)
        ++m_editRow;
    placeEditor();
}

void Listbox::RemoveRow(int row)
{
    if (!item(row))
        return;
    // Ends the edit while the row still exists, so that the typed text is written and its events
    // name a valid row.
    if (row == m_editRow)
        endEditing();
    // Rows added later in the same expandRow event would otherwise be placed by a deleted item;
    // they now go to the end, at the top level.
    if (item(row) == m_openingFolder)
        m_openingFolder = nullptr;
    delete tree()->takeTopLevelItem(row);
    if (m_editRow > row)
        --m_editRow;
    placeEditor();
}

void Listbox::DeleteAllRows()
{
    endEditing();
    m_openingFolder = nullptr;
    tree()->clear();
}

int Listbox::ListIndex() const
{
    const QList<QTreeWidgetItem *> selected = tree()->selectedItems();
    return selected.isEmpty() ? -1 : tree()->indexOfTopLevelItem(selected.first());
}

void Listbox::setListIndex(int row)
{
    if (QTreeWidgetItem *target = item(row))
        tree()->setCurrentItem(target);
    else
        tree()->clearSelection();
}

bool Listbox::Selected(int row) const
{
    return item(row) && item(row)->isSelected();
}

// Cells.

// A row keeps the text of columns beyond the shown ones too, out of sight.
QString Listbox::Cell(int row, int column) const
{
    return isKeptCell(row, column) ? item(row)->text(column) : QString();
}

void Listbox::setCell(int row, int column, const QString &text)
{
    if (!isKeptCell(row, column))
        return;
    // Text set by the program wins over an edit in progress: the editor goes without events, or
    // its end would write the old entry over the new text.
    if (m_editor && row == m_editRow && column == m_editColumn)
        dropEditor();
    item(row)->setText(column, text);
}

bool Listbox::CellBold(int row, int column) const
{
    return isCell(row, column) && item(row)->font(column).bold();
}

void Listbox::setCellBold(int row, int column, bool bold)
{
    if (!isCell(row, column))
        return;
    QFont font = tree()->font();
    font.setBold(bold);
    item(row)->setFont(column, font);
}

int Listbox::CellType(int row, int column) const
{
    return isCell(row, column) ? item(row)->data(column, cellTypeRole).toInt() : TypeDefault;
}

void Listbox::setCellType(int row, int column, int type)
{
    if (isCell(row, column))
        item(row)->setData(column, cellTypeRole, type);
}

bool Listbox::CellCheck(int row, int column) const
{
    return isCell(row, column) && item(row)->checkState(column) == Qt::Checked;
}

void Listbox::setCellCheck(int row, int column, bool checked)
{
    if (isCell(row, column))
        item(row)->setCheckState(column, checked ? Qt::Checked : Qt::Unchecked);
}

// A type set on the cell wins; TypeDefault there lets the column decide.
int Listbox::effectiveType(int row, int column) const
{
    const int type = CellType(row, column);
    return type != TypeDefault ? type : ColumnType(column);
}

// Editing.

void Listbox::pressed(int row, int column)
{
    if (effectiveType(row, column) == TypeEditable)
        EditCell(row, column);
}

// The keyboard's way into a table: the current row's cell in the current column when that is
// editable, else its first editable cell. False when there is none.
bool Listbox::editCurrentRow()
{
    const QModelIndex current = tree()->currentIndex();
    if (!current.isValid())
        return false;
    const int row = current.row();
    QList<int> columns{current.column()};
    for (int column = 0; column < ColumnCount(); ++column)
        columns << column;
    for (int column : columns) {
        if (effectiveType(row, column) == TypeEditable) {
            EditCell(row, column);
            return true;
        }
    }
    return false;
}

// A key typed while a row has the focus starts editing the row's cell as F2 does, and is then
// typed into the editor, over its text.
bool Listbox::editCurrentRowWith(QKeyEvent &key)
{
    // The editor can be gone already, when a handler of cellGotFocus ended the edit.
    if (!editCurrentRow() || !m_editor)
        return false;
    QCoreApplication::sendEvent(m_editor->widget(), &key);
    return true;
}

// Puts a text field over the cell. The steps depend on their order: an earlier edit ends with its
// events first, the text is set before textChange is connected so that it does not count as typed,
// and the cell is scrolled into view before the editor is placed on it.
void Listbox::EditCell(int row, int column)
{
    if (!isCell(row, column))
        return;
    endEditing();
    m_editTyped = false;
    auto *editor = new TextField(nullptr, QString());
    editor->setParent(this);
    // As a child of the viewport the editor shares its coordinates, which placeEditor relies on.
    editor->widget()->setParent(tree()->viewport());
    editor->setText(Cell(row, column));
    editor->setTextFont(TextFont());
    editor->setTextSize(TextSize());
    editor->setBold(CellBold(row, column));
    m_editor = editor;
    m_editRow = row;
    m_editColumn = column;
    tree()->scrollToItem(item(row));
    placeEditor();
    editor->widget()->show();
    static_cast<QLineEdit *>(editor->widget())->selectAll();
    editor->onKeyDown([this](TextField *, const QString &key) { return editorKey(key); });
    connect(editor, &TextField::textChange, this, [this] {
        m_editTyped = true;
        Q_EMIT cellTextChange(this, m_editRow, m_editColumn);
    });
    connect(editor, &TextField::lostFocus, this, [this, editor] {
        // A dropped editor can still lose the focus later; the comparison keeps it from ending the
        // edit of a newer one.
        if (editor == m_editor)
            endEditing();
    });
    editor->widget()->setFocus(Qt::OtherFocusReason);
    Q_EMIT cellGotFocus(this, row, column);
}

// Must run after whatever moves the edited cell: scrolling, new column widths, rows added or
// removed above it. Without an open editor it does nothing.
void Listbox::placeEditor()
{
    if (!m_editor || !item(m_editRow))
        return;
    const QRect cell = tree()->visualItemRect(item(m_editRow));
    const int x = tree()->header()->sectionViewportPosition(m_editColumn);
    const int w = tree()->header()->sectionSize(m_editColumn);
    m_editor->widget()->setGeometry(x, cell.top(), w, cell.height());
}

// True reports the key as dealt with. The program's handler comes first and can so override the
// keys below. Of single characters, 9 is Tab, 13 is Return and 27 is Escape; longer strings count
// as 0 and give false.
bool Listbox::editorKey(const QString &key)
{
    const int row = m_editRow;
    const int column = m_editColumn;
    if (m_cellKeyDown && m_cellKeyDown(this, row, column, key))
        return true;
    const ushort code = key.size() == 1 ? key.at(0).unicode() : 0;
    if (code == 9 || code == 13) {
        endEditing();
        return true;
    }
    if (code == 27) {
        cancelEditing();
        return true;
    }
    return false;
}

// The edit is given up: the cell keeps the text it had and no event takes the entry.
void Listbox::cancelEditing()
{
    if (m_editor)
        dropEditor();
}

// Writes the text to the cell and raises cellAction, then cellLostFocus, even when nothing was
// typed. The values are copied first because dropEditor resets them. m_ending is lifted before the
// events, so that a handler can open another edit.
void Listbox::endEditing()
{
    if (!m_editor || m_ending)
        return;
    m_ending = true;
    const QString typed = m_editor->Text();
    const bool textTyped = m_editTyped;
    const int row = m_editRow;
    const int column = m_editColumn;
    dropEditor();
    if (QTreeWidgetItem *edited = item(row))
        edited->setText(column, typed);
    m_ending = false;
    // The flag keeps the ended edit's value during the events and is cleared after them, unless a
    // handler opened a new editor, to which it then belongs.
    m_editTyped = textTyped;
    Q_EMIT cellAction(this, row, column);
    Q_EMIT cellLostFocus(this, row, column);
    if (!m_editor)
        m_editTyped = false;
}

// The editor goes without writing its text. The keyboard focus, when the editor holds it
// (also in a window that is not active), goes to the list and not to the next control.
void Listbox::dropEditor()
{
    // The members are cleared before the focus moves: the lostFocus handler must find that this
    // editor is no longer the open one. The caller makes sure that there is an editor.
    TextField *editor = m_editor;
    m_editor = nullptr;
    m_editTyped = false;
    m_editRow = -1;
    m_editColumn = -1;
    QWidget *field = editor->widget();
    if (field->window()->focusWidget() == field)
        tree()->setFocus(Qt::OtherFocusReason);
    field->hide();
    // Not deleted at once, as the call may come from the editor's own key or focus event, whose
    // code still has to return.
    editor->deleteLater();
}

void Listbox::onCellBackgroundPaint(CellBackgroundPaintHandler handler)
{
    m_cellBackgroundPaint = std::move(handler);
    tree()->viewport()->update();
}

// Calls the handler without a test; the delegate comes here only when one is set.
bool Listbox::paintCellBackground(Graphics &g, int row, int column)
{
    return m_cellBackgroundPaint(this, g, row, column);
}

void Listbox::Event_Open()
{
    Q_EMIT open(this);
}

// Hierarchical rows.

void Listbox::setHierarchical(bool hierarchical)
{
    m_hierarchical = hierarchical;
    tree()->viewport()->update();
}

void Listbox::AddFolder(const QString &firstCell)
{
    addRow(firstCell, true);
}

// While a folder opens, a new row goes below the rows added to it so far, one level deeper.
void Listbox::addRow(const QString &firstCell, bool folder)
{
    // With the opening folder in row 4 at depth 1 and rows 5 and 6 at depth 2, the new row becomes
    // row 7 at depth 2.
    const int row = m_openingFolder ? rowBelowOpeningFolder() : ListCount();
    const int depth = m_openingFolder ? m_openingFolder->data(0, depthRole).toInt() + 1 : 0;
    InsertRow(row, firstCell);
    // A row keeps only what differs from a plain top-level row: a long index stays small.
    if (depth > 0)
        item(row)->setData(0, depthRole, depth);
    if (folder)
        item(row)->setData(0, folderRole, folder);
}

int Listbox::rowBelowOpeningFolder() const
{
    int row = tree()->indexOfTopLevelItem(m_openingFolder);
    const int depth = RowDepth(row);
    // Deeper rows belong to the folder, also those inside folders within it; the first row at its
    // depth or above ends them.
    for (++row; row < ListCount() && RowDepth(row) > depth; ++row) {
    }
    return row;
}

bool Listbox::RowIsFolder(int row) const
{
    return item(row) && item(row)->data(0, folderRole).toBool();
}

int Listbox::RowDepth(int row) const
{
    return item(row) ? item(row)->data(0, depthRole).toInt() : 0;
}

bool Listbox::Expanded(int row) const
{
    return item(row) && item(row)->data(0, expandedRole).toBool();
}

// Setting the state that a folder has already changes nothing and raises nothing.
void Listbox::setExpanded(int row, bool expanded)
{
    if (!RowIsFolder(row) || Expanded(row) == expanded)
        return;
    if (expanded)
        openFolder(row);
    else
        closeFolder(row);
}

// The event runs between setting and restoring m_openingFolder, so AddRow and AddFolder called by
// its handler put rows into this folder. When the handler opens another folder, the outer one is
// saved and comes back after the inner event. The state is set first, so that handlers see the
// folder as open.
void Listbox::openFolder(int row)
{
    QTreeWidgetItem *folder = item(row);
    folder->setData(0, expandedRole, true);
    QTreeWidgetItem *outer = std::exchange(m_openingFolder, folder);
    Q_EMIT expandRow(this, row);
    m_openingFolder = outer;
}

// A selected row below the folder goes with it and leaves no row selected (Qt would select a
// neighbour of its own accord).
void Listbox::closeFolder(int row)
{
    const int depth = RowDepth(row);
    int last = row;
    while (last + 1 < ListCount() && RowDepth(last + 1) > depth)
        ++last;
    if (ListIndex() > row && ListIndex() <= last)
        tree()->selectionModel()->clear();
    // The rows are removed, not hidden, so the next opening has to add them anew. It is row + 1
    // each time because the rest move up: for depths 0, 1, 2, 1, 0 and row 0, last is 3 and three
    // rows go. Folders among them raise no collapseRow of their own.
    while (last-- > row)
        RemoveRow(row + 1);
    item(row)->setData(0, expandedRole, false);
    Q_EMIT collapseRow(this, row);
}

// True when the press was used. x counts from the cell's left edge, so at depth 2 the triangle
// takes the pixels 28 to 41.
bool Listbox::clickedTriangle(int row, int column, int x)
{
    const int level = RowDepth(row) * levelWidth;
    if (!m_hierarchical || column != 0 || !RowIsFolder(row) || x < level || x >= level + levelWidth)
        return false;
    setExpanded(row, !Expanded(row));
    return true;
}

// True when the program's handler took the click, which keeps the view from starting an edit.
bool Listbox::cellClicked(int row, int column, const QPoint &inCell)
{
    return m_cellClick && m_cellClick(this, row, column, inCell.x(), inCell.y());
}

// Right opens the selected folder, Left closes it.
bool Listbox::folderKey(int key)
{
    // With no selection this is -1, which is no folder, so the key goes on to Qt. On a folder both
    // keys are used up even when nothing changes.
    const int row = ListIndex();
    if (!m_hierarchical || !RowIsFolder(row) || (key != Qt::Key_Right && key != Qt::Key_Left))
        return false;
    setExpanded(row, key == Qt::Key_Right);
    return true;
}

bool Listbox::keyDown(const QKeyEvent &event)
{
    const Keyboard::EventModifiers modifiers(event.modifiers());
    const QString key = keyText(event);
    return m_keyDown && !key.isEmpty() && m_keyDown(this, key);
}

std::shared_ptr<Picture> Listbox::RowPicture(int row) const
{
    return item(row) ? item(row)->data(0, pictureRole).value<std::shared_ptr<Picture>>() : nullptr;
}

void Listbox::setRowPicture(int row, std::shared_ptr<Picture> picture)
{
    if (item(row))
        item(row)->setData(0, pictureRole, QVariant::fromValue(std::move(picture)));
}

QVariant Listbox::CellTag(int row, int column) const
{
    return isKeptCell(row, column) ? item(row)->data(column, tagRole) : QVariant();
}

void Listbox::setCellTag(int row, int column, const QVariant &tag)
{
    if (isKeptCell(row, column))
        item(row)->setData(column, tagRole, tag);
}

int Listbox::ScrollPosition() const
{
    // In an empty list indexAt finds no row and gives -1, which becomes 0.
    return std::max(tree()->indexAt(QPoint(0, 0)).row(), 0);
}

void Listbox::setScrollPosition(int row)
{
    // Near the end of the list the row may stay lower, as the view does not scroll past the last
    // row.
    if (QTreeWidgetItem *target = item(row))
        tree()->scrollToItem(target, QAbstractItemView::PositionAtTop);
}

// Must match what drawLead paints, because drawText starts this far in. In a hierarchical list,
// depth 1 with a picture 16 wide gives 2 * 14 + 16 + 3 = 47 pixels.
int Listbox::leadWidth(int row) const
{
    const int levels = m_hierarchical ? (RowDepth(row) + 1) * levelWidth : 0;
    const std::shared_ptr<Picture> picture = RowPicture(row);
    return levels + (picture ? picture->Width() + pictureGap : 0);
}

// A folder's triangle points right while it is closed and down while it is open; the picture
// follows the levels.
void Listbox::drawLead(QPainter *painter, const QRect &cell, int row, const QColor &color) const
{
    const int levelLeft = cell.left() + RowDepth(row) * levelWidth;
    const int middle = cell.top() + cell.height() / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_hierarchical && RowIsFolder(row)) {
        const int x = levelLeft + (levelWidth - triangleSize) / 2;
        const int half = triangleSize / 2;
        const QPolygon triangle = Expanded(row)
            ? QPolygon({QPoint(x, middle - half + 1), QPoint(x + triangleSize, middle - half + 1),
                        QPoint(x + half, middle + half + 1)})
            : QPolygon({QPoint(x + 1, middle - half), QPoint(x + 1, middle + half + 1),
                        QPoint(x + half + 2, middle)});
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawPolygon(triangle);
    }
    if (const std::shared_ptr<Picture> picture = RowPicture(row)) {
        // The triangle's level stays free even in rows that are no folder, so that pictures at one
        // depth line up.
        const int x = m_hierarchical ? levelLeft + levelWidth : cell.left();
        painter->drawImage(x + 2, middle - picture->Height() / 2, picture->image());
    }
    painter->restore();
}
