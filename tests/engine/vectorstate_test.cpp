/*
 * Checks on x86-64 that the engine's entry points clear the upper halves of the AVX registers when
 * a caller leaves them in use; on some processors SSE code runs much slower in that state. Each
 * case dirties a register, reads the in-use bitmap, runs one function and reads the bitmap again.
 * Where the processor cannot report this, the test is skipped.
 */
#include "enginetestsupport.h"

#include "forwardrun.h"
#include "householder.h"
#include "inversion.h"
#include "measures.h"
#include "sensitivities.h"
#include "soundingstate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace {

using namespace enginetest;
using engine::SoundingState;

#if defined(__x86_64__)

// Whether the CPU has AVX and reports which register states are in use (XGETBV with ECX = 1).
bool canSeeTheUpperState()
{
    // The order matters: AVX is asked for first, and the CPUID leaf is read only if it exists. Bit
    // 2 of EAX in leaf 0xD, subleaf 1, says that XGETBV accepts ECX = 1; without it the
    // instruction would fault.
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__builtin_cpu_supports("avx") || !__get_cpuid_count(0xd, 1, &eax, &ebx, &ecx, &edx))
        return false;
    return (eax & (1u << 2)) != 0;
}

// Bit 2 of the in-use bitmap: the upper halves of the AVX registers.
bool upperStateInUse()
{
    // XGETBV writes both EAX and EDX, so both are declared as outputs though only the low half is
    // read.
    std::uint32_t low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & (1u << 2)) != 0;
}

// Fills ymm8 with ones, as Qt's fill routines leave the registers. This function is built
// without AVX, so the compiler adds no vzeroupper after it.
void leaveTheUpperStateInUse()
{
    // Predicate 0xf compares as true for any input, so the register's old content doesn't matter.
    __asm__ volatile("vcmpps $0xf, %%ymm8, %%ymm8, %%ymm8" ::: "xmm8");
}

TEST(VectorState, EveryEntryPointStartsWithTheUpperStateClear)
{
    if (!canSeeTheUpperState())
        GTEST_SKIP() << "this CPU has no AVX or does not report the registers in use";
    struct Case {
        const char *name;
        std::function<void(SoundingState &)> run;
    } const cases[] = {
        {"forwardCurve", [](SoundingState &s) { engine::Curve c{}; engine::forwardCurve(s, c); }},
        {"Calculations", [](SoundingState &s) { engine::Calculations(s); }},
        {"calcEM31", [](SoundingState &s) { engine::calcEM31(s); }},
        {"CalculateInverse", [](SoundingState &s) { engine::CalculateInverse(s); }},
        {"Transform", [](SoundingState &s) { engine::Transform(s, 0.5, 1, 3); }},
        {"callFilter", [](SoundingState &s) { engine::callFilter(s); }},
        {"calcRMS", [](SoundingState &s) { engine::calcRMS(s); }},
        {"updateSounding", [](SoundingState &s) { engine::updateSounding(s); }},
        {"setGeometry", [](SoundingState &s) { engine::setGeometry(s, s.geometry()); }},
        {"Wenbip", [](SoundingState &s) { engine::Wenbip(s, 0); }},
        {"Schlum", [](SoundingState &s) { engine::Schlum(s, 0); }},
        {"TransformInv", [](SoundingState &s) { engine::TransformInv(s, 0.5, 0, 1, 3); }},
        {"CallFilterInv", [](SoundingState &s) { engine::CallFilterInv(s, 1); }},
        {"Orfac1", [](SoundingState &s) { engine::Orfac1(s, 3); }},
        {"Orfac2", [](SoundingState &s) { engine::Orfac2(s, 0.5, 3); }},
        {"Backsub", [](SoundingState &s) { engine::Backsub(s, 3, 3); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own state, since several of these functions change it. Two layers
        // give three parameters, the size used for p, p1 and the arguments below.
        auto state = openedState({{10, 100}, {halfSpaceOnly, 1000}});
        state->p.resize(3);
        state->p1.resize(3);
        for (int k = 1; k <= 3; ++k)
            state->p(k) = k * 10.0;
        leaveTheUpperStateInUse();
        // Nothing but the function under test runs between the two readings; the assertions wait
        // until both are taken, as their own code could alter the registers.
        const bool dirtied = upperStateInUse();
        c.run(*state);
        const bool inUseAfter = upperStateInUse();
        // Had the registers not been dirty beforehand, a clear state afterwards would prove
        // nothing.
        ASSERT_TRUE(dirtied);
        EXPECT_FALSE(inUseAfter);
    }
}

#endif

} // namespace
