#pragma once

#include <cstdlib>

// Stops the fuzzer, which saves the input that broke the rule, when condition is false.
inline void check(bool condition)
{
    if (!condition)
        std::abort();
}
