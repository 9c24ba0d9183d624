#pragma once

// Damped least-squares inversion of the observed values for the free layer parameters, in the
// logarithm of apparent resistivity, with the Householder solver and the analytic sensitivities.

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

struct SoundingState;
class SoundingWindow;

// Why an inversion ended.
enum class InversionStop {
    Refused,         // the work arrays cannot hold this model and data: nothing changed
    NothingToInvert, // every parameter is fixed: nothing changed
    NotPositive,     // a calculated value was not above 0 (at notPositiveAt): before any step
                     // nothing changed, after one the last accepted model was written back
    ReachedCutoff,   // the RMS is below the cutoff at the start, or at most the cutoff after a step
    IterationLimit,  // the largest number of iterations was reached above the cutoff
    Diverged,        // 40 rejected tries in one iteration: the last accepted model was written back
};

// What an inversion did.
struct InversionOutcome {
    InversionStop stop = InversionStop::Refused;
    std::int32_t steps = 0;                                  // accepted steps
    double rms = std::numeric_limits<double>::quiet_NaN();  // percent, of the model written back
    std::vector<double> stepRms;                             // percent, after each accepted step
    std::int32_t notPositiveAt = 0;                          // spacing, for NotPositive

    // Whether the model (and after a step the curve) was written back into the state.
    bool written() const
    {
        return stop != InversionStop::Refused && stop != InversionStop::NothingToInvert
               && !(stop == InversionStop::NotPositive && steps == 0);
    }
};

// Inverts and shows the result. Writes the new model into layers and the layer table and,
// after at least one accepted step, the calculated curve into sounding and the data table (and
// marks the model changed); disables both buttons, refreshes the EM31 line when visible and
// the plot window, and reports the result in a message and on the status line. A model beyond
// the work arrays (spacings in use outside 1..19 or beyond the observed points, no layers, or
// fewer spacings than parameters, which also bounds the layers to 10) or with every parameter
// fixed is refused with a message and nothing changes. A calculated value at a spacing that is
// not above 0 stops the inversion with a message: before any step nothing changes, after one
// the last accepted model is written back.
InversionOutcome CalculateInverse(SoundingState &state, SoundingWindow &window);

} // namespace engine
