#pragma once

namespace engine {

// One horizontal layer of the earth model. The bottom layer of a model is the half-space,
// whose thickness is a placeholder that no engine operation reads.
struct layer {
    double thickness = 0;        // metres
    double resistivity = 0;      // ohm-m
    bool fixedThickness = false;   // the inversion keeps thickness unchanged
    bool fixedResistivity = false; // the inversion keeps resistivity unchanged
};

} // namespace engine
