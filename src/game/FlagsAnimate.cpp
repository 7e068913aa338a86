/*
 * Drops a row of flags into place, each from LIFT above its own spot, on unscaled time.
 */
#include "game/FlagsAnimate.h"

#include "platform/Ease.h"
#include "platform/Tween.h"

namespace korvel {

void FlagsAnimate::AnimateFlags() {
    GetNode().SetActive(true);
    for (size_t i = 0; i < flags.size(); ++i) {
        Node* flag = flags[i].Get();
        if (!flag) continue;
        Tween::KillTweensOf(*flag, true); // a second call starts from the places, not mid-air
        Vec2 place = flag->anchoredPosition;
        flag->anchoredPosition = place + Vec2{0, LIFT};
        // Flag i = 2 waits 0.4 s and lands at 1.4 s; a null entry still uses up its turn.
        Tween::AnchoredMove(*flag, place, FALL)
            .SetEase(Ease::OutBack)
            .SetDelay(STAGGER * static_cast<float>(i))
            .SetUnscaledTime();
    }
}

} // namespace korvel
