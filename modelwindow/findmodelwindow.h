#pragma once

// Finding the model window among the open windows.

#include <QList>

class ModelTable;

namespace Utilities {

// The open model windows in window order, from the front-most, hidden ones included.
QList<ModelTable *> modelWindows();
// The front-most open model window, shown or hidden; none when no model window is open.
ModelTable *findModelWindow();
// After a dialog closes: the model window decides whether the program ends; with none left, the
// program quits once the dialog's closing is done.
void checkClosedWindows();

} // namespace Utilities
