/*
 * Moves the colours of images and texts to one target colour, either at once or through a shared
 * sequence of parallel blends. A new transition first kills the running one and continues from the
 * colours it left.
 */
#include "ui/ColorTransition.h"

#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace korvel {

namespace {
Color* ColorOf(Component* c) {
    if (auto* image = dynamic_cast<Image*>(c)) return &image->color;
    if (auto* text = dynamic_cast<Text*>(c)) return &text->color;
    return nullptr;
}
} // namespace

void ColorTransition::DoTransition(bool immediate) {
    if (target.empty()) return;
    KillTransitions();
    for (const ThemeTarget& t : target) {
        Color* now = ColorOf(t.Get());
        if (!now) continue;
        if (immediate) {
            *now = color;
            continue;
        }
        if (*now == color) continue;
        // Created at the first element that differs: with two targets, one already at the colour,
        // the sequence holds one blend.
        if (!sequence) {
            sequence = Sequence::Create();
            sequence.BindTo(GetNode());
        }
        // Captured by value because the tween outlives this loop; the element is looked up again
        // on each step.
        ThemeTarget held = t;
        Color from = *now, to = color;
        sequence.Insert(0, Tween::Value(0.0f, 1.0f, duration, [held, from, to](float k) {
                               if (Color* c = ColorOf(held.Get())) *c = Lerp(from, to, k);
                           }).SetEase(ease));
    }
}

} // namespace korvel
