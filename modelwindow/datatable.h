#pragma once

#include "soundingstate.h"

#include <QString>

#include <limits>
#include <vector>

class Listbox;

// The data table TimesListBox as the view of the survey: row r shows point r + 1, its spacing
// in the display unit, its observed value and its calculated value, with the state's
// significant digits. The table is never sorted, so that edits, the RMS and the plot all read
// the same points. It remembers what it wrote into its spacing column, so that a new curve
// rewrites only the calculated column.
class DataTable
{
public:
    DataTable(Listbox &list, engine::SoundingState &state);

    // What leaving an edited Observed cell did.
    enum class Edit {
        Unchanged, // the cell showed the stored value, or the same value again
        Refused,   // a value the engine cannot compute with: the cell shows the stored one again
        Stored,    // the point holds the typed value, or none when the cell was emptied
    };

    // The columns' alignment and kinds, as the window opens.
    static void setUp(Listbox &list);
    // The row after (or, backwards, before) row, round the table.
    static int nextRow(int row, int rows, bool backwards);

    // The rows of the soundings in use, each shown anew; new rows show their observed values,
    // and points the survey lacks are added without a value.
    void rebuild();
    // The spacing and calculated cells of every row, and the observed values that exist.
    void refresh();
    // The Observed column: the value of every point in use that has one.
    void showObservedColumn();
    // The calculated curve becomes the observed values of the rows shown.
    void placeModelValues();
    // Takes the value typed into the Observed cell of row.
    Edit takeEdit(int row);

private:
    // What a spacing cell was written with: the value and the digits.
    struct ShownSpacing {
        double value;
        std::int32_t digits;
        bool operator==(const ShownSpacing &) const = default;
    };
    // A spacing cell not written yet: no value equals it, not even its own.
    static constexpr ShownSpacing unwritten{std::numeric_limits<double>::quiet_NaN(), 0};

    void writeObserved(int row, double value);
    void forgetSpacingsIfRowsChanged();
    void writeRow(int row);

    Listbox &m_list;
    engine::SoundingState &m_state;
    // One per row, as the last rebuild left the table; rows that came or went since then
    // make every spacing cell be written anew.
    std::vector<ShownSpacing> m_shownSpacings;
};
