#include "vectorstate.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// Built for AVX on its own, so that the engine itself runs on CPUs without it.
__attribute__((target("avx"))) void zeroUpper()
{
    _mm256_zeroupper();
}

bool hasAvx()
{
    // Also false when the system does not keep the AVX registers.
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
    return has;
}

} // namespace

void clearUpperVectorState()
{
    if (hasAvx())
        zeroUpper();
}

#else

void clearUpperVectorState() {}

#endif

} // namespace engine
