/*
 * Filters the framework's window list by dynamic type and keeps its order, so callers can take the
 * first or last match.
 */
#include "findmodelwindow.h"

#include "modeltable.h"
#include "window.h"

QList<ModelTable *> Utilities::modelWindows()
{
    QList<ModelTable *> windows;
    for (int i = 0; i < WindowCount(); ++i)
        if (auto *window = dynamic_cast<ModelTable *>(WindowAt(i)))
            windows << window;
    return windows;
}

ModelTable *Utilities::findModelWindow()
{
    // value(0) yields a null pointer for an empty list, where first() would not be allowed.
    return modelWindows().value(0);
}
