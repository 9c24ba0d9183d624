#pragma once

// The sounding state: the layered-earth model, the survey geometry, the calculated and the
// observed curves, the inversion settings and the engine's fixed work arrays. The model window
// owns one for the whole run and lets the engine's operations work on it. Every list is indexed
// from 1 (element 0 is never used); distances are metres and resistivities ohm-m.

#include "engine/a_sounding.h"
#include "engine/layer.h"
#include "engine/onebasedlist.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

// The electrode array of the survey. The numbers are those that the data file and the
// preferences file keep.
enum class ArrayType : std::int32_t {
    Wenner = 0,       // four electrodes at equal spacings
    Schlumberger = 1, // the potential electrodes close together at the centre
};

struct SoundingState {
    static constexpr int soundingPoints = 19;       // points of the calculated curve; the most spacings
    static constexpr int sampleCount = 52;          // transform samples; Wenner needs all 52
    static constexpr int workSize = 52;             // rows and columns of q and q1, length of r1
    static constexpr int WennerFilterLength = 34;
    static constexpr int SchlumbergerFilterLength = 29;
    static constexpr double halfSpaceThickness = 9e10;  // placeholder that no computation reads
    static constexpr double halfSpaceResistivity = 100; // ohm-m, the first layer of a new model

    // The settings that the user chooses, with their ranges.
    static constexpr std::int32_t defaultSignificantDigits = 3;
    static constexpr std::int32_t minDigits = 1;
    static constexpr std::int32_t maxDigits = 7;       // "all"
    static constexpr double defaultRmsCutoff = 2.0;    // percent
    static constexpr double minRmsCutoff = 0.001;      // percent
    static constexpr std::int32_t defaultIterations = 20;
    static constexpr std::int32_t minIterations = 1;
    // An inversion that stalls runs every iteration: a thousand take well under a second.
    static constexpr std::int32_t maxIterations = 1000;
    static constexpr double defaultCoilSeparation = 3.67; // metres
    // Each setting brought into its range: what the Preferences dialog and the preferences
    // file take of an entry or a stored value. A coil separation is taken when the EM31 value
    // can be computed with it (computable.h), else the one in effect stays.
    static constexpr std::int32_t digitsWithinRange(std::int32_t digits)
    {
        return std::clamp(digits, minDigits, maxDigits);
    }
    static constexpr double rmsCutoffWithinRange(double percent) { return std::max(percent, minRmsCutoff); }
    static constexpr std::int32_t iterationsWithinRange(std::int32_t iterations)
    {
        return std::clamp(iterations, minIterations, maxIterations);
    }

    // Element [0] of each dimension is never used: q[i][k] is row i, column k.
    using WorkMatrix = std::array<std::array<double, workSize + 1>, workSize + 1>;
    // Transform samples 1..52 for the forward filter.
    using Samples = std::array<double, sampleCount + 1>;

    OneBasedList<layer> layers;        // 1..nl, layers(nl) is the half-space
    std::int32_t numSpacings = 19;     // spacings in use, 1..19
    double firstSpacing = 1.0;         // metres
    double spacing = std::log(10.0) / 6.0; // natural-log step: six spacings per decade
    OneBasedList<a_sounding> sounding{soundingPoints}; // the calculated curve, always 19 points
    double distanceUnit = 1.0;         // metres per display unit: 1 (m) or 1000 (km)
    bool changed = false;              // the model changed since it was last saved or read
    ArrayType whichArray = ArrayType::Wenner;
    std::array<double, WennerFilterLength + 1> WennerFilter{};
    std::array<double, SchlumbergerFilterLength + 1> SchlumbergerFilter{};
    Samples resCalcArray{};
    std::int32_t iterations = defaultIterations; // largest number of accepted inversion steps
    OneBasedList<a_sounding> observations; // point i belongs to spacing i; <= 0: not observed
    double rmsCutoff = defaultRmsCutoff; // percent; the inversion stops below it
    WorkMatrix q{};                    // sensitivities, Jacobian and its factor
    WorkMatrix q1{};                   // factor of the damped system
    OneBasedList<double> p;            // parameters: thicknesses 1..nl-1, resistivities 1..nl
    OneBasedList<double> p1;           // parameter step
    std::array<double, workSize + 1> r1{}; // log residuals
    bool dataChanged = false;          // the observed data changed since last saved or read
    double EM31CoilSep = defaultCoilSeparation; // metres
    // Significant digits of the numbers that the window, its printout and clipboard text, the
    // EM31 line and the plot's axis ends show: minDigits..maxDigits (maxDigits: "all").
    std::int32_t significantDigits = defaultSignificantDigits;

    // A new record holds no layer and no observed point, and its filter lists are zeros: the
    // operations that need a model or observed values refuse it. ready() gives the state as the model window holds
    // it once it has opened: the filters loaded, the half-space of 100 ohm-m as the model, 19
    // spacings from 1 m, 19 observed points without values, the curve not yet calculated.
    static SoundingState ready();
};

// Whether distanceUnit shows distances in kilometres (1000 m to the unit) rather than in metres
// (1): the one way every text that names the unit, and the preferences file, ask it.
constexpr bool inKilometres(double distanceUnit)
{
    return distanceUnit > 1;
}

// Recomputes the spacing x of all 19 calculated points from firstSpacing and spacing and copies
// them into the observed points 1..19 that exist. Nothing else changes. A firstSpacing of 0
// gives x = 0 everywhere, a negative one NaN.
void updateSounding(SoundingState &state);

// Changes the survey geometry in one step: the first spacing (metres), the spacings in use, and
// the spacings of the calculated and the observed points derived from them (updateSounding).
// The observed points grow to numSpacings when they are fewer (new points have no value); none
// is dropped. A count outside 1..19 is refused: false, and nothing changes.
bool setGeometry(SoundingState &state, double firstSpacing, std::int32_t numSpacings);

} // namespace engine
