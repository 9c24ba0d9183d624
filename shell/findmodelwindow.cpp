#include "findmodelwindow.h"

#include "modeltable.h"

namespace Utilities {

ModelTable *findModelWindow()
{
    for (int i = 0; i < WindowCount(); ++i)
        if (auto *window = dynamic_cast<ModelTable *>(WindowAt(i)))
            return window;
    return nullptr;
}

} // namespace Utilities
