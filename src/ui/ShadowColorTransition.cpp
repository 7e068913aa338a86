/*
 * Brings the targeted soft shadows to the stored colour, either at once or by tweens that share
 * one sequence and start together. Targets that are gone or are not soft shadows are skipped.
 */
#include "ui/ShadowColorTransition.h"

#include "platform/SoftShadow.h"
#include "platform/Tween.h"

namespace korvel {

void ShadowColorTransition::DoTransition(bool immediate) {
    if (target.empty()) return;
    KillTransitions();
    for (const ThemeTarget& t : target) {
        auto* shadow = dynamic_cast<SoftShadow*>(t.Get());
        if (!shadow) continue;
        if (immediate) {
            shadow->color = color;
            continue;
        }
        if (shadow->color == color) continue;
        // Made only when a first shadow has to change; later ones join it at time 0.
        if (!sequence) {
            sequence = Sequence::Create();
            sequence.BindTo(GetNode());
        }
        ThemeTarget held = t;
        Color from = shadow->color, to = color;
        // The target is resolved again at each step, since the shadow may be destroyed while the
        // fade runs.
        sequence.Insert(0, Tween::Value(0.0f, 1.0f, duration, [held, from, to](float k) {
                               if (auto* s = dynamic_cast<SoftShadow*>(held.Get()))
                                   s->color = Lerp(from, to, k);
                           }).SetEase(ease));
    }
}

} // namespace korvel
