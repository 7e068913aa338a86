#pragma once
// The `korvel` executable: options, the engine with the renderer plugged into its frame
// drawer, sound, the scene, and either the window's frame loop or a headless run on the
// virtual clock (script, frames, screenshot).

#include <string>
#include <vector>

namespace korvel {

class KorvelApp {
public:
    static constexpr int EXIT_USAGE = 2;

    // Returns the process exit code: 0 done, 1 a step failed (an expectation, a file),
    // 2 bad options, bad script, a missing node, or no display without --headless.
    static int Main(const std::vector<std::string>& args);
};

} // namespace korvel
