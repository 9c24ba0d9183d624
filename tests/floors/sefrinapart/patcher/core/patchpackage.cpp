#include "folderitem.h"
