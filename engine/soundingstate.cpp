#include "engine/soundingstate.h"

#include <algorithm>

namespace engine {

void updateSounding(SoundingState &state)
{
    const double origin = std::log(state.firstSpacing);
    for (int i = 1; i <= state.sounding.upperBound(); ++i)
        state.sounding(i).x = std::exp(origin + (i - 1) * state.spacing);
    const int shared = std::min(state.sounding.upperBound(), state.observations.upperBound());
    for (int i = 1; i <= shared; ++i)
        state.observations(i).x = state.sounding(i).x;
}

} // namespace engine
