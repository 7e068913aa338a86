/*
 * Places dots made from a template and moves a marker along them, by tween for a page change or
 * directly from the scroll position. An empty indicators list switches SetPage from the generated
 * dots to the siblings of dragTarget, which is also the row DragIndicator follows.
 */
#include "ui/Pagination.h"

#include <algorithm>

#include "platform/Image.h"
#include "platform/ScrollRect.h"

namespace korvel {

void Pagination::SetupPagination(int amount) {
    Node* marker = indicatorTemplate.Get();
    if (!marker || !dotTemplate || !marker->Parent()) return;
    for (Node* dot : indicators)
        dot->Destroy();
    indicators.clear();
    amount = std::max(0, amount);
    Node& parent = *marker->Parent();
    for (int i = 0; i < amount; ++i) {
        Node& dot = dotTemplate(parent);
        dot.SetActive(true);
        dot.anchoredPosition = {DotX(amount, i, distance), marker->anchoredPosition.y};
        // The dots start transparent; the screen colours them as its pages fill.
        if (auto* image = dot.Get<Image>()) image->color = image->color.WithAlpha(0);
        indicators.push_back(&dot);
    }
    // The marker is drawn over the dots.
    marker->SetAsLastSibling();
}

void Pagination::SetPage(int number) {
    tweener.Kill();
    Node* target = nullptr;
    Vec2 to;
    if (!indicators.empty()) {
        if (number < 0 || size_t(number) >= indicators.size()) return;
        target = indicatorTemplate.Get();
        to = indicators[size_t(number)]->anchoredPosition;
    } else {
        target = dragTarget.Get();
        Node* parent = target ? target->Parent() : nullptr;
        // Child 0 is skipped, so page 0 goes to child 1. The sign is tested before the cast, as a
        // negative number would turn into a huge index.
        if (!parent || number + 1 < 0 || size_t(number + 1) >= parent->ChildCount()) return;
        to = parent->Child(size_t(number + 1)).anchoredPosition;
    }
    if (!target) return;
    tweener = Tween::AnchoredMove(*target, to, duration).SetEase(easeDuration);
}

void Pagination::DragIndicator(ScrollRect& scrollView, int itemsCount, int number) {
    Node* target = dragTarget.Get();
    Node* parent = target ? target->Parent() : nullptr;
    if (!parent || parent->ChildCount() < 2) return;
    // Clamped so that scrolling past an end does not carry the marker beyond the row. Halfway
    // between dots at x 0 and 90 it stands at 45.
    float t = std::clamp(scrollView.HorizontalNormalizedPosition(), 0.0f, 1.0f);
    Vec2 first = parent->Child(1).anchoredPosition;
    Vec2 last = parent->Child(parent->ChildCount() - 1).anchoredPosition;
    target->anchoredPosition = {Lerp(first.x, last.x, t), target->anchoredPosition.y};
}

} // namespace korvel
