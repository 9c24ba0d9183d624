#pragma once

// What a run shows in the main window, as the controller sees it: the progress bar (0 to 100),
// the status line, the See Logs button, the accepted mark of the drop target, and the log
// window. The window implements it; tests record what a run shows. Alerts go through the
// platform's Prompter.

#include "runlog.h"

#include <QString>

namespace sefrin {

class PatchView {
public:
    virtual ~PatchView() = default;

    // progressView
    virtual void setProgress(double value) = 0;
    virtual void setProgressHidden(bool hidden) = 0;
    // seeLogButton
    virtual void setSeeLogsHidden(bool hidden) = 0;
    // pathField; an empty text empties it
    virtual void setStatus(const QString &text, TextColour colour) = 0;
    // dragView's accepted mark
    virtual void setImageForDragView() = 0;
    virtual void setBlankImageForDragView() = 0;
    // Opens the log window on the run log as it is now (MainController::errorStr).
    virtual void seeLogs() = 0;
};

} // namespace sefrin
