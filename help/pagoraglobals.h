#pragma once

#include <QString>

#include <functional>
#include <memory>

class PagoraEngine;
class Window;

// What the whole help viewer shares: the program's one help engine, the help window's size and
// place for the next time it opens (kept for the run only), the hooks through which the viewer
// reports to the program, and the viewer's two error dialogs.
namespace PagoraGlobals {

extern std::unique_ptr<PagoraEngine> Pagora;
extern int PHelpWidth;
extern int PHelpHeight;
extern int PHelpTop;
extern int PHelpLeft;
// Keeps the window's size and place for the next help window.
void storeGeometry(const Window &window);

// The viewer's error dialog: a beep, then a caution dialog that explains the problem.
void PGError(const QString &explanation);
// The dialog for an error that the HTML view reports, with its code and message.
void PGViewerError(int code, const QString &message);

// Hooks through which the viewer reports to the program, which may replace them.
// Whether the HTML view may be used; by default the view's own answer, unchanged.
extern std::function<bool(bool available)> PGViewerStatus;
// A help window has closed; by default nothing happens.
extern std::function<void()> PGClosed;

} // namespace PagoraGlobals
