#pragma once

namespace engine {

struct SoundingState;
class SoundingWindow;

// Damped least-squares inversion of the observed values for the free layer parameters, in the
// logarithm of apparent resistivity. Writes the new model into layers and the layer table and,
// after at least one accepted step, the calculated curve into sounding and the data table (and
// marks the model changed); disables both buttons, refreshes the EM31 line when visible and the
// plot window, and reports the result on the status line. A model beyond the work arrays (more
// than 19 spacings, or fewer spacings than parameters, which also bounds the layers to 10) or
// with every parameter fixed is refused with a message and nothing changes. A model whose
// calculated value at a spacing is not above 0 stops the inversion with a message: before any
// step nothing changes, after one the last accepted model is written back.
void CalculateInverse(SoundingState &state, SoundingWindow &window);

} // namespace engine
