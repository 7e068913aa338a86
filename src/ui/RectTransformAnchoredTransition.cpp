/*
 * Puts a node at the stored position at once, or tweens it there from wherever it stands after the
 * previous move is stopped.
 */
#include "ui/RectTransformAnchoredTransition.h"

#include <algorithm>

#include "platform/Tween.h"

namespace korvel {

void RectTransformAnchoredTransition::DoTransition(bool immediate) {
    Node* node = target.Get();
    if (!node) return;
    KillTransitions();
    if (immediate) {
        node->anchoredPosition = position;
        return;
    }
    Vec2 gap = position - node->anchoredPosition;
    // Gaps shorter than 0.00001 units count as arrived (the squared length is compared with
    // 1e-10), so no sequence is made.
    if (gap.x * gap.x + gap.y * gap.y < 1e-10f) return;
    Vec2 from = node->anchoredPosition, to = position;
    NodeRef held = target;
    sequence = Sequence::Create();
    sequence.BindTo(GetNode());
    // The end points are copies: changing position during the move does not bend it. The node is
    // looked up at each step because it may be gone by then.
    sequence.Insert(0, Tween::Value(0.0f, 1.0f, duration, [held, from, to](float k) {
                           if (Node* n = held.Get())
                               n->anchoredPosition = Lerp(from, to, std::clamp(k, 0.0f, 1.0f));
                       }).SetEase(ease));
}

} // namespace korvel
