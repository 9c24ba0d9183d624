#include "engine/soundingstate.h"
