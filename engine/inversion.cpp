#include "engine/inversion.h"

#include "engine/formattedstring.h"
#include "engine/householder.h"
#include "engine/measures.h"
#include "engine/sensitivities.h"
#include "engine/soundingstate.h"
#include "engine/soundingwindow.h"
#include "engine/utilities.h"
#include "framework/text/numbertext.h"

#include <array>
#include <cmath>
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

// Why the work arrays cannot hold an inversion of this model and data; empty when they can.
// The solver needs at least as many spacings as parameters, which also keeps the model within
// the 15 layers that the sensitivities hold.
std::string beyondWorkArrays(const SoundingState &state)
{
    const std::int32_t m = state.numSpacings;
    const std::int32_t M = 2 * state.layers.upperBound() - 1;
    if (m > SoundingState::soundingPoints)
        return "Cannot invert more than " + Str(SoundingState::soundingPoints) + " spacings";
    if (m < M)
        return "Cannot invert " + Str(M) + " layer parameters from " + Str(m)
               + " spacings.  Use more spacings or fewer layers";
    return {};
}

// One run of CalculateInverse: the working values that live only during the call.
class DampedLeastSquares {
public:
    DampedLeastSquares(SoundingState &state, SoundingWindow &window)
        : m_state(state), m_window(window), nl(state.layers.upperBound()), M(2 * nl - 1),
          m(state.numSpacings), m_largestIterationCount(state.iterations)
    {
    }

    void run()
    {
        setUp();
        if (static_cast<std::int32_t>(m_fixed.size()) == M) {
            m_window.MsgBox("Left nothing to invert.  Unfix at least one parameter");
            return;
        }
        Outcome outcome;
        do
            outcome = iterate();
        while (outcome == Outcome::NextIteration);
        if (outcome == Outcome::Completed)
            complete();
    }

private:
    enum class Outcome {
        NextIteration, // a step was accepted and the misfit still asks for more
        Completed,     // the accepted model is final: write it back
        Stopped,       // stopped before any step: nothing is written
    };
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

    Outcome iterate()
    {
        sensitivityRun(valuesAndDerivatives);
        if (!calculatedValuesPositive())
            return m_iterationCount == 0 ? Outcome::Stopped : Outcome::Completed;
        takeResidualsAndScaleRows();
        if (m_iterationCount == 0) {
            m_S = sumOfSquaredResiduals();
            m_rms = rms(m_calc);
            if (m_rms < m_state.rmsCutoff)
                return Outcome::Completed;
            m_mu = rmsOfJacobian();
        }
        const std::int32_t nc = Orfac1(m_state, M);
        for (int tries = 0;;) {
            if (tryStep(nc)) {
                m_rms = rms(m_calc);
                ++m_iterationCount;
                if (m_rms > m_state.rmsCutoff && m_iterationCount < m_largestIterationCount) {
                    m_mu = m_mu / acceptedStepDivisor;
                    return Outcome::NextIteration;
                }
                return Outcome::Completed;
            }
            m_mu = rejectedTryFactor * m_mu;
            ++tries;
            if (tries >= divergingTries) {
                m_window.MsgBox("Kept diverging over " + Str(tries) + " tries in one iteration");
                return Outcome::Completed;
            }
        }
    }

    void sensitivityRun(double v)
    {
        if (m_state.whichArray == 1)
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
                m_window.MsgBox("The calculated apparent resistivity at spacing " + Str(i)
                                + " is not above 0.  The inversion stopped");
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

    void complete()
    {
        m_window.MsgBox("Solution took " + Str(m_iterationCount) + " iterations and produced rms " + Str(m_rms));
        writeBackModel();
        m_window.setFromPlotButtonEnabled(false);
        if (m_iterationCount > 0)
            writeBackCurve();
        m_window.setCalcButtonEnabled(false);
        if (m_window.isEM31TextVisible())
            calcEM31(m_state, m_window);
        m_window.refreshPlotWindow();
        m_window.setStatusText("Model inverted from data, RMS=" + Str(m_rms));
        if (m_iterationCount > 0) {
            // The inverted model is not saved yet: quitting must ask.
            m_state.changed = true;
            m_window.setModifiedMark(m_state.dataChanged || m_state.changed);
        }
    }

    // The layer table gets the default number text: thicknesses in the display unit,
    // resistivities in ohm-m. The half-space's thickness is no parameter and stays.
    void writeBackModel()
    {
        const OneBasedList<double> &p = m_state.p;
        for (std::int32_t i = 1; i <= nl - 1; ++i) {
            m_window.setLayerCell(i - 1, 1, Str(p(i) / m_state.distanceUnit));
            m_state.layers(i).thickness = p(i);
            m_state.layers(i).resistivity = p(nl - 1 + i);
            m_window.setLayerCell(i - 1, 2, Str(p(nl - 1 + i)));
        }
        m_window.setLayerCell(nl - 1, 2, Str(p(M)));
        m_state.layers(nl).resistivity = p(M);
    }

    void writeBackCurve()
    {
        for (std::int32_t i = 1; i <= m; ++i) {
            m_window.setTimesCell(i - 1, 2, formattedString(m_calc[i]));
            m_state.sounding(i).appResistivity = m_calc[i];
        }
    }

    SoundingState &m_state;
    SoundingWindow &m_window;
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
};

} // namespace

void CalculateInverse(SoundingState &state, SoundingWindow &window)
{
    if (const std::string refusal = beyondWorkArrays(state); !refusal.empty()) {
        window.MsgBox(refusal);
        return;
    }
    DampedLeastSquares(state, window).run();
}

} // namespace engine
