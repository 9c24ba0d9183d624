#pragma once

#include <cstdint>
#include <string>

namespace engine {

// value written with `digits` significant digits (SoundingState::maxDigits, 7: "all", the
// default number text of the value rounded to seven digits). Zero, negative and non-finite
// values give their default number text; a setting outside 1..7 counts as the nearest of the two.
std::string formattedString(double value, std::int32_t digits);

} // namespace engine
