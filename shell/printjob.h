#pragma once

#include <cstdint>
#include <memory>

class Graphics;

// The start of a print from any window: the page setup that the run shares (App.PageSettings,
// asked for on the first print when no page setup was confirmed yet), the print dialog, and the
// resolution of the page. The document is complete when graphics is let go.
struct PrintJob
{
    std::unique_ptr<Graphics> graphics;  // none when a dialog was cancelled
    std::int32_t resolution = 72;        // dots per inch of the page

    static PrintJob Start();
};
