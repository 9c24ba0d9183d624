#pragma once

// Damped least-squares inversion of the observed values for the free layer parameters, in the
// logarithm of apparent resistivity, with the Householder solver and the analytic sensitivities.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {

class SoundingState;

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

// A cell of a table (row and column from 0) and the text it gets.
struct CellText {
    int row = 0;
    int column = 0;
    std::string text;
    friend bool operator==(const CellText &, const CellText &) = default;
};

// What an inversion did, and what the model window shows of it.
struct InversionOutcome {
    InversionStop stop = InversionStop::Refused;
    std::int32_t steps = 0;                                  // accepted steps
    double rms = std::numeric_limits<double>::quiet_NaN();  // percent, of the model written back
    std::vector<double> stepRms;                             // percent, after each accepted step
    // The misfit that a step must lower to be accepted, S: the sum of the squared logarithms of
    // observed over calculated values. Of the starting model, then after each accepted step;
    // empty when the inversion ended before it measured the starting model.
    std::vector<double> acceptedMisfits;
    std::int32_t notPositiveAt = 0;                          // spacing, for NotPositive

    // Shown in this order: the message boxes; then, when the model was written back, the layer
    // cells, "Invert Data" disabled, the calculated cells, "Calculate from model" disabled, the
    // EM31 line while it is visible, the plot window reloaded, the status line and, after a
    // step, the modified mark.
    std::vector<std::string> messages;     // each waits for the user's OK
    std::vector<CellText> layerCells;      // thicknesses (display unit) and resistivities
    std::vector<CellText> calculatedCells; // the data table's Calculated column, after a step
    std::string EM31Text;                  // the EM31 line of the model written back
    std::string statusText;

    // Whether the model (and after a step the curve) was written back into the state.
    bool written() const
    {
        return stop != InversionStop::Refused && stop != InversionStop::NothingToInvert
               && !(stop == InversionStop::NotPositive && steps == 0);
    }
};

// Inverts the observed values of state for its free parameters and writes the new model into
// layers and, after at least one accepted step, the calculated curve into sounding (marking the
// model changed); returns how it ended and the texts to show. A model beyond the work arrays
// (no layers, filters not loaded, fewer observed points or spacings than needed: the solver
// needs as many spacings in use as parameters, which also bounds the layers to 10) or with
// every parameter fixed is refused with a message and nothing changes. A calculated value at a
// spacing that is not above 0 stops the inversion with a message: before any step nothing
// changes, after one the last accepted model is written back.
InversionOutcome CalculateInverse(SoundingState &state);

} // namespace engine
