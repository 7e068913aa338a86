#include "ui/ShadowColorTransition.h"

#include "platform/Tween.h"
#include "ui/SoftShadow.h"

namespace korvel {

void ShadowColorTransition::DoTransition(bool immediate) {
    if (target.empty()) return;
    KillTransitions();
    for (const ThemeTarget& t : target) {
        auto* shadow = dynamic_cast<SoftShadow*>(t.Get());
        if (!shadow) continue;
        if (immediate) {
            shadow->SetColor(color);
            shadow->dirty = true;
            continue;
        }
        if (shadow->color == color) continue;
        if (!sequence) {
            sequence = Sequence::Create();
            sequence.BindTo(GetNode());
        }
        ThemeTarget held = t;
        Color from = shadow->color, to = color;
        sequence.Insert(0, Tween::Value(0.0f, 1.0f, duration, [held, from, to](float k) {
                               if (auto* s = dynamic_cast<SoftShadow*>(held.Get()))
                                   s->SetColor(Lerp(from, to, k));
                           }).SetEase(ease));
    }
}

} // namespace korvel
