#pragma once

// The application that the fuzzers of windows run in: offscreen, with the scripted services of
// the tests, so that no dialog ever waits. Started once, from LLVMFuzzerInitialize, and never
// taken down: at exit Qt's thread storage may already be gone under its windows.
void startFuzzApplication(int *argc, char ***argv);
