#include "game/FlagsAnimate.h"

#include "platform/Ease.h"
#include "platform/Group.h"
#include "platform/MotionPolicy.h"
#include "platform/Tween.h"

namespace korvel {

void FlagsAnimate::AnimateFlags() {
    GetNode().SetActive(true);
    // Reduced motion: the garland simply hangs there, every flag in its place at once.
    const bool still = MotionPolicy::Reduced();
    for (size_t i = 0; i < flags.size(); ++i) {
        Node* flag = flags[i].Get();
        if (!flag) continue;
        Tween::KillTweensOf(*flag, true); // a second call starts from the places, not mid-air
        if (still) {
            flag->GetOrAdd<Group>().alpha = 1;
            continue;
        }
        Vec2 place = flag->anchoredPosition;
        flag->anchoredPosition = place + Vec2{0, LIFT};
        // A flag waiting for its turn is not shown: lifted, it would stand above the string
        // (the last of a tablet's garland for nearly three seconds).
        Group& shown = flag->GetOrAdd<Group>();
        shown.alpha = 0;
        shown.blocksRaycasts = false;
        Tween::AnchoredMove(*flag, place, FALL)
            .SetEase(Ease::OutBack)
            .SetDelay(STAGGER * static_cast<float>(i))
            .SetUnscaledTime()
            .OnStart([ref = NodeRef(*flag)] {
                if (Node* n = ref.Get()) n->GetOrAdd<Group>().alpha = 1;
            });
    }
}

} // namespace korvel
