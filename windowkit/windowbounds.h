#pragma once

#include <cstdint>

class Window;

// A window's place and size on the screen: the content area's top and left edges and its
// height and width, in screen points. The preferences file stores two of them, the model
// window keeps the plot window's between two openings.
struct WindowBounds
{
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t height = 0;
    std::int32_t width = 0;

    bool operator==(const WindowBounds &) const = default;
};

namespace Utilities {

// Where window is now.
WindowBounds boundsOf(const Window &window);
// Moves and sizes window to bounds.
void placeWindow(Window &window, const WindowBounds &bounds);

} // namespace Utilities
