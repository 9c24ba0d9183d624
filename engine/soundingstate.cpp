/*
 * Builds a usable sounding state and keeps the spacings of its points in step with the survey
 * geometry. Both ready and setGeometry size the observed points first and then call
 * updateSounding, which only fills points that exist.
 */
#include "soundingstate.h"

#include "forwardrun.h"
#include "vectorstate.h"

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
    const double origin = std::log(state.firstSpacing());
    // Equal steps in the logarithm: from 1 m at six steps per decade, point 7 lies at 10 m and
    // point 19 at 1000 m.
    for (int i = 1; i <= SoundingState::soundingPoints; ++i)
        state.m_sounding(i).x = std::exp(origin + (i - 1) * state.spacing());
    const int shared = std::min(SoundingState::soundingPoints, state.observations.upperBound());
    for (int i = 1; i <= shared; ++i)
        state.observations(i).x = state.sounding(i).x;
}

bool setGeometry(SoundingState &state, const SurveyGeometry &geometry)
{
    if (geometry.numSpacings < 1 || geometry.numSpacings > SoundingState::soundingPoints)
        return false;
    state.m_geometry = geometry;
    if (state.observations.upperBound() < geometry.numSpacings)
        state.observations.resize(geometry.numSpacings);
    updateSounding(state);
    return true;
}

} // namespace engine
