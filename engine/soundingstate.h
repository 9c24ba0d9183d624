#pragma once

// The sounding state: the layered-earth model, the survey geometry, the calculated and the
// observed curves, the inversion settings and the engine's fixed work arrays. The model window
// owns one for the whole run and lets the engine's operations work on it. Every list is indexed
// from 1 (element 0 is never used); distances are metres and resistivities ohm-m.

#include "a_sounding.h"
#include "layer.h"
#include "onebasedlist.h"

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

// The survey geometry: the first spacing, the spacings in use and the step between spacings.
// setGeometry is the one way to change it, and it derives the spacings of the calculated and
// the observed points at once: the forward run samples from firstSpacing, the sensitivities of
// the inversion from the first calculated point, and so both always stand on the same spacings.
struct SurveyGeometry {
    double firstSpacing = 1.0;             // metres
    std::int32_t numSpacings = 19;         // spacings in use, 1..19
    double spacing = std::log(10.0) / 6.0; // natural-log step: six spacings per decade
};

class SoundingState {
public:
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
    // Filter coefficients 1..34 and 1..29 (element 0 unused).
    using WennerCoefficients = std::array<double, WennerFilterLength + 1>;
    using SchlumbergerCoefficients = std::array<double, SchlumbergerFilterLength + 1>;

    OneBasedList<layer> layers;        // 1..nl, layers(nl) is the half-space
    double distanceUnit = 1.0;         // metres per display unit: 1 (m) or 1000 (km)
    bool changed = false;              // the model changed since it was last saved or read
    ArrayType whichArray = ArrayType::Wenner;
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

    // The survey geometry, changed by setGeometry only.
    const SurveyGeometry &geometry() const { return m_geometry; }
    std::int32_t numSpacings() const { return m_geometry.numSpacings; }
    double firstSpacing() const { return m_geometry.firstSpacing; }
    double spacing() const { return m_geometry.spacing; }

    // Point i (1..19) of the calculated curve: its spacing x follows the geometry, its
    // appResistivity is what the forward run or the inversion calculated (-1 before).
    const a_sounding &sounding(int i) const { return m_sounding(i); }
    void setCalculated(int i, double appResistivity) { m_sounding(i).appResistivity = appResistivity; }

    // The coefficient lists of the two filters, zeros until loadWenner and loadSchlumberger.
    const WennerCoefficients &WennerFilter() const { return m_WennerFilter; }
    const SchlumbergerCoefficients &SchlumbergerFilter() const { return m_SchlumbergerFilter; }
    // Whether both lists are loaded: with zeros for coefficients every curve would be 0, so
    // the operations that filter refuse a state whose lists are not.
    bool filtersLoaded() const { return m_WennerLoaded && m_SchlumbergerLoaded; }

    // A new record holds no layer and no observed point, and its filter lists are not loaded:
    // the operations that need them refuse it. ready() gives the state as the model window
    // holds it once it has opened: the filters loaded, the half-space of 100 ohm-m as the
    // model, 19 spacings from 1 m, 19 observed points without values, the curve not yet
    // calculated.
    static SoundingState ready();

private:
    friend void updateSounding(SoundingState &state);
    friend bool setGeometry(SoundingState &state, const SurveyGeometry &geometry);
    friend void loadWenner(SoundingState &state);
    friend void loadSchlumberger(SoundingState &state);

    SurveyGeometry m_geometry;
    OneBasedList<a_sounding> m_sounding{soundingPoints}; // always 19 points
    WennerCoefficients m_WennerFilter{};
    SchlumbergerCoefficients m_SchlumbergerFilter{};
    bool m_WennerLoaded = false;
    bool m_SchlumbergerLoaded = false;
};

// Whether distanceUnit shows distances in kilometres (1000 m to the unit) rather than in metres
// (1): the one way every text that names the unit, and the preferences file, ask it.
constexpr bool inKilometres(double distanceUnit)
{
    return distanceUnit > 1;
}

// Recomputes the spacing x of all 19 calculated points from the first spacing and the step
// and copies them into the observed points 1..19 that exist. Nothing else changes. A first
// spacing of 0 gives x = 0 everywhere, a negative one NaN.
void updateSounding(SoundingState &state);

// Changes the survey geometry in one step and derives the spacings of the calculated and the
// observed points from it (updateSounding). The observed points grow to numSpacings when they
// are fewer (new points have no value); none is dropped. A count outside 1..19 is refused:
// false, and nothing changes. The first spacing is taken as it is: one of 0 or less gives
// IEEE infinities or NaN downstream.
bool setGeometry(SoundingState &state, const SurveyGeometry &geometry);

} // namespace engine
