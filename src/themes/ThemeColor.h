#pragma once
// The colour a theme hands out (the engine's colour), with its authored text form
// "#RRGGBB" or "#RRGGBBAA".

#include <optional>
#include <string>

#include "platform/Geometry.h"

namespace korvel {

using ThemeColor = Color;

// none for anything but "#RRGGBB" / "#RRGGBBAA".
std::optional<ThemeColor> ParseThemeColor(const std::string& text);
std::string ThemeColorHex(const ThemeColor& color);

} // namespace korvel
