#pragma once
// Animates the colour of drawn elements (images, texts) to a target colour. Elements
// already at the target are left alone; when none has to change no animation is made.
// The theme paints the target colour (it is a theme colour target).

#include <vector>

#include "platform/Ease.h"
#include "platform/Geometry.h"
#include "themes/ThemeRecolor.h"
#include "ui/SimpleTransition.h"

namespace korvel {

class ColorTransition : public SimpleTransition, public IThemeColorTarget {
public:
    std::vector<ThemeTarget> target;
    Color color = Color::White();
    float duration = 0.1f;
    Ease ease = Ease::Linear;

    void SetColor(Color next) { color = next; }
    void SetThemeColor(const Color& next) override { SetColor(next); }
    void DoTransition(bool immediate) override;
};

} // namespace korvel
