/*
 * Matches an underline node to items that are children of the scroll view's content. Drag places
 * the line directly between two items and recolours their labels, while Snap animates it to a
 * single item and leaves labels alone. Both kill the line's running animation first, so they do
 * not compete over its position and width.
 */
#include "ui/SnapLine.h"

#include <algorithm>

#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "themes/ThemeController.h"

namespace korvel {

namespace {

// Gives null for a missing content or an index outside its children; Snap and Drag then leave the
// line where it is.
Node* Item(ScrollRect& view, int index) {
    Node* content = view.content.Get();
    if (!content || index < 0 || size_t(index) >= content->ChildCount()) return nullptr;
    return &content->Child(size_t(index));
}

Text* LabelOf(Node* item) {
    if (!item) return nullptr;
    Text* found = nullptr;
    item->Visit([&found](Node& n) {
        // The check keeps the first Text found, even if the visit goes on to other nodes.
        if (!found) found = n.Get<Text>();
        return !found;
    });
    return found;
}

Color Base(const std::string& key) {
    ThemeController* theme = ThemeController::Instance();
    // Without a theme controller the colour is clear, so a label tweened to it fades out of sight.
    return theme ? theme->GetBaseColor(key) : Color::Clear();
}

} // namespace

Color SnapLine::ActiveColor() const {
    return Base(activeKey);
}

Color SnapLine::InActiveColor() const {
    return Base(inActiveKey);
}

void SnapLine::Snap(ScrollRect& scrollView, int index) {
    tweenerLine.Kill();
    Node* target = line.Get();
    Node* item = Item(scrollView, index);
    if (!target || !item) return;
    float height = target->sizeDelta.y;
    tweenerLine = Sequence::Create();
    tweenerLine.BindTo(*target);
    tweenerLine.Insert(0,
                       Tween::AnchoredMove(*target, {item->anchoredPosition.x, 0}, duration).SetEase(ease));
    NodeRef ref(*target);
    tweenerLine.Insert(0,
                       Tween::Value(target->sizeDelta.x, item->sizeDelta.x, duration, [ref, height](float w) {
                           // The height was read when the snap began and is written back at each
                           // step, so a height set meanwhile is overwritten.
                           if (Node* n = ref.Get()) n->sizeDelta = {w, height};
                       }).SetEase(ease));
}

void SnapLine::EndDarg(ScrollRect& scrollView, int index) {
    Snap(scrollView, index);
}

void SnapLine::Drag(ScrollRect& scrollView, int itemsCount, int targetIndex, int currentIndex, float value) {
    tweenerLine.Kill();
    Node* target = line.Get();
    Node* current = Item(scrollView, currentIndex);
    Node* next = Item(scrollView, targetIndex);
    if (!target || !current || !next) return;
    Text* currentLabel = LabelOf(current);
    Text* nextLabel = LabelOf(next);
    // At either end of a strip current and next can be the same item; its label would then get two
    // opposing colour tweens.
    if (currentLabel && nextLabel && currentLabel != nextLabel) {
        bool passed = value >= SWITCH_AT;
        Tween::Color(nextLabel->GetNode(), passed ? ActiveColor() : InActiveColor(), LABEL_FADE)
            .SetEase(Ease::OutSine);
        Tween::Color(currentLabel->GetNode(), passed ? InActiveColor() : ActiveColor(), LABEL_FADE)
            .SetEase(Ease::OutSine);
    }
    // Position and width blend by the same share: between items at x 100 and 300 with widths 80
    // and 120, a value of 0.5 puts the line at 200 with width 100. The labels have already swapped
    // colours by then, at 0.4.
    float t = std::clamp(value, 0.0f, 1.0f);
    target->anchoredPosition = {Lerp(current->anchoredPosition.x, next->anchoredPosition.x, t), 0};
    target->sizeDelta.x = Lerp(current->sizeDelta.x, next->sizeDelta.x, t);
}

} // namespace korvel
