#pragma once

#include "window.h"

// The front-most open window of class W, shown or hidden; none when no such window is open.
// The accessors of the program's one-of-a-kind windows start from it.
template<class W> W *frontWindowOf()
{
    for (int i = 0; i < WindowCount(); ++i)
        if (auto *window = dynamic_cast<W *>(WindowAt(i)))
            return window;
    return nullptr;
}
