#include "engine/soundingstate.h"

#include "engine/forwardrun.h"
#include "engine/vectorstate.h"

#include <algorithm>

namespace engine {

SoundingState SoundingState::ready()
{
    SoundingState state;
    loadWenner(state);
    loadSchlumberger(state);
    state.layers.append(layer{halfSpaceThickness, halfSpaceResistivity, false, false});
    state.observations.resize(soundingPoints);
    updateSounding(state);
    return state;
}

void updateSounding(SoundingState &state)
{
    clearUpperVectorState();
    const double origin = std::log(state.firstSpacing);
    for (int i = 1; i <= state.sounding.upperBound(); ++i)
        state.sounding(i).x = std::exp(origin + (i - 1) * state.spacing);
    const int shared = std::min(state.sounding.upperBound(), state.observations.upperBound());
    for (int i = 1; i <= shared; ++i)
        state.observations(i).x = state.sounding(i).x;
}

bool setGeometry(SoundingState &state, double firstSpacing, std::int32_t numSpacings)
{
    if (numSpacings < 1 || numSpacings > SoundingState::soundingPoints)
        return false;
    state.firstSpacing = firstSpacing;
    state.numSpacings = numSpacings;
    if (state.observations.upperBound() < numSpacings)
        state.observations.resize(numSpacings);
    updateSounding(state);
    return true;
}

} // namespace engine
