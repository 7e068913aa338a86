#pragma once
// Whether this build has threads. CMake defines KORVEL_THREADS (on unless switched off); a
// WebAssembly build without -pthread has none, and there every std::thread and std::async
// throws, so work that runs on a worker elsewhere runs inline or in slices from the frame.

#ifndef KORVEL_THREADS
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define KORVEL_THREADS 0
#else
#define KORVEL_THREADS 1
#endif
#endif

namespace korvel {

inline constexpr bool HAS_THREADS = KORVEL_THREADS != 0;

} // namespace korvel
