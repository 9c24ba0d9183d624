#pragma once

class ModelTable;

namespace Utilities {

// The front-most open model window, shown or hidden; none when no model window is open.
ModelTable *findModelWindow();

} // namespace Utilities
