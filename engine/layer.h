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

// The thickness (m) of a layer inserted above one of thicknessBelow: the same, but 10 m above
// a layer over 10 km thick, as the half-space's placeholder is.
inline double insertedLayerThickness(double thicknessBelow)
{
    constexpr double thickestCopied = 10000; // m; a thicker neighbour gives...
    constexpr double newLayerThickness = 10; // ...this thickness (m) instead
    return thicknessBelow > thickestCopied ? newLayerThickness : thicknessBelow;
}

} // namespace engine
