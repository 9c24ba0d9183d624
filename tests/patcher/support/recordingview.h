#pragma once

// The main window as a run sees it, recording what the run shows: every progress value, the
// hidden states, the status line with its colour, the drop target's mark and the times the log
// window was opened.

#include "patchview.h"

#include <vector>

namespace sefrin::testing {

class RecordingView final : public PatchView {
public:
    void setProgress(double value) override { progress.push_back(value); }
    void setProgressHidden(bool hidden) override { progressHidden = hidden; }
    void setSeeLogsHidden(bool hidden) override { seeLogsHidden = hidden; }
    void setStatus(const QString &text, TextColour colour) override
    {
        status = text;
        statusColour = colour;
    }
    void setImageForDragView() override { accepted = true; }
    void setBlankImageForDragView() override { accepted = false; }
    void seeLogs() override { ++logsShown; }

    std::vector<double> progress;
    bool progressHidden = true;
    bool seeLogsHidden = true;
    QString status;
    TextColour statusColour = TextColour::Default;
    bool accepted = false;
    int logsShown = 0;
};

} // namespace sefrin::testing
