#pragma once

// What the engine's operations need of the sounding state, and the text that tells the user
// when a state lacks it. Each function returns an empty text when the state has what it
// checks; an operation that finds a text returns it with its result (or, where it has no text
// to give, its failure result) and changes nothing.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class SoundingState;

// At least one layer, the half-space.
std::string layersRefusal(const SoundingState &state);

// Both filter lists loaded, as ready() leaves them.
std::string filtersRefusal(const SoundingState &state);

// An observed point (with or without a value) for every spacing in use.
std::string observationsRefusal(const SoundingState &state);

using Refusal = std::string (*)(const SoundingState &state);

// The text of the first check that refuses the state, or an empty one.
std::string firstRefusal(const SoundingState &state, std::initializer_list<Refusal> checks);

// n and the noun: "1 spacing", "5 spacings".
std::string counted(std::int32_t n, const std::string &noun);

} // namespace engine
