/*
 * Checks the state that the engine's functions work on: its bare and its ready form, and the
 * survey geometry kept in it. setGeometry takes the first spacing and the count, and the x of the
 * calculated points follows at six per decade; observed points take over the x of the calculated
 * point with the same index. The tests mark points with values such as 42 to tell what a call
 * wrote from what it left alone. The one-based list that carries such records is tested last.
 */
#include "enginetestsupport.h"

#include "soundingstate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using engine::SoundingState;

// Geometry is exp and log of the first spacing: a few units in the last place.
constexpr double geometryTolerance = 1e-13;

// An apparent resistivity of −1 stands for a point without a value; 0 would look like a result.
TEST(SoundingState, NewRecordsHoldTheirDefaults)
{
    const engine::a_sounding point;
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.appResistivity, -1);
    const engine::layer l;
    EXPECT_EQ(l.thickness, 0);
    EXPECT_EQ(l.resistivity, 0);
    EXPECT_FALSE(l.fixedThickness);
    EXPECT_FALSE(l.fixedResistivity);

    // A state built directly has neither filters nor layers nor observed points, while its
    // calculated points already exist up to soundingPoints.
    const SoundingState state;
    EXPECT_EQ(state.sounding(SoundingState::soundingPoints).appResistivity, -1);
    EXPECT_FALSE(state.filtersLoaded());
    EXPECT_EQ(state.observations.upperBound(), 0);
    EXPECT_EQ(state.layers.upperBound(), 0);
    // The step between spacings is a natural logarithm: six steps add log(10), which multiplies
    // the spacing by 10.
    EXPECT_EQ(state.spacing(), std::log(10.0) / 6.0);
}

TEST(SoundingState, ReadyHoldsTheOpenedWindowsDefaults)
{
    const auto state = std::make_unique<SoundingState>(SoundingState::ready());
    ASSERT_EQ(state->layers.upperBound(), 1);
    EXPECT_EQ(state->layers(1).thickness, 9e10);
    EXPECT_EQ(state->layers(1).resistivity, 100);
    // Joined by "or", so the check fails if either flag is set.
    EXPECT_FALSE(state->layers(1).fixedThickness || state->layers(1).fixedResistivity);
    EXPECT_EQ(state->numSpacings(), 19);
    EXPECT_EQ(state->firstSpacing(), 1.0);
    EXPECT_EQ(state->whichArray, engine::ArrayType::Wenner);
    EXPECT_EQ(state->distanceUnit, 1.0);
    EXPECT_EQ(state->iterations, 20);
    EXPECT_EQ(state->rmsCutoff, 2.0);
    EXPECT_EQ(state->EM31CoilSep, 3.67);
    EXPECT_FALSE(state->changed || state->dataChanged);
    // Both filters loaded: their first and last coefficients.
    EXPECT_TRUE(state->filtersLoaded());
    EXPECT_EQ(state->WennerFilter()[1], 0.000238935);
    EXPECT_EQ(state->WennerFilter()[34], 0.000665125);
    EXPECT_EQ(state->SchlumbergerFilter()[1], 0.00046256);
    EXPECT_EQ(state->SchlumbergerFilter()[29], 0.00040124);
    // The geometry derived: 19 calculated and 19 observed points without values.
    ASSERT_EQ(state->observations.upperBound(), 19);
    for (int i = 1; i <= 19; ++i) {
        SCOPED_TRACE(i);
        // The tolerance is relative, since x runs from 1 to 1000. Point 4, for example, lies at
        // 10^(3/6) = 3.1623.
        EXPECT_NEAR(state->sounding(i).x, std::pow(10.0, (i - 1) / 6.0), geometryTolerance * state->sounding(i).x);
        // Exact, because the observed point must hold the very same number as the calculated one
        // and not a second calculation of it.
        EXPECT_EQ(state->observations(i).x, state->sounding(i).x);
        EXPECT_EQ(state->sounding(i).appResistivity, -1);
        EXPECT_EQ(state->observations(i).appResistivity, -1);
    }
}

TEST(SetGeometry, ChangesTheSpacingsInOneCall)
{
    struct Case {
        const char *name;
        int observedBefore;
        int numSpacings;
        int observedAfter; // observed points are added, never dropped
    } const cases[] = {
        {"fewer spacings keep every observed point", 19, 5, 19},
        {"more spacings than observed points", 3, 12, 12},
        {"the most spacings", 19, 19, 19},
        {"one spacing", 19, 1, 19},
    };
    // Marks the observed values present before the call; −1 afterwards identifies a point that the
    // call added.
    constexpr double kept = 42;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<SoundingState>(SoundingState::ready());
        state->observations.resize(c.observedBefore);
        for (auto &point : state->observations)
            point.appResistivity = kept;
        // In the case of 3 points and 12 spacings, points 1 to 3 keep 42 and points 4 to 12 are
        // added with −1.
        ASSERT_TRUE(engine::setGeometry(*state, {2.5, c.numSpacings}));
        EXPECT_EQ(state->firstSpacing(), 2.5);
        EXPECT_EQ(state->numSpacings(), c.numSpacings);
        ASSERT_EQ(state->observations.upperBound(), c.observedAfter);
        EXPECT_DOUBLE_EQ(state->sounding(1).x, 2.5);
        // Point 19 is 2.5 · 10^(18/6) = 2500 in every case, even with one spacing in use: the
        // count limits neither the calculated points nor the x given to observed ones.
        EXPECT_DOUBLE_EQ(state->sounding(19).x, 2500);
        for (int i = 1; i <= c.observedAfter; ++i) {
            EXPECT_EQ(state->observations(i).x, state->sounding(i).x) << i;
            EXPECT_EQ(state->observations(i).appResistivity, i <= c.observedBefore ? kept : -1) << i;
        }
    }
}

// A refusal must be complete. The first spacing of 2.5 passed along would be acceptable by itself,
// yet neither it nor any point derived from it may reach the state.
TEST(SetGeometry, RefusesACountOutsideOneToNineteen)
{
    for (int count : {0, -3, 20}) {
        SCOPED_TRACE(count);
        auto state = std::make_unique<SoundingState>(SoundingState::ready());
        const double lastBefore = state->sounding(19).x;
        EXPECT_FALSE(engine::setGeometry(*state, {2.5, count}));
        EXPECT_EQ(state->numSpacings(), 19);
        EXPECT_EQ(state->firstSpacing(), 1.0);
        EXPECT_EQ(state->observations.upperBound(), 19);
        EXPECT_EQ(state->sounding(19).x, lastBefore);
    }
}

TEST(UpdateSounding, SetsSixSpacingsPerDecade)
{
    SoundingState state;
    // A bare state has no observed points, so they are made here; the first spacing is left at its
    // default of 1.
    state.observations.resize(19);
    engine::updateSounding(state);
    // Rounded to four decimals, hence the tolerance of half a unit in the fourth place.
    const double rounded[] = {1, 1.4678, 2.1544, 3.1623, 4.6416, 6.8129, 10};
    for (int i = 1; i <= 7; ++i)
        EXPECT_NEAR(state.sounding(i).x, rounded[i - 1], 5e-5) << i;
    for (int i = 1; i <= 19; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(state.sounding(i).x, std::pow(10.0, (i - 1) / 6.0), geometryTolerance * state.sounding(i).x);
        EXPECT_EQ(state.observations(i).x, state.sounding(i).x);
    }
}

TEST(UpdateSounding, SetsAllCalculatedPointsAndTheObservedOnesThatExist)
{
    constexpr double keptX = 42;
    struct Case {
        const char *name;
        double firstSpacing;
        int observedPoints;
        int numSpacings;
    } const cases[] = {
        {"first spacing 2.5", 2.5, 19, 19},
        {"five spacings in use", 1, 19, 5},
        {"three observed points", 1, 3, 3},
        {"22 observed points", 1, 22, 19}, // points 20..22 have no calculated partner
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SoundingState state;
        state.observations.resize(c.observedPoints);
        // The mark shows which observed points the call passes over.
        for (auto &point : state.observations)
            point.x = keptX;
        ASSERT_TRUE(engine::setGeometry(state, {c.firstSpacing, c.numSpacings}));
        for (int i = 1; i <= 19; ++i) {
            const double expected = c.firstSpacing * std::pow(10.0, (i - 1) / 6.0);
            EXPECT_NEAR(state.sounding(i).x, expected, geometryTolerance * expected) << i;
        }
        // With 22 observed points, 1 to 19 get the calculated x and 20 to 22 still hold 42.
        for (int i = 1; i <= c.observedPoints; ++i)
            EXPECT_EQ(state.observations(i).x, i <= 19 ? state.sounding(i).x : keptX) << i;
    }
}

TEST(UpdateSounding, FirstSpacingTwoAndAHalfGivesDecadesOfIt)
{
    SoundingState state;
    // The count is left at its default, which must lie within 1 to 19, as setGeometry would refuse
    // it otherwise.
    ASSERT_TRUE(engine::setGeometry(state, {.firstSpacing = 2.5}));
    EXPECT_DOUBLE_EQ(state.sounding(1).x, 2.5);
    EXPECT_DOUBLE_EQ(state.sounding(7).x, 25);
    EXPECT_DOUBLE_EQ(state.sounding(19).x, 2500);
}

// Only the count is checked, so both geometries are accepted. The spacings come from the logarithm
// of the first one: log(0) is minus infinity and its exp is 0, while log(−1) is NaN and stays NaN.
TEST(UpdateSounding, ImpossibleFirstSpacingsFollowIeeeArithmetic)
{
    SoundingState state;
    ASSERT_TRUE(engine::setGeometry(state, {.firstSpacing = 0}));
    EXPECT_EQ(state.sounding(19).x, 0);
    ASSERT_TRUE(engine::setGeometry(state, {.firstSpacing = -1}));
    EXPECT_TRUE(std::isnan(state.sounding(1).x));
}

TEST(OneBasedList, InsertsAndRemovesByIndexFromOne)
{
    engine::OneBasedList<int> list;
    EXPECT_EQ(list.upperBound(), 0);
    list.append(10);
    list.append(30);
    // An inserted item takes the given index and moves the later ones up: 10, 30 becomes 10, 20,
    // 30, and the next insert puts 5 before them.
    list.insert(2, 20);
    list.insert(1, 5);
    EXPECT_EQ(list.upperBound(), 4);
    EXPECT_EQ((std::vector<int>(list.begin(), list.end())), (std::vector<int>{5, 10, 20, 30}));
    list.remove(1);
    // Indices close up after each removal: with 5 gone the list is 10, 20, 30, so index 3 now
    // means 30.
    list.remove(3);
    EXPECT_EQ((std::vector<int>(list.begin(), list.end())), (std::vector<int>{10, 20}));
    EXPECT_EQ(list(2), 20);
    // Growing the list adds zeros at the end and keeps what is there.
    list.resize(3);
    EXPECT_EQ(list(3), 0);
}

} // namespace
