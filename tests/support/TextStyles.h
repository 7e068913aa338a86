#pragma once
// Text styles for render tests, without the aggregate's trailing fields spelled out.

#include "platform/RendererTypes.h"

namespace korvel {

inline TextStyle Style(const char* font, float size, TextAlignH h = TextAlignH::Center,
                       TextAlignV v = TextAlignV::Middle, bool wrap = false) {
    TextStyle style;
    style.font = font;
    style.size = size;
    style.alignH = h;
    style.alignV = v;
    style.wrap = wrap;
    return style;
}

} // namespace korvel
