#include "datatable.h"

#include "celltext.h"
#include "listbox.h"
#include "textfield.h" // listbox.h needs it

#include "computable.h"

#include <algorithm>

namespace {

enum Column { SpacingColumn = 0, ObservedColumn = 1, CalculatedColumn = 2 };

constexpr double clearedObservation = -999;   // an Observed cell the user emptied

} // namespace

DataTable::DataTable(Listbox &list, engine::SoundingState &state)
    : m_list(list), m_state(state)
{
}

void DataTable::setUp(Listbox &list)
{
    list.setColumnSortDirection(-1, 0);
    for (int column = 0; column < 3; ++column)
        list.setColumnAlignment(column, Listbox::AlignDecimal);
    for (int column = 0; column < 3; ++column)
        list.setColumnAlignmentOffset(column, -40);
    list.setColumnType(ObservedColumn, Listbox::TypeEditable);
}

int DataTable::nextRow(int row, int rows, bool backwards)
{
    const int last = rows - 1;
    return backwards ? (row == 0 ? last : row - 1) : (row == last ? 0 : row + 1);
}

void DataTable::rebuild()
{
    forgetSpacingsIfRowsChanged();
    const int filled = std::min(m_list.ListCount(), int(m_state.numSpacings()));
    for (int row = 0; row < filled; ++row)
        writeRow(row);
    if (m_list.ListCount() < m_state.numSpacings()) {
        for (int j = m_list.ListCount() + 1; j <= m_state.numSpacings(); ++j) {
            m_list.AddRow();
            writeRow(j - 1);
            if (m_state.observations.upperBound() < j)
                m_state.observations.append(engine::a_sounding{});
            else if (m_state.observations(j).appResistivity >= 0)
                writeObserved(j - 1, m_state.observations(j).appResistivity);
        }
    } else {
        for (int row = m_list.ListCount() - 1; row >= m_state.numSpacings(); --row)
            m_list.RemoveRow(row);
    }
    m_shownSpacings.resize(m_list.ListCount(), unwritten);
    const bool kilometres = engine::inKilometres(m_state.distanceUnit);
    m_list.setHeading(SpacingColumn, kilometres ? QStringLiteral("Spacing Distance (km)")
                                                : QStringLiteral("Spacing Distance (m)"));
}

void DataTable::refresh()
{
    forgetSpacingsIfRowsChanged();
    for (int i = 1; i <= m_list.ListCount() && i <= m_state.numSpacings(); ++i) {
        writeRow(i - 1);
        if (m_state.observations(i).appResistivity > 0)
            writeObserved(i - 1, m_state.observations(i).appResistivity);
    }
}

void DataTable::showObservedColumn()
{
    for (std::int32_t i = 1; i <= m_state.numSpacings(); ++i) {
        const double value = m_state.observations(i).appResistivity;
        if (value > 0)
            writeObserved(i - 1, value);
        else
            m_list.setCell(i - 1, ObservedColumn, QString());
    }
}

void DataTable::placeModelValues()
{
    for (int i = 1; i <= m_list.ListCount() && i <= m_state.numSpacings(); ++i) {
        const double calculated = m_state.sounding(i).appResistivity;
        writeObserved(i - 1, calculated);
        m_state.observations(i).appResistivity = calculated;
    }
}

// Leaving a cell that still shows the stored value as the table wrote it, untouched, is no
// edit, so the stored value keeps the precision that the shown digits round away; a value
// typed into the cell is taken, also when it reads as the cell did. An emptied cell, or one of
// 0 or less, clears the point; otherwise the cell shows what is stored, whatever key was typed
// last.
DataTable::Edit DataTable::takeEdit(int row)
{
    engine::a_sounding &observed = m_state.observations(row + 1);
    const QString typed = m_list.Cell(row, ObservedColumn);
    const double v = Val(typed.toStdString());
    const bool stored = observed.appResistivity > 0;
    const QString storedText =
        stored ? cellText(observed.appResistivity, m_state.significantDigits) : QString();
    const bool edited = m_list.editTyped() || !(stored && typed == storedText);
    if (v <= 0) {
        m_list.setCell(row, ObservedColumn, QString());
        observed.appResistivity = clearedObservation;
        return Edit::Stored;
    }
    if (!edited)
        return Edit::Unchanged;
    if (!engine::computableResistivity(v)) {
        m_list.setCell(row, ObservedColumn, storedText);
        return Edit::Refused;
    }
    const QString shown = cellText(Str(v));
    m_list.setCell(row, ObservedColumn, shown);
    const double value = Val(shown.toStdString());
    if (value == observed.appResistivity)
        return Edit::Unchanged;
    observed.appResistivity = value;
    return Edit::Stored;
}

void DataTable::writeObserved(int row, double value)
{
    m_list.setCell(row, ObservedColumn, cellText(value, m_state.significantDigits));
}

void DataTable::forgetSpacingsIfRowsChanged()
{
    if (m_shownSpacings.size() != std::size_t(m_list.ListCount()))
        m_shownSpacings.clear();
}

// The spacing (in the display unit) and calculated cells of point row + 1; the spacing cell is
// written only when what it shows changes.
void DataTable::writeRow(int row)
{
    const engine::a_sounding &point = m_state.sounding(row + 1);
    const ShownSpacing spacing{point.x / m_state.distanceUnit, m_state.significantDigits};
    if (m_shownSpacings.size() <= std::size_t(row))
        m_shownSpacings.resize(row + 1, unwritten);
    if (!(m_shownSpacings[row] == spacing)) {
        m_list.setCell(row, SpacingColumn, cellText(spacing.value, m_state.significantDigits));
        m_shownSpacings[row] = spacing;
    }
    m_list.setCell(row, CalculatedColumn, cellText(point.appResistivity, m_state.significantDigits));
}
