/*
 * Tests whether a sounding state can serve an engine operation and words the reason when it
 * cannot, an empty string meaning that it can. The single checks share one signature, so
 * firstRefusal can run a list of them.
 */
#include "refusals.h"

#include "numbertext.h"
#include "soundingstate.h"

namespace engine {

std::string layersRefusal(const SoundingState &state)
{
    if (state.layers.upperBound() < 1)
        return "The model has no layers.  Add a layer first";
    return {};
}

std::string filtersRefusal(const SoundingState &state)
{
    if (!state.filtersLoaded())
        return "The sounding is not ready: its filter coefficients are not loaded";
    return {};
}

std::string observationsRefusal(const SoundingState &state)
{
    const std::int32_t observed = state.observations.upperBound();
    if (observed < state.numSpacings())
        return "Only " + counted(observed, "observed point") + " for "
               + counted(state.numSpacings(), "spacing");
    return {};
}

std::string firstRefusal(const SoundingState &state, std::initializer_list<Refusal> checks)
{
    // Later checks do not run once one refuses, so the order of the list decides which reason the
    // user reads.
    for (Refusal check : checks)
        if (std::string refusal = check(state); !refusal.empty())
            return refusal;
    return {};
}

std::string counted(std::int32_t n, const std::string &noun)
{
    return Str(n) + " " + noun + (n == 1 ? "" : "s");
}

} // namespace engine
