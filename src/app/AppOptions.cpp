/*
 * Turns the command line into an AppOptions in one pass from left to right. Options with a value
 * fetch it through a local helper that also moves the loop on, and numbers, sizes and times go
 * through the strict parsers above. The first bad argument stops the pass with a message, and what
 * earlier arguments set stays in the result. A repeated option overwrites its earlier value.
 */
#include "app/AppOptions.h"

#include <charconv>

namespace korvel {

namespace {

bool ParseInt(const std::string& text, long long& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "12x" stops at the x and is refused, though value
    // already holds 12. A leading space or plus sign is refused too, a minus sign is not.
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first lower-case x: "1080x1920" gives 1080 and 1920, while "1x2x3" leaves
    // "2x3" as the height and fails.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    // The range is checked on the wide integers, so the casts below cannot overflow. A refused
    // size leaves width and height as they were.
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool LooksLikeDateTime(const std::string& text) {
    // yyyy-MM-ddTHH:mm:ss, checked for shape here; the clock checks the values.
    const char* shape = "dddd-dd-ddTdd:dd:dd";
    // The length equals that of the shape, which keeps shape[i] inside the literal in the loop.
    if (text.size() != 19) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (shape[i] == 'd' ? !(text[i] >= '0' && text[i] <= '9') : text[i] != shape[i]) return false;
    }
    return true;
}

} // namespace

const char* AppOptions::Usage() {
    return "usage: korvel [--headless] [--size WxH] [--frames N] [--screenshot FILE.png] [--dump FILE.json]\n"
           "              [--script FILE|-] [--frame-times FILE]\n"
           "              [--data-dir DIR] [--locale CODE] [--now YYYY-MM-DDTHH:MM:SS] [--seed N] "
           "[--no-shuffle]\n"
           "              [--ads on|off]";
}

bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and steps i past it, so the loop does not read it as an option.
        // A following "--" word counts as a missing value, but "-5" or a lone "-" is taken as
        // given.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after help, so a bad argument later in the line still fails.
            out.help = true;
        } else if (arg == "--no-shuffle") {
            out.noShuffle = true;
        } else if (arg == "--size") {
            if (!value(text)) return false;
            if (!ParseSize(text, out.width, out.height)) {
                error = "--size wants WIDTHxHEIGHT (16..8192 each), not \"" + text + "\"";
                return false;
            }
            out.sizeGiven = true;
        } else if (arg == "--frames") {
            long long n = 0;
            if (!value(text)) return false;
            // The upper bound keeps the cast to int in range. The default of -1 cannot be asked
            // for by hand, as negatives are refused.
            if (!ParseInt(text, n) || n < 0 || n > 10'000'000) {
                error = "--frames wants a count of frames, not \"" + text + "\"";
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (arg == "--seed") {
            long long n = 0;
            if (!value(text)) return false;
            // The value is read as a signed number, so seeds run from 0 to the largest long long,
            // not over the full unsigned range.
            if (!ParseInt(text, n) || n < 0) {
                error = "--seed wants a whole number, not \"" + text + "\"";
                return false;
            }
            out.seed = static_cast<uint64_t>(n);
        } else if (arg == "--now") {
            // Written straight into the result, so a refused time is still in out.now when false
            // is returned.
            if (!value(out.now)) return false;
            if (!LooksLikeDateTime(out.now)) {
                error = "--now wants YYYY-MM-DDTHH:MM:SS, not \"" + out.now + "\"";
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--locale") {
            if (!value(out.locale)) return false;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--dump") {
            if (!value(out.dump)) return false;
        } else if (arg == "--script") {
            if (!value(out.script)) return false;
        } else if (arg == "--ads") {
            if (!value(text)) return false;
            if (text != "on" && text != "off") {
                error = "--ads wants on or off, not \"" + text + "\"";
                return false;
            }
            // The optional stays empty when the option is absent, which keeps "off" apart from
            // "not given".
            out.ads = text == "on";
        } else if (arg == "--frame-times") {
            if (!value(out.frameTimes)) return false;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

} // namespace korvel
