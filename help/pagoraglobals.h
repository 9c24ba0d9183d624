#pragma once

#include <memory>

class PagoraEngine;

// What the whole help viewer shares: the program's one help engine and the help window's size
// and place for the next time it opens (kept for the run only).
namespace PagoraGlobals {

extern std::unique_ptr<PagoraEngine> Pagora;
extern int PHelpWidth;
extern int PHelpHeight;
extern int PHelpTop;
extern int PHelpLeft;

} // namespace PagoraGlobals
