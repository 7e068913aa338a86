#pragma once
// The colour tags of the consent and privacy texts: every "<#…>" (the shortest run up to
// the next ">" on the same line) becomes "<#RRGGBB>" in one colour, so the links take the
// theme's accent whatever colour the translation was written with. A "<#" with no ">"
// after it on its line is left as it stands.

#include <string>

#include "platform/Geometry.h"

namespace korvel {

std::string ReplaceColorTags(const std::string& text, const std::string& rrggbb);
// Six upper-case hexadecimal digits of a colour's red, green and blue (alpha dropped).
std::string HexRGB(Color color);

} // namespace korvel
