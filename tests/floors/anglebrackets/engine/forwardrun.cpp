#include <plot/plotcanvas.h>
