#pragma once

// What the engine suites share: the sounding state as the model window's open handler leaves
// it, with a model of one's own, and reference values as they are quoted.

#include "forwardrun.h"
#include "soundingstate.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine {

// The array by its name, in test messages.
inline std::string to_string(ArrayType array)
{
    return array == ArrayType::Wenner ? "Wenner" : "Schlumberger";
}

inline std::ostream &operator<<(std::ostream &out, ArrayType array)
{
    return out << to_string(array);
}

} // namespace engine

namespace enginetest {

inline constexpr engine::ArrayType Wenner = engine::ArrayType::Wenner;
inline constexpr engine::ArrayType Schlumberger = engine::ArrayType::Schlumberger;
inline constexpr double halfSpaceOnly = 0; // the thickness written for a model's half-space

struct Layer {
    double thickness; // metres; ignored for the last layer, the half-space
    double resistivity;
    friend bool operator==(const Layer &, const Layer &) = default;
};

// The ready state (filters loaded, 19 spacings from 1 m, observed points without values)
// holding the given model and array. Held on the heap: the work arrays are big.
inline std::unique_ptr<engine::SoundingState> openedState(const std::vector<Layer> &model, engine::ArrayType whichArray = Wenner)
{
    auto state = std::make_unique<engine::SoundingState>(engine::SoundingState::ready());
    state->whichArray = whichArray;
    state->layers = {};
    for (const Layer &l : model)
        state->layers.append({l.thickness, l.resistivity, false, false});
    state->layers(state->layers.upperBound()).thickness = engine::SoundingState::halfSpaceThickness;
    return state;
}

// The state's geometry with another count of spacings in use, or another first spacing (m); the
// step between spacings stays.
inline bool setNumSpacings(engine::SoundingState &state, std::int32_t numSpacings)
{
    engine::SurveyGeometry geometry = state.geometry();
    geometry.numSpacings = numSpacings;
    return engine::setGeometry(state, geometry);
}

inline bool setFirstSpacing(engine::SoundingState &state, double firstSpacing)
{
    engine::SurveyGeometry geometry = state.geometry();
    geometry.firstSpacing = firstSpacing;
    return engine::setGeometry(state, geometry);
}

// 10^u for u uniform in [low, high): values spread evenly over the decades.
inline double decades(std::mt19937_64 &random, double low, double high)
{
    return std::pow(10.0, std::uniform_real_distribution<double>(low, high)(random));
}

// Spacing index of the spacings 1, 10, 100 and 1000 m when the first spacing is 1 m.
inline constexpr int decadeSpacings[] = {1, 7, 13, 19};

} // namespace enginetest

namespace enginetest {

// A reference value quoted to a number of decimals, with half a unit in its last place as the
// tolerance: "100.059" is 100.059 ± 0.0005, "2.48891e-06" is 2.48891e-06 ± 5e-12.
struct About {
    double value;
    double tolerance;
};

inline About about(const std::string &quoted)
{
    const auto e = quoted.find('e');
    const std::string mantissa = quoted.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(quoted.substr(e + 1));
    const auto point = mantissa.find('.');
    const int places = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    return {std::stod(quoted), 0.5 * std::pow(10.0, exponent - places)};
}

} // namespace enginetest
