#pragma once

// What the engine's operations need of the sounding state's counts and lists, and the text that
// tells the user when a state lacks it. Each function returns an empty text when the state has
// what it checks; an operation that finds a text shows it through the window's message box (or,
// without a window, returns its failure result) and changes nothing.

#include <cstdint>
#include <string>

namespace engine {

struct SoundingState;

// At least one layer, the half-space.
std::string layersRefusal(const SoundingState &state);

// The 19 points of the calculated curve.
std::string curveRefusal(const SoundingState &state);

// 1 to 19 spacings in use.
std::string spacingsRefusal(const SoundingState &state);

// An observed point (with or without a value) for every spacing in use.
std::string observationsRefusal(const SoundingState &state);

// What the misfit reads: the curve, the spacings in use and their observed points, in this order.
std::string misfitRefusal(const SoundingState &state);

// n and the noun: "1 spacing", "5 spacings".
std::string counted(std::int32_t n, const std::string &noun);

} // namespace engine
