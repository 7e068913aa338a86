#pragma once
// The colour a theme hands out, with its authored text form "#RRGGBB" or "#RRGGBBAA".

#include <optional>
#include <string>

namespace korvel {

struct ThemeColor {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const ThemeColor&) const = default;
    static constexpr ThemeColor Clear() { return {0, 0, 0, 0}; }
};

// none for anything but "#RRGGBB" / "#RRGGBBAA".
std::optional<ThemeColor> ParseThemeColor(const std::string& text);
std::string ThemeColorHex(const ThemeColor& color);

} // namespace korvel
