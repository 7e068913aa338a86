/*
 * Maps items to normalized scroll positions, item i of n (two or more) resting at i / (n - 1), and
 * moves the strip between them. A drag passes through OnBeginDrag, OnDrag and OnEndDrag, which
 * share visibleIndex, dragValue and lastMoveX; on release, ReleaseTarget picks the item and Snap
 * goes there. A snap stores currentIndex before anything else, because TweenTo and Selected both
 * report it to listeners.
 */
#include "ui/SnapScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/PointerReceiver.h"
#include "platform/ScrollRect.h"
#include "ui/Guarded.h"
#include "ui/Pagination.h"
#include "ui/SnapLine.h"

namespace korvel {

void SnapScrollRect::OnAttach() {
    scrollRect = GetNode().Get<ScrollRect>();
    if (!scrollRect) return;
    // With inertia on, the scroll view's own momentum would work against the snap tween after a
    // release.
    scrollRect->inertia = false;
    scrollRect->onBeginDrag.Subscribe(Guarded(lifetime, [this](const PointerEvent& e) { OnBeginDrag(e); }));
    scrollRect->onDrag.Subscribe(Guarded(lifetime, [this](const PointerEvent& e) { OnDrag(e); }));
    scrollRect->onEndDrag.Subscribe(Guarded(lifetime, [this](const PointerEvent& e) { OnEndDrag(e); }));
}

SnapScrollRect::~SnapScrollRect() {
    tweener.Kill();
}

float SnapScrollRect::ScrollValue() const {
    return scrollRect ? scrollRect->HorizontalNormalizedPosition() : 0;
}

float SnapScrollRect::Step() const {
    // Five items give a step of 0.25. Two or fewer give 1, which also avoids dividing by zero for
    // a single item.
    return itemsCount > 2 ? 1.0f / float(itemsCount - 1) : 1.0f;
}

void SnapScrollRect::TweenTo(float value, bool fast) {
    tweener.Kill();
    if (!scrollRect) return;
    scrollRect->StopMovement();
    float end = std::clamp(value, 0.0f, 1.0f);
    // A fast move raises OnCenteringFinished here, before Selected raises OnItemCentered. An
    // animated move raises it at the end of the tween, after OnItemCentered.
    if (fast) {
        scrollRect->SetHorizontalNormalizedPosition(end);
        OnCenteringFinished.Raise(currentIndex);
        return;
    }
    tweener = Tween::Value(ScrollValue(), end, time,
                           [this](float v) { scrollRect->SetHorizontalNormalizedPosition(v); })
                  .SetEase(ease)
                  .BindTo(GetNode())
                  .OnComplete([this] { OnCenteringFinished.Raise(currentIndex); });
}

void SnapScrollRect::Selected() {
    if (paginator) paginator->SetPage(currentIndex);
    if (useSnap && snapLine && scrollRect) snapLine->Snap(*scrollRect, currentIndex);
    OnItemCentered.Raise(currentIndex);
}

// The index must be a valid item: TweenTo clamps only the scroll value, while currentIndex keeps
// what was passed.
void SnapScrollRect::Snap(int index, bool fast) {
    currentIndex = index;
    TweenTo(float(index) * Step(), fast);
    Selected();
}

void SnapScrollRect::MoveNext() {
    // On the last item this snaps to the same item again, and OnItemCentered is raised again too.
    Snap(std::min(currentIndex + 1, itemsCount - 1), false);
}

void SnapScrollRect::MovePrev() {
    Snap(std::max(currentIndex - 1, 0), false);
}

// With one argument the number is a direction, not an index. With five items and the strip at 0.6,
// the position is 2.4 steps: a positive direction goes to item 2, a negative one to 3, and zero to
// 2.
void SnapScrollRect::Snap(int direction) {
    if (itemsCount <= 1) return;
    float step = 1.0f / float(itemsCount - 1);
    float at = ScrollValue() / step;
    int target = direction > 0   ? int(std::floor(at))
                 : direction < 0 ? int(std::ceil(at))
                                 : int(std::lround(at));
    // maxSkip limits the distance from currentIndex; zero means no limit.
    if (maxSkip > 0) target = std::clamp(target, currentIndex - maxSkip, currentIndex + maxSkip);
    float end = std::clamp(float(target) * step, 0.0f, 1.0f);
    // The index is worked back from the clamped position, so it stays in range even when the
    // target did not.
    currentIndex = int(std::lround(end * float(itemsCount - 1)));
    TweenTo(end, false);
    Selected();
}

// A last movement of at least 5 counts as a flick and its sign alone decides; moving right leads
// to the previous item. From item 2 of 5, a last movement of -6 gives 3. A slow release with
// displacement 80 gives 1 at a dragValue of 0.5, but stays on 2 at 0.3. Past either end, a flick
// stays on the visible item and a slow release gives no target.
std::optional<int> SnapScrollRect::ReleaseTarget(int visibleIndex, int itemsCount, float dragValue,
                                                 float lastMoveX, float displacementX) {
    auto exists = [itemsCount](int i) { return i >= 0 && i < itemsCount; };
    if (std::fabs(lastMoveX) >= FLING_MOVE) {
        int next = lastMoveX > 0 ? visibleIndex - 1 : visibleIndex + 1;
        return exists(next) ? next : visibleIndex;
    }
    if (displacementX == 0 || dragValue < MOVE_ON_AT) return visibleIndex;
    int next = displacementX > 0 ? visibleIndex - 1 : visibleIndex + 1;
    if (!exists(next)) return std::nullopt;
    return next;
}

void SnapScrollRect::OnBeginDrag(const PointerEvent& e) {
    tweener.Kill();
    startPosition = e.pressPosition;
    contentPos = ScrollValue();
    visibleIndex = currentIndex;
    // Cleared so that the previous drag's last movement cannot be taken for a flick in this one.
    lastMoveX = 0;
}

void SnapScrollRect::OnDrag(const PointerEvent& e) {
    lastMoveX = e.delta.x;
    if (itemsCount <= 0) return;
    float step = Step();
    float value = ScrollValue();
    int nearest = std::clamp(int(std::lround(value / step)), 0, itemsCount - 1);
    // visibleIndex follows the drag only while OnItemVisible has listeners; otherwise it keeps the
    // item the drag began on.
    if (nearest != visibleIndex && OnItemVisible.Count() > 0) {
        visibleIndex = nearest;
        OnItemVisible.Raise(visibleIndex);
    }
    if (paginator && scrollRect) paginator->DragIndicator(*scrollRect, itemsCount, currentIndex);
    // The side is chosen by comparing with the offset at the start of the drag. With five items,
    // currentIndex 1 and the strip moved from 0.25 to 0.375, the neighbour is 2 and dragValue is
    // 0.125 / 0.25 = 0.5. At an end the neighbour clamps to the current item, and dragValue
    // becomes 0 instead of dividing by zero.
    int neighbour = std::clamp(value < contentPos ? currentIndex - 1 : currentIndex + 1, 0, itemsCount - 1);
    float from = float(currentIndex) * step, to = float(neighbour) * step;
    dragValue = to == from ? 0 : std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    if (useDrag && snapLine && scrollRect)
        snapLine->Drag(*scrollRect, itemsCount, neighbour, currentIndex, dragValue);
    OnScrollDrag.Raise();
}

void SnapScrollRect::OnEndDrag(const PointerEvent& e) {
    if (!snapOnEndDrag) return;
    // A release carries no movement of its own: the last drag step tells a flick.
    float displacement = e.position.x - startPosition.x;
    if (auto target = ReleaseTarget(visibleIndex, itemsCount, dragValue, lastMoveX, displacement))
        Snap(*target, false);
    // When the release settles on visibleIndex, the line glides back from where Drag left it, even
    // with useSnap off.
    if (useDrag && snapLine && scrollRect && currentIndex == visibleIndex)
        snapLine->EndDarg(*scrollRect, currentIndex);
}

} // namespace korvel
