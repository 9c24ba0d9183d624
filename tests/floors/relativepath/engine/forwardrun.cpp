#include "../plot/plotcanvas.h"
