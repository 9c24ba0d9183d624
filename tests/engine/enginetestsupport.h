#pragma once

// What the engine suites share: a recording fake of the model window and the sounding state as
// the model window's open handler leaves it, with a model of one's own.

#include "engine/forwardrun.h"
#include "engine/soundingstate.h"
#include "engine/soundingwindow.h"

#include <cmath>
#include <memory>
#include <ostream>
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

// Records every call as one line, "name(arguments): text", in order.
class RecordingWindow : public engine::SoundingWindow {
public:
    std::vector<std::string> calls;
    bool em31Visible = false;

    void setEM31Text(const std::string &text) override { calls.push_back("setEM31Text: " + text); }
    bool isEM31TextVisible() const override { return em31Visible; }
    void updateTimes() override { calls.push_back("updateTimes"); }
    void setStatusText(const std::string &text) override { calls.push_back("setStatusText: " + text); }
    void setModifiedMark(bool modified) override
    {
        calls.push_back(std::string("setModifiedMark: ") + (modified ? "true" : "false"));
    }
    void setLayerCell(int row, int column, const std::string &text) override
    {
        calls.push_back("setLayerCell(" + std::to_string(row) + "," + std::to_string(column) + "): " + text);
    }
    void setTimesCell(int row, int column, const std::string &text) override
    {
        calls.push_back("setTimesCell(" + std::to_string(row) + "," + std::to_string(column) + "): " + text);
    }
    void setCalcButtonEnabled(bool enabled) override
    {
        calls.push_back(std::string("setCalcButtonEnabled: ") + (enabled ? "true" : "false"));
    }
    void setFromPlotButtonEnabled(bool enabled) override
    {
        calls.push_back(std::string("setFromPlotButtonEnabled: ") + (enabled ? "true" : "false"));
    }
    void refreshPlotWindow() override { calls.push_back("refreshPlotWindow"); }
    void MsgBox(const std::string &text) override { calls.push_back("MsgBox: " + text); }

    // The calls whose line begins with prefix.
    std::vector<std::string> callsStartingWith(const std::string &prefix) const
    {
        std::vector<std::string> found;
        for (const std::string &call : calls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }
};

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
