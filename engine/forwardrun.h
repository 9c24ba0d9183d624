#pragma once

// The forward run: the apparent-resistivity curve of the layered model by linear filter. The
// resistivity transform is sampled at six points per decade of a logarithmic abscissa and the
// samples are convolved with the coefficient list of the array (Wenner or Schlumberger).

#include "soundingstate.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// A calculated curve: the apparent resistivity (ohm-m) at spacings 1..19 (element 0 unused).
using Curve = std::array<double, SoundingState::soundingPoints + 1>;

// The curve of state's model and array at its 19 spacings, into curve(1..19); nothing else
// changes. The values are those that Calculations writes into sounding. A model without layers
// or a state whose filters are not loaded is refused: false, and curve is left as it was.
// Impossible models give IEEE infinities or NaN.
bool forwardCurve(const SoundingState &state, Curve &curve);

// What the model window shows of a forward run, in this order: the EM31 line, the data table
// rebuilt from the new curve (ModelTable.updateTimes, and the plot with it), the status line,
// and the modified mark, which the run's changed sets.
struct ForwardRun {
    std::string refusal;    // why the run was refused, for a message box; empty when it ran
    std::string EM31Text;   // the EM31 line, written whether it is visible or not
    std::string statusText; // "Model shown produced times and curves", a line end, "RMS: " and the RMS

    bool ran() const { return refusal.empty(); }
};

// The forward run: computes sounding(1..19).appResistivity (and the samples in resCalcArray)
// for the model and the array in state, sets changed and returns what the window shows of it.
// A state without layers, without its filters or without an observed point for every spacing
// in use is refused: its refusal, and nothing changes. Impossible models give IEEE infinities
// or NaN.
ForwardRun Calculations(SoundingState &state);

// The resistivity transform (ohm-m) of state.layers at abscissa x (natural log of a length in
// metres). sample does not enter the result; parameterCount must be 2·nl − 1, the only count
// that keeps every layer index within the model. NaN for a model without layers or another
// parameterCount.
double Transform(const SoundingState &state, double x, std::int32_t sample,
                 std::int32_t parameterCount);

// Convolves resCalcArray with the coefficients of whichArray into sounding(1..19). A state
// whose filters are not loaded is refused: false, and nothing changes.
bool callFilter(SoundingState &state);

// Fill WennerFilter(1..34), respectively SchlumbergerFilter(1..29); ready() calls both.
void loadWenner(SoundingState &state);
void loadSchlumberger(SoundingState &state);

} // namespace engine
