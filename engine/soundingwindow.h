#pragma once

// What the engine does to the model window. The engine's operations that show a result call
// these, in the order of their description, and nothing else of the window; the model window
// implements the interface, and tests record the calls with a fake. Texts are UTF-8.

#include <string>

namespace engine {

class SoundingWindow {
public:
    virtual ~SoundingWindow() = default;

    // The EM31 line (EM31text) gets text, whether it is visible or not.
    virtual void setEM31Text(const std::string &text) = 0;
    // Whether the EM31 line is visible.
    virtual bool isEM31TextVisible() const = 0;
    // Rebuilds the data table from sounding and observations and, when the plot window is
    // open, refreshes the plot (ModelTable.updateTimes).
    virtual void updateTimes() = 0;
    // The status line (StatusText) gets text; a line end in it starts a second line.
    virtual void setStatusText(const std::string &text) = 0;
    // The window's modified mark (Utilities.SetWindowModified with the window and the flag).
    virtual void setModifiedMark(bool modified) = 0;
    // Cell (row, column) of the layer table (ListBox1), both from 0, gets text.
    virtual void setLayerCell(int row, int column, const std::string &text) = 0;
    // Cell (row, column) of the data table (TimesListBox), both from 0, gets text.
    virtual void setTimesCell(int row, int column, const std::string &text) = 0;
    // Enables or disables "Calculate from model" (CalcButton).
    virtual void setCalcButtonEnabled(bool enabled) = 0;
    // Enables or disables "Invert Data" (FromPlotButton).
    virtual void setFromPlotButtonEnabled(bool enabled) = 0;
    // When the plot window is open (myPlotWindow is set), reloads it with
    // PlotWindow.loadModelData(this window); otherwise nothing.
    virtual void refreshPlotWindow() = 0;
    // A modal message box with an OK button; returns when the user has answered.
    virtual void MsgBox(const std::string &text) = 0;
};

} // namespace engine
