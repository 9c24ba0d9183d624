/*
 * Edits a layer model through a list in which row r stands for layers(r + 1); inserting and
 * deleting change both sides in the same call, so that this pairing holds. A thickness is divided
 * by distanceUnit on its way into a cell and multiplied by it when takeEdit brings it back, and
 * cells show only the significant digits. The bottom row is the half-space, whose thickness cell
 * holds a word instead of a number, so moving between cells and refreshing rows treat it apart.
 * The fixed flags live in the layers; bold cells are their visible copy, and painting looks at the
 * bold alone.
 */
#include "layertable.h"

#include "celltext.h"
#include "graphics.h"
#include "listbox.h"
#include "textfield.h"

#include "computable.h"
#include "numbertext.h"

#include <QColor>

namespace {

enum Column { NumberColumn = 0, ThicknessColumn = 1, ResistivityColumn = 2 };

} // namespace

LayerTable::LayerTable(Listbox &list, engine::SoundingState &state)
    : m_list(list), m_state(state)
{
}

void LayerTable::setUp(Listbox &list)
{
    for (int column = 0; column < 3; ++column)
        list.setColumnSortDirection(column, 0);
    list.setColumnType(NumberColumn, Listbox::TypeNormal);
    list.setColumnType(ThicknessColumn, Listbox::TypeEditable);
    list.setColumnType(ResistivityColumn, Listbox::TypeEditable);
}

bool LayerTable::paintCellBackground(const Listbox &list, Graphics &g, int row, int column)
{
    // The row test comes first, so that CellBold is not asked about a row past the end.
    if (row >= list.ListCount() || !list.CellBold(row, column))
        return false;
    g.setForeColor(QColor(0xB0, 0xB0, 0xB0));
    g.FillRect(0, 0, g.Width(), g.Height());
    return true;
}

// The last row, n - 1, is the half-space, whose thickness is not edited.
LayerTable::Cell LayerTable::nextCell(int row, int column, int n, int columns, bool backwards)
{
    const bool lastRow = row == n - 1;
    // With n = 3 and three columns the way forward is (0,1), (0,2), (1,1), (1,2), (2,2) and round
    // to (0,1). A lone half-space stays at (0,2).
    if (!backwards) {
        if (lastRow)
            return {0, n == 1 ? ResistivityColumn : ThicknessColumn};
        if (column < columns - 1)
            return {row, column + 1};
        if (row < n - 2)
            return {row + 1, ThicknessColumn};
        return {n - 1, ResistivityColumn};
    }
    if (row == 0 && column == ThicknessColumn)
        return {n - 1, ResistivityColumn};
    if (lastRow && n == 1)
        return {0, ResistivityColumn};
    // With n = 3, (2,2) goes to (1,2) and (1,1) goes to (0,2). The top thickness and a lone
    // half-space had to be dealt with above, because row - 1 would be -1 for them.
    if (lastRow || column < ResistivityColumn)
        return {row - 1, ResistivityColumn};
    return {row, ThicknessColumn};
}

void LayerTable::showFirstLayer()
{
    m_list.AddRow(QStringLiteral("1"));
    m_list.setCell(0, ThicknessColumn, QStringLiteral("Infinity"));
    m_list.setCell(0, ResistivityColumn, cellText(m_state.layers(1).resistivity, m_state.significantDigits));
    // setUp made the whole column editable, so the cell with the word has to be taken out of
    // editing by itself.
    m_list.setCellType(0, ThicknessColumn, Listbox::TypeNormal);
}

void LayerTable::update()
{
    const int count = m_state.layers.upperBound();
    // Stops short of the half-space, because writeRow would put a number where its word belongs.
    for (int i = 1; i <= count - 1; ++i)
        writeRow(i - 1);
    // Surplus rows go from the bottom, so the rows just written keep their places.
    while (m_list.ListCount() > count)
        m_list.RemoveRow(m_list.ListCount() - 1);
    m_list.setCell(count - 1, ThicknessColumn, QStringLiteral("Infinite"));
    m_list.setCell(count - 1, ResistivityColumn,
                   cellText(m_state.layers(count).resistivity, m_state.significantDigits));
}

void LayerTable::insertLayer()
{
    engine::OneBasedList<engine::layer> &layers = m_state.layers;
    const int n = layers.upperBound();
    const int selected = m_list.ListIndex();
    // With no selection, or a selected row beyond the layers, k is the half-space's row. The new
    // layer goes in above row k, so the half-space stays at the bottom in every case.
    const int k = selected >= 0 && selected < n ? selected : n - 1;
    engine::layer added;
    added.thickness = engine::insertedLayerThickness(layers(k + 1).thickness);
    // The top layer has no upper neighbour to average with, so half its resistivity is used: 100
    // gives 50. Between layers of 100 and 300 the new one gets 200. Both are read before the
    // insertion shifts the layers.
    added.resistivity = k == 0 ? layers(1).resistivity / 2
                               : (layers(k).resistivity + layers(k + 1).resistivity) / 2;
    layers.insert(k + 1, added);
    m_list.InsertRow(k, cellText(Str(std::int32_t(k + 1))));
    // The rows below the new one moved down, so their numbers are written again from their
    // positions.
    for (int r = k + 1; r < m_list.ListCount(); ++r)
        m_list.setCell(r, NumberColumn, cellText(Str(std::int32_t(r + 1))));
    writeRow(k);
}

bool LayerTable::deleteLayer()
{
    if (m_list.ListCount() <= 1)
        return false;
    const int row = m_list.ListIndex() >= 0 ? m_list.ListIndex() : m_list.ListCount() - 1;
    // Settled before the removal, since ListCount() shrinks with it.
    const bool halfSpaceRemoved = row == m_list.ListCount() - 1;
    m_list.RemoveRow(row);
    m_state.layers.remove(row + 1);
    // The rows that moved up still show their old numbers: after the second of four layers is
    // deleted, 3 and 4 become 2 and 3.
    for (int r = row; r < m_list.ListCount(); ++r)
        m_list.setCell(r, NumberColumn, cellText(Str(Val(m_list.Cell(r, NumberColumn).toStdString()) - 1)));
    if (halfSpaceRemoved) {
        // The layer above now serves as the half-space. Its cell gets the word and can no longer
        // be edited, while its stored thickness stays in the layer.
        const int last = m_list.ListCount() - 1;
        m_list.setCell(last, ThicknessColumn, QStringLiteral("infinite"));
        m_list.setCellType(last, ThicknessColumn, Listbox::TypeNormal);
    }
    return true;
}

void LayerTable::clearFixedParams()
{
    for (int row = 0; row < m_list.ListCount(); ++row) {
        m_state.layers(row + 1).fixedThickness = false;
        m_state.layers(row + 1).fixedResistivity = false;
        for (int column = 0; column < m_list.ColumnCount(); ++column)
            m_list.setCellBold(row, column, false);
    }
}

// Leaving a cell that still shows the stored value as the table wrote it, untouched, is no
// edit: the stored value keeps its precision instead of taking the rounded text. A value typed
// into the cell is taken, also when it reads as the cell did. A value the engine cannot
// compute with is refused as a negative one is.
LayerTable::Edit LayerTable::takeEdit(int row, int column)
{
    engine::layer &l = m_state.layers(row + 1);
    const QString typed = m_list.Cell(row, column);
    const double unit = m_state.distanceUnit;
    const std::int32_t digits = m_state.significantDigits;
    // Texts are compared, not numbers: a stored 12.3456 shown as 12.3 counts as untouched while
    // the cell reads 12.3, unless the list reports typing.
    const auto edited = [&](double stored) { return m_list.editTyped() || typed != cellText(stored, digits); };
    if (column == ThicknessColumn && edited(l.thickness / unit)) {
        // Converted before the check, so that the limits apply to the value the layer will hold:
        // with a unit of 1000, a typed 0.05 is checked and stored as 50.
        const double v = cellNumber(typed) * unit;
        if (!engine::computableThickness(v)) {
            m_list.setCell(row, column, cellText(l.thickness / unit, digits));
            return Edit::Refused;
        }
        l.thickness = v;
    } else if (column == ResistivityColumn && edited(l.resistivity)) {
        const double v = cellNumber(typed);
        if (!engine::computableResistivity(v)) {
            m_list.setCell(row, column, cellText(l.resistivity, digits));
            return Edit::Refused;
        }
        l.resistivity = v;
    }
    // Untouched cells and columns without a parameter end here too, with nothing changed.
    return Edit::Taken;
}

bool LayerTable::isFixed(int row, int column) const
{
    const bool *fixed = fixedFlag(row, column);
    return fixed && *fixed;
}

bool LayerTable::toggleFixed(int row, int column)
{
    bool *fixed = fixedFlag(row, column);
    if (!fixed)
        return false;
    *fixed = !*fixed;
    m_list.setCellBold(row, column, *fixed);
    // An open editor has its own bold setting, which must follow the cell's.
    if (TextField *editor = m_list.ActiveCell())
        editor->setBold(*fixed);
    return true;
}

// The thickness (in the display unit) and resistivity cells of layer row + 1.
void LayerTable::writeRow(int row)
{
    const engine::layer &l = m_state.layers(row + 1);
    m_list.setCell(row, ThicknessColumn,
                   cellText(l.thickness / m_state.distanceUnit, m_state.significantDigits));
    m_list.setCell(row, ResistivityColumn, cellText(l.resistivity, m_state.significantDigits));
}

// Null for a row outside the layers and for a column without a parameter, so callers test the
// result first. The method can be const and still hand out a writable pointer, because the state
// is held by reference.
bool *LayerTable::fixedFlag(int row, int column) const
{
    if (row < 0 || row >= m_state.layers.upperBound())
        return nullptr;
    engine::layer &l = m_state.layers(row + 1);
    return column == ThicknessColumn ? &l.fixedThickness
         : column == ResistivityColumn ? &l.fixedResistivity
                                       : nullptr;
}
