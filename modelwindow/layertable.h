#pragma once

#include "soundingstate.h"

#include <QString>

class Graphics;
class Listbox;

// The layer table ListBox1 as the view of the model it edits: row r shows layers(r + 1), the
// layer's number, its thickness in the display unit and its resistivity with the state's
// significant digits; the half-space's thickness shows a word instead ("Infinity" when the
// first layer is made, "Infinite" when the table is refreshed, "infinite" after the bottom
// layer was deleted). A fixed parameter is bold, on a grey ground. The table changes the
// layers of the state it shows; the window enables its buttons and writes its status line.
class LayerTable
{
public:
    LayerTable(Listbox &list, engine::SoundingState &state);

    // What leaving an edited cell did.
    enum class Edit {
        Refused, // a value the engine cannot compute with: the cell shows the stored one again
        Taken,   // the cell's value is the layer's (unchanged when it showed the stored one)
    };

    // The columns, their kinds and their sorting, as the window opens.
    static void setUp(Listbox &list);
    // Grey behind a bold (fixed) cell; false where the table paints its own ground.
    static bool paintCellBackground(const Listbox &list, Graphics &g, int row, int column);
    // The editable cell after (or, backwards, before) row and column: row by row, thickness
    // before resistivity, skipping the half-space's thickness.
    struct Cell {
        int row;
        int column;
    };
    static Cell nextCell(int row, int column, int rows, int columns, bool backwards);

    // The row of a model that holds only its half-space.
    void showFirstLayer();
    // Every row shown anew from the layers; rows beyond them go.
    void update();
    // Inserts a layer above the selected row (above the half-space when none is selected),
    // its thickness that of the layer below, its resistivity between its neighbours'.
    void insertLayer();
    // Deletes the selected layer (the bottom one when none is selected); false when only the
    // half-space is left, which is never deleted.
    bool deleteLayer();
    // Every parameter free, no cell bold.
    void clearFixedParams();
    // Takes the value typed into a cell of row and column.
    Edit takeEdit(int row, int column);
    // Whether the parameter of the cell is fixed; a cell without a parameter is not.
    bool isFixed(int row, int column) const;
    // Fixes a free parameter or frees a fixed one, shown in bold; false for a cell without a
    // parameter.
    bool toggleFixed(int row, int column);

private:
    void writeRow(int row);
    bool *fixedFlag(int row, int column) const;

    Listbox &m_list;
    engine::SoundingState &m_state;
};
