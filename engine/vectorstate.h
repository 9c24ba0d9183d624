#pragma once

namespace engine {

// Marks the upper halves of the AVX registers as unused, on a CPU that has them; elsewhere it
// does nothing. Code that leaves them in use (Qt's fill routines do, after every paint) makes
// each of the engine's SSE instructions wait on them on some CPUs, 7 to 16 times slower. Every
// entry point of the engine calls this first.
void clearUpperVectorState();

} // namespace engine
