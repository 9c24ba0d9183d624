#include "patcher/core/patchpackage.h"
