#pragma once
// Data side of a text label. The text renderer reads these fields; nothing here draws.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/RaycastTarget.h"

namespace korvel {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

class Text final : public Component, public IRaycastTarget {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }
    std::string text;
    std::string font;                       // font name, e.g. "NotoSans-Bold"
    std::vector<std::string> fallbackFonts; // tried in order for missing glyphs (CJK)
    float fontSize = 40;                    // reference pixels
    Color color = Color::Black();
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1;
    // Best fit: the largest size in [bestFitMin, bestFitMax] at which the text fits the rect.
    bool bestFit = false;
    float bestFitMin = 10;
    float bestFitMax = 40;
    bool raycastTarget = false;
    // The text holds colour, link and bold tags (see RichText); TextLinks reports taps on links.
    bool richText = false;
    // Drawn at the player's text size (TextScale). A tile's number is part of the tile's
    // picture, sized to its disc: it keeps its own size.
    bool followsTextSize = true;

    bool IsRaycastTarget() const override { return enabled && raycastTarget; }
};

} // namespace korvel
