#include "consent/ColorTags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvel {

std::string ReplaceColorTags(const std::string& text, const std::string& rrggbb) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        size_t open = text.find("<#", at);
        if (open == std::string::npos) break;
        // The shortest match: the first ">" after the opening; a line break before it
        // ends the attempt, as a pattern's "." stops at one.
        size_t close = text.find_first_of(">\n", open + 2);
        if (close == std::string::npos || text[close] == '\n') {
            out.append(text, at, open + 2 - at);
            at = open + 2;
            continue;
        }
        out.append(text, at, open - at);
        out += "<#" + rrggbb + ">";
        at = close + 1;
    }
    out.append(text, std::min(at, text.size()), std::string::npos);
    return out;
}

std::string HexRGB(Color color) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return buffer;
}

} // namespace korvel
