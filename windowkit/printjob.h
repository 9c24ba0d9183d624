#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class Graphics;

// The start of a print from any window: the page setup that the run shares (PageSettings,
// asked for on the first print when no page setup was confirmed yet), the print dialog, and the
// resolution of the page. The document is complete when graphics is let go.
struct PrintJob
{
    // The page-setup string of the last confirmed page setup; empty at start.
    static inline QString PageSettings;

    std::unique_ptr<Graphics> graphics;  // none when a dialog was cancelled
    std::int32_t resolution = 72;        // dots per inch of the page

    static PrintJob Start();
    // File > Page Setup...: the dialog starts from the default setup every time, not from the
    // stored one; a confirmed setup becomes PageSettings. True when it was confirmed.
    static bool PageSetup();
};
