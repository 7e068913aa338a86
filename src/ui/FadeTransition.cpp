#include "ui/FadeTransition.h"

#include "ui/GUISceneFader.h"

namespace korvel {

namespace {

// The fade's tween starts moving a frame after the wait starts counting; at the end of
// the half it is brought to its end, so the screens change hands fully covered.
void CompleteFade() {
    if (GUISceneFader* fader = GUISceneFader::Peek()) fader->CompleteFade();
}
} // namespace

Routine::Awaiter FadeTransition::CoTransitionOut(float duration) {
    if (GUISceneFader* fader = GUISceneFader::Instance()) fader->FadeOut(duration, 1);
    return Wait(duration, CompleteFade);
}

Routine::Awaiter FadeTransition::CoTransitionIn(float duration) {
    if (GUISceneFader* fader = GUISceneFader::Instance()) fader->FadeIn(duration);
    return Wait(duration, CompleteFade);
}

} // namespace korvel
