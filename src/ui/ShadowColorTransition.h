#pragma once
// Animates the colour of soft shadows to a target colour, like ColorTransition does for
// drawn elements (the shadow is drawn from its colour every frame).

#include <vector>

#include "platform/Ease.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "themes/ThemeRecolor.h"
#include "ui/SimpleTransition.h"

namespace korvel {

class SoftShadow;

class ShadowColorTransition : public SimpleTransition, public IThemeColorTarget {
public:
    std::vector<ThemeTarget> target; // soft shadows
    Color color = Color::White();
    float duration = 0.1f;
    Ease ease = Ease::Linear;

    void SetColor(Color next) { color = next; }
    void SetThemeColor(const Color& next) override { SetColor(next); }
    void DoTransition(bool immediate) override;
};

} // namespace korvel
