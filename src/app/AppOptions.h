#pragma once
// The command line of the `korvel` executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

struct AppOptions {
    bool headless = false;
    bool help = false;
    int width = 1080; // output pixels (headless) or window points
    int height = 1920;
    bool sizeGiven = false;
    std::string dataDir;
    std::string locale;
    std::string now; // "yyyy-MM-ddTHH:mm:ss"
    std::optional<uint64_t> seed;
    bool noShuffle = false;
    int frames = -1; // -1: until quit (window) or until the script ends (headless)
    std::string screenshot;
    std::string dump; // the node tree as JSON at the end of the run
    std::string script;
    std::string frameTimes; // one line a frame: its number and the milliseconds of work
    // "--ads on|off": the advertising switch for this run instead of the configuration's.
    std::optional<bool> ads;

    // Parses argv[1..]; false with `error` set for an unknown option or a bad value.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static const char* Usage();
};

} // namespace korvel
