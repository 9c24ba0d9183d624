#include "pagoraglobals.h"

#include "pagoraengine.h"

namespace PagoraGlobals {

std::unique_ptr<PagoraEngine> Pagora;
int PHelpWidth = 0;
int PHelpHeight = 0;
int PHelpTop = 0;
int PHelpLeft = 0;

} // namespace PagoraGlobals
