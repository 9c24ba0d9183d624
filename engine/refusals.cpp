#include "engine/refusals.h"

#include "engine/soundingstate.h"
#include "framework/text/numbertext.h"

namespace engine {

std::string layersRefusal(const SoundingState &state)
{
    if (state.layers.upperBound() < 1)
        return "The model has no layers.  Add a layer first";
    return {};
}

std::string curveRefusal(const SoundingState &state)
{
    const std::int32_t points = state.sounding.upperBound();
    if (points != SoundingState::soundingPoints)
        return "The calculated curve holds " + counted(points, "point") + " instead of "
               + Str(SoundingState::soundingPoints);
    return {};
}

std::string spacingsRefusal(const SoundingState &state)
{
    const std::int32_t m = state.numSpacings;
    if (m < 1 || m > SoundingState::soundingPoints)
        return "Cannot use " + counted(m, "spacing") + ".  Use 1 to "
               + Str(SoundingState::soundingPoints) + " spacings";
    return {};
}

std::string observationsRefusal(const SoundingState &state)
{
    const std::int32_t observed = state.observations.upperBound();
    if (observed < state.numSpacings)
        return "Only " + counted(observed, "observed point") + " for "
               + counted(state.numSpacings, "spacing");
    return {};
}

std::string misfitRefusal(const SoundingState &state)
{
    for (auto check : {curveRefusal, spacingsRefusal, observationsRefusal})
        if (std::string refusal = check(state); !refusal.empty())
            return refusal;
    return {};
}

std::string counted(std::int32_t n, const std::string &noun)
{
    return Str(n) + " " + noun + (n == 1 ? "" : "s");
}

} // namespace engine
