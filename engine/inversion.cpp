#include "inversion.h"

#include "engineutilities.h"
#include "formattedstring.h"
#include "householder.h"
#include "measures.h"
#include "numbertext.h"
#include "refusals.h"
#include "sensitivities.h"
#include "soundingstate.h"
#include "vectorstate.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr double rejectedTryFactor = 1.5;   // μ after a rejected try
constexpr double acceptedStepDivisor = 10;  // μ after an accepted step that goes on
constexpr int divergingTries = 40;          // rejected tries in one iteration that end it
constexpr double parameterFloor = 0.001;    // for a parameter a step makes zero or negative
constexpr double calculatedFloor = 0.001;   // for a trial value that is zero or negative

constexpr double valuesAndDerivatives = 0;
constexpr double valuesOnly = 1;

// The outcome of an inversion that ended before its first iteration.
InversionOutcome nothingDoneFor(InversionStop stop)
{
    InversionOutcome outcome;
    outcome.stop = stop;
    return outcome;
}

// Why the work arrays cannot hold an inversion of this model and data; empty when they can.
// The solver needs at least as many spacings as parameters, which also keeps the model within
// the 15 layers that the sensitivities hold.
std::string inversionRefusal(const SoundingState &state)
{
    if (std::string refusal = firstRefusal(state, {layersRefusal, filtersRefusal, observationsRefusal});
        !refusal.empty())
        return refusal;
    const std::int32_t m = state.numSpacings();
    const std::int32_t M = 2 * state.layers.upperBound() - 1;
    if (m < M)
        return "Cannot invert " + counted(M, "layer parameter") + " from " + counted(m, "spacing")
               + ".  Use more spacings or fewer layers";
    return {};
}

// One inversion of a state that the work arrays hold: the working values that live only during
// the call. It shows nothing; it writes the final model (and after a step the curve) back into
// the state and tells what it did.
class DampedLeastSquares {
public:
    explicit DampedLeastSquares(SoundingState &state)
        : m_state(state), nl(state.layers.upperBound()), M(2 * nl - 1), m(state.numSpacings()),
          m_largestIterationCount(state.iterations)
    {
    }

    InversionOutcome run()
    {
        setUp();
        if (static_cast<std::int32_t>(m_fixed.size()) == M)
            return nothingDoneFor(InversionStop::NothingToInvert);
        std::optional<InversionStop> stop;
        do
            stop = iterate();
        while (!stop);
        InversionOutcome outcome;
        outcome.stop = *stop;
        outcome.steps = m_iterationCount;
        outcome.rms = m_rms;
        outcome.stepRms = m_stepRms;
        outcome.acceptedMisfits = m_acceptedMisfits;
        outcome.notPositiveAt = m_notPositiveAt;
        if (outcome.written())
            writeBack();
        else
            outcome.rms = std::numeric_limits<double>::quiet_NaN(); // no model was measured
        return outcome;
    }

private:
    using Values = std::array<double, SoundingState::workSize + 1>;

    void setUp()
    {
        m_state.p.resize(M);
        m_state.p1.resize(M);
        m_saved.resize(M);
        for (std::int32_t k = 1; k <= nl - 1; ++k)
            m_state.p(k) = m_state.layers(k).thickness;
        for (std::int32_t L = 1; L <= nl; ++L)
            m_state.p(nl - 1 + L) = m_state.layers(L).resistivity;
        for (std::int32_t k = 1; k <= nl - 1; ++k)
            if (m_state.layers(k).fixedThickness)
                m_fixed.push_back(k);
        for (std::int32_t L = 1; L <= nl; ++L)
            if (m_state.layers(L).fixedResistivity)
                m_fixed.push_back(nl - 1 + L);
    }

    // One iteration: why the inversion ends, or nothing when the next iteration follows.
    std::optional<InversionStop> iterate()
    {
        sensitivityRun(valuesAndDerivatives);
        if (!calculatedValuesPositive())
            return InversionStop::NotPositive;
        takeResidualsAndScaleRows();
        if (m_iterationCount == 0) {
            m_S = sumOfSquaredResiduals();
            m_acceptedMisfits.push_back(m_S);
            m_rms = rms(m_calc);
            if (m_rms < m_state.rmsCutoff)
                return InversionStop::ReachedCutoff;
            m_mu = rmsOfJacobian();
        }
        const std::int32_t nc = Orfac1(m_state, M);
        for (int tries = 0;;) {
            if (tryStep(nc)) {
                m_rms = rms(m_calc);
                m_stepRms.push_back(m_rms);
                m_acceptedMisfits.push_back(m_S);
                ++m_iterationCount;
                const bool aboveCutoff = m_rms > m_state.rmsCutoff;
                if (aboveCutoff && m_iterationCount < m_largestIterationCount) {
                    m_mu = m_mu / acceptedStepDivisor;
                    return std::nullopt;
                }
                return aboveCutoff ? InversionStop::IterationLimit : InversionStop::ReachedCutoff;
            }
            m_mu = rejectedTryFactor * m_mu;
            ++tries;
            if (tries >= divergingTries)
                return InversionStop::Diverged;
        }
    }

    void sensitivityRun(double v)
    {
        if (m_state.whichArray == ArrayType::Schlumberger)
            Schlum(m_state, v);
        else
            Wenbip(m_state, v);
    }

    // The logarithm of a calculated value of zero or less has no meaning: such a model cannot
    // be inverted further.
    bool calculatedValuesPositive()
    {
        for (std::int32_t i = 1; i <= m; ++i) {
            if (!(m_state.q[i][M + 1] > 0)) {
                m_notPositiveAt = i;
                return false;
            }
        }
        return true;
    }

    // Residuals ln(observed / calculated), and the rows turned into derivatives of
    // ln(apparent resistivity).
    void takeResidualsAndScaleRows()
    {
        for (std::int32_t i = 1; i <= m; ++i) {
            m_calc[i] = m_state.q[i][M + 1];
            const double observed = m_state.observations(i).appResistivity;
            m_state.r1[i] = observed > 0 ? std::log(observed / m_calc[i]) : 0;
            for (std::int32_t k = 1; k <= M; ++k)
                m_state.q[i][k] = m_state.q[i][k] / m_calc[i];
        }
    }

    double sumOfSquaredResiduals() const
    {
        double S = 0;
        for (std::int32_t i = 1; i <= m; ++i)
            S = S + Utilities::sqr(m_state.r1[i]);
        return S;
    }

    double rms(const Values &calc) const
    {
        return rmsMisfit(m_state, [&calc](int i) { return calc[i]; });
    }

    double rmsOfJacobian() const
    {
        double sum = 0;
        for (std::int32_t i = 1; i <= m; ++i)
            for (std::int32_t k = 1; k <= M; ++k)
                sum = sum + Utilities::sqr(m_state.q[i][k]);
        return std::sqrt(sum / (m * M));
    }

    // One damped step from the accepted model; kept when it lowers the log misfit, otherwise
    // the accepted model is restored.
    bool tryStep(std::int32_t nc)
    {
        Orfac2(m_state, m_mu, M);
        Backsub(m_state, nc, M);
        for (std::int32_t k : m_fixed)
            m_state.p1(k) = 0;
        for (std::int32_t k = 1; k <= M; ++k) {
            m_saved(k) = m_state.p(k);
            m_state.p(k) = m_state.p(k) + m_state.p1(k);
            if (!(m_state.p(k) > 0))
                m_state.p(k) = parameterFloor;
        }
        sensitivityRun(valuesOnly);
        Values trial{};
        double trialS = 0;
        for (std::int32_t i = 1; i <= m; ++i) {
            trial[i] = m_state.q[i][M + 1];
            if (!(trial[i] > 0))
                trial[i] = calculatedFloor;
            const double observed = m_state.observations(i).appResistivity;
            if (observed > 0)
                trialS = trialS + Utilities::sqr(std::log(observed / trial[i]));
        }
        if (trialS < m_S) {
            m_S = trialS;
            m_calc = trial;
            return true;
        }
        for (std::int32_t k = 1; k <= M; ++k)
            m_state.p(k) = m_saved(k);
        return false;
    }

    // The accepted parameters into the layers; the half-space's thickness is no parameter and
    // stays. After a step, the accepted curve into sounding, and the model is unsaved.
    void writeBack()
    {
        const OneBasedList<double> &p = m_state.p;
        for (std::int32_t i = 1; i <= nl - 1; ++i) {
            m_state.layers(i).thickness = p(i);
            m_state.layers(i).resistivity = p(nl - 1 + i);
        }
        m_state.layers(nl).resistivity = p(M);
        if (m_iterationCount == 0)
            return;
        for (std::int32_t i = 1; i <= m; ++i)
            m_state.setCalculated(i, m_calc[i]);
        m_state.changed = true;
    }

    SoundingState &m_state;
    // Counts named as in the method's formulas.
    const std::int32_t nl; // layers, the last the half-space
    const std::int32_t M;  // parameters
    const std::int32_t m;  // spacings in use
    const std::int32_t m_largestIterationCount;
    std::vector<std::int32_t> m_fixed; // indices into p of the parameters held fixed
    OneBasedList<double> m_saved;      // p before the current try
    Values m_calc{};                   // calculated values of the accepted model
    double m_S = 0;                    // log misfit of the accepted model
    double m_rms = 0;                  // percentage RMS of the accepted model
    double m_mu = 0;                   // damping factor
    std::int32_t m_iterationCount = 0; // accepted steps
    std::vector<double> m_stepRms;     // the RMS after each accepted step
    std::vector<double> m_acceptedMisfits; // S at the start and after each accepted step
    std::int32_t m_notPositiveAt = 0;  // the spacing whose calculated value was not above 0
};

// The message of how the inversion ended, when it tells one.
std::string stopMessage(const InversionOutcome &outcome)
{
    switch (outcome.stop) {
    case InversionStop::NothingToInvert:
        return "Left nothing to invert.  Unfix at least one parameter";
    case InversionStop::NotPositive:
        return "The calculated apparent resistivity at spacing " + Str(outcome.notPositiveAt)
               + " is not above 0.  The inversion stopped";
    case InversionStop::Diverged:
        return "Kept diverging over " + Str(divergingTries) + " tries in one iteration";
    default:
        return {};
    }
}

// The texts of the written-back model: the completion message, the layer table in the default
// number text (thicknesses in the display unit, resistivities in ohm-m; the half-space's
// thickness cell stays), after a step the calculated column, the EM31 line and the status line.
void addWrittenBackTexts(InversionOutcome &outcome, const SoundingState &state)
{
    outcome.messages.push_back("Solution took " + Str(outcome.steps) + " iterations and produced rms "
                               + Str(outcome.rms));
    const std::int32_t nl = state.layers.upperBound();
    for (std::int32_t i = 1; i <= nl - 1; ++i) {
        outcome.layerCells.push_back({i - 1, 1, Str(state.layers(i).thickness / state.distanceUnit)});
        outcome.layerCells.push_back({i - 1, 2, Str(state.layers(i).resistivity)});
    }
    outcome.layerCells.push_back({nl - 1, 2, Str(state.layers(nl).resistivity)});
    if (outcome.steps > 0)
        for (std::int32_t i = 1; i <= state.numSpacings(); ++i)
            outcome.calculatedCells.push_back(
                {i - 1, 2, formattedString(state.sounding(i).appResistivity, state.significantDigits)});
    outcome.EM31Text = calcEM31(state).text;
    outcome.statusText = "Model inverted from data, RMS=" + Str(outcome.rms);
}

} // namespace

InversionOutcome CalculateInverse(SoundingState &state)
{
    clearUpperVectorState();
    if (std::string refusal = inversionRefusal(state); !refusal.empty()) {
        InversionOutcome refused = nothingDoneFor(InversionStop::Refused);
        refused.messages.push_back(refusal);
        return refused;
    }
    InversionOutcome outcome = DampedLeastSquares(state).run();
    if (std::string message = stopMessage(outcome); !message.empty())
        outcome.messages.push_back(message);
    if (outcome.written())
        addWrittenBackTexts(outcome, state);
    return outcome;
}

} // namespace engine
