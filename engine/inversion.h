#pragma once

namespace engine {

struct SoundingState;
class SoundingWindow;

// Damped least-squares inversion of the observed values for the free layer parameters, in the
// logarithm of apparent resistivity. Writes the new model into layers and the layer table and,
// after at least one accepted step, the calculated curve into sounding and the data table (and
// marks the model changed); disables both buttons, refreshes the EM31 line when visible and the
// plot window, and reports the result on the status line. A model beyond the work arrays (more
// than 15 layers, more than 19 spacings, fewer spacings than parameters) or with every
// parameter fixed is refused with a message and nothing changes.
void CalculateInverse(SoundingState &state, SoundingWindow &window);

} // namespace engine
