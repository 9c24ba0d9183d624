#include "unitswitch.h"

const UnitSwitch::Unit UnitSwitch::metres{1, "Thickness (m)", "First spacing (m)"};
const UnitSwitch::Unit UnitSwitch::kilometres{1000, "Thickness (km)", "First Spacing (km)"};
