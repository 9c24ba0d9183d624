/*
 * Runs the page-setup and print dialogs, which share their choices through the static PageSettings
 * string. Start returns a job without graphics if the page setup it had to ask for is cancelled.
 */
#include "printjob.h"

#include "graphics.h"
#include "printersetup.h"
#include "system.h"

namespace {

constexpr int kNoLimit = -1;
constexpr std::int32_t kScreenResolution = 72;

void liftResolutionLimits(PrinterSetup &setup)
{
    setup.MaxHorizontalResolution = kNoLimit;
    setup.MaxVerticalResolution = kNoLimit;
}

} // namespace

PrintJob PrintJob::Start()
{
    // The first print asks for the page settings, as Page Setup does.
    if (PageSettings.isEmpty() && !PageSetup())
        return {};
    PrinterSetup setup;
    setup.SetupString = PageSettings;
    liftResolutionLimits(setup);
    PrintJob job;
    job.graphics = OpenPrinterDialog(setup);
    // The setup's own resolution counts first, then its maximum. A maximum still at -1 is not
    // positive, so with a resolution of 0 the job gets 72.
    if (setup.HorizontalResolution() > 0)
        job.resolution = setup.HorizontalResolution();
    else if (setup.MaxHorizontalResolution > 0)
        job.resolution = setup.MaxHorizontalResolution;
    else
        job.resolution = kScreenResolution;
    return job;
}

bool PrintJob::PageSetup()
{
    PrinterSetup setup;
    liftResolutionLimits(setup);
    if (!setup.PageSetupDialog())
        return false;
    PageSettings = setup.SetupString;
    return true;
}
