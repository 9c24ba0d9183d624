/*
 * Holds the viewer's shared variables, hooks and error dialogs; both dialogs go through
 * showProblem and differ in their texts.
 */
#include "pagoraglobals.h"

#include "helptexts.h"
#include "messagedialog.h"
#include "pagoraengine.h"
#include "system.h"
#include "window.h"

namespace PagoraGlobals {

std::unique_ptr<PagoraEngine> Pagora;
// Zero until a PagoraEngine is constructed, which sets the first geometry.
int PHelpWidth = 0;
int PHelpHeight = 0;
int PHelpTop = 0;
int PHelpLeft = 0;

void storeGeometry(const Window &window)
{
    PHelpLeft = window.Left();
    PHelpTop = window.Top();
    PHelpWidth = window.Width();
    PHelpHeight = window.Height();
}

namespace {

void showProblem(const QString &message, const QString &explanation)
{
    MessageDialog dialog;
    dialog.Icon = MessageDialog::IconCaution;
    dialog.Message = message;
    dialog.Explanation = explanation;
    dialog.ActionButton.Visible = true;
    Beep();
    dialog.ShowModal();
}

} // namespace

void PGError(const QString &explanation)
{
    showProblem(HelpTexts::problem, explanation);
}

void PGViewerError(int code, const QString &message)
{
    // One arg call fills in both values, so a %1 inside message stays as it is.
    showProblem(HelpTexts::viewerProblem, HelpTexts::viewerError.arg(QString::number(code), message));
}

// The defaults are callable, so the viewer calls the hooks untested; an empty replacement would
// throw.
std::function<bool(bool)> PGViewerStatus = [](bool available) { return available; };
std::function<void()> PGClosed = [] {};

} // namespace PagoraGlobals
