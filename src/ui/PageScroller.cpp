/*
 * Turns drags on a scroll view into whole-page snaps. A drag notes the page it began on, its
 * release picks a target, and Snap tweens the scroll value there. Scroll reports shift the entries
 * of cells along, so finger and tween share one recycling path. Init must come first: without a
 * delegate and a template, snapping and recycling do nothing.
 */
#include "ui/PageScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/ScrollRect.h"
#include "ui/Guarded.h"
#include "ui/IPageScrollerDelegate.h"

namespace korvel {

void PageScroller::OnAttach() {
    scrollRect = GetNode().Get<ScrollRect>();
    if (!scrollRect) return;
    // Pages snap: a released swipe does not fling on.
    scrollRect->inertia = false;
    isVertical = scrollRect->vertical && !scrollRect->horizontal;
    scrollRect->onValueChanged.Subscribe(Guarded(lifetime, [this](Vec2 v) { OnScroll(v); }));
    scrollRect->onBeginDrag.Subscribe(Guarded(lifetime, [this](const PointerEvent& e) { OnBeginDrag(e); }));
    scrollRect->onDrag.Subscribe(Guarded(lifetime, [this](const PointerEvent& e) { OnDrag(e); }));
    scrollRect->onEndDrag.Subscribe(Guarded(lifetime, [this](const PointerEvent& e) { OnEndDrag(e); }));
    if (Node* content = Content()) {
        // Page 0 sits at the content's top left corner, so UpdatePages can read the scrolled
        // distance straight from the content's offset.
        content->pivot = {0, 1};
        content->anchorMin = isVertical ? Vec2{0, 1} : Vec2{0, 0};
        content->anchorMax = isVertical ? Vec2{1, 1} : Vec2{0, 1};
        content->sizeDelta = {0, 0};
        content->anchoredPosition = {0, 0};
    }
}

PageScroller::~PageScroller() {
    tweener.Kill();
}

Node* PageScroller::Content() const {
    return scrollRect ? scrollRect->content.Get() : nullptr;
}

Node* PageScroller::Viewport() const {
    if (!scrollRect) return nullptr;
    Node* viewport = scrollRect->viewport.Get();
    return viewport ? viewport : &GetNode();
}

Vec2 PageScroller::CellSize() const {
    Node* viewport = Viewport();
    return viewport ? viewport->Size() : Vec2{};
}

float PageScroller::PageLength() const {
    return isVertical ? CellSize().y : CellSize().x;
}

// Asked afresh on each call, with a negative answer taken as no pages. The content is sized only
// in ReloadData, so a new count needs a reload.
int PageScroller::TotalCellCount() const {
    return scroller ? std::max(0, scroller->GetNumberOfCells(const_cast<PageScroller&>(*this))) : 0;
}

// Vertical positions run from 1 at the top to 0 at the bottom, so they are flipped to make 0 the
// first page on both axes.
float PageScroller::ScrollValue() const {
    if (!scrollRect) return 0;
    return isVertical ? 1 - scrollRect->VerticalNormalizedPosition()
                      : scrollRect->HorizontalNormalizedPosition();
}

void PageScroller::SetScrollValue(float value) {
    if (!scrollRect) return;
    if (isVertical)
        scrollRect->SetVerticalNormalizedPosition(1 - value);
    else
        scrollRect->SetHorizontalNormalizedPosition(value);
}

// With 4 pages at rest on page 2, the scroll value is 2/3, and 2/3 × 4 = 2.67 gives 2; the last
// page gives 4 and is clamped to 3. The small addend keeps a product rounded just under a whole
// number from falling to the page before.
int PageScroller::CurrentIndex() const {
    int count = TotalCellCount();
    if (count <= 0) return 0;
    int index = int(std::floor(ScrollValue() * count + 1e-4f));
    return std::clamp(index, 0, count - 1);
}

void PageScroller::Init(IPageScrollerDelegate* source, PageTemplate page) {
    scroller = source;
    model = std::move(page);
    ReloadData();
}

void PageScroller::Place(Node& page, int index) const {
    Vec2 size = CellSize();
    page.anchorMin = page.anchorMax = {0, 1};
    page.pivot = {0, 1};
    page.sizeDelta = size;
    page.anchoredPosition = isVertical ? Vec2{0, -index * size.y} : Vec2{index * size.x, 0};
}

void PageScroller::ReloadData() {
    Node* content = Content();
    if (!scroller || !model || !content) return;
    tweener.Kill();
    for (auto& [index, page] : cells)
        page->Destroy();
    // Cells and lastMinIndex are reset before SetScrollValue, so a scroll report it sets off finds
    // nothing to recycle.
    cells.clear();
    content->anchoredPosition = {0, 0};
    lastMinIndex = 0;
    lastScroll = {-1, -1};
    pressIndex = -1;
    scrollRect->StopMovement();
    int count = TotalCellCount();
    Vec2 size = CellSize();
    content->sizeDelta = isVertical ? Vec2{0, size.y * count} : Vec2{size.x * count, 0};
    displayCellCount = 1; // a page fills the viewport
    SetScrollValue(0);
    // One page more than fits, so a swipe in progress has both the old and the new page to show.
    for (int index = 0; index <= displayCellCount; ++index) {
        Node& page = model(*content);
        Place(page, index);
        cells[index] = &page;
        scroller->OnCellFill(page, index);
    }
    onReloaded.Raise();
}

// Drops repeated reports of one position. ReloadData sets lastScroll to (-1, -1), outside the 0 to
// 1 range, so the first report after it passes.
void PageScroller::OnScroll(Vec2 value) {
    if (!scroller || !model) return;
    Vec2 moved = value - lastScroll;
    if (moved.x * moved.x + moved.y * moved.y < 1e-20f) return;
    lastScroll = value;
    UpdatePages();
}

void PageScroller::UpdatePages() {
    Node* content = Content();
    float page = PageLength();
    int count = TotalCellCount();
    if (!content || page <= 0 || count <= 0) return;
    float offset = isVertical ? content->anchoredPosition.y : -content->anchoredPosition.x;
    int first = std::min(int(std::floor(std::max(0.0f, offset) / page)), count - 1);
    int step = first > lastMinIndex ? 1 : -1;
    // Recycle moves at most one page per call, so the indexes between are walked one by one: going
    // from 0 to 3 recycles for 1, 2 and 3.
    for (int i = lastMinIndex; i != first;) {
        i += step;
        Recycle(i);
    }
    lastMinIndex = first;
}

// From cells 0 and 1, a step forward to lower 1 moves the page at 0 to 2; stepping back to 0
// returns it from 2 to 0. On reaching the last page, upper equals lower and both pages stay put.
void PageScroller::Recycle(int lower) {
    int upper = std::min(lower + displayCellCount, TotalCellCount() - 1);
    if (!cells.count(upper) && cells.count(lower - 1))
        MovePage(lower - 1, upper);
    else if (!cells.count(lower) && cells.count(upper + 1))
        MovePage(upper + 1, lower);
}

void PageScroller::MovePage(int fromIndex, int toIndex) {
    Node* page = cells[fromIndex];
    cells.erase(fromIndex);
    Place(*page, toIndex);
    cells[toIndex] = page;
    scroller->OnCellFill(*page, toIndex);
}

// Only the sign of along counts; distance is the length over both axes. With 5 pages, a swipe of
// 150 towards the next page goes from 2 to 3, but from 4 it stays.
int PageScroller::SwipeTarget(int pressIndex, int count, float along, float distance) {
    if (distance < SWIPE_DISTANCE) return pressIndex;
    int target = along > 0 ? pressIndex - 1 : pressIndex + 1;
    return target < 0 || target > count - 1 ? pressIndex : target;
}

void PageScroller::OnBeginDrag(const PointerEvent& e) {
    tweener.Kill();
    // Measured from where the finger went down, so the drag threshold counts too.
    startPosition = e.pressPosition;
    pressIndex = CurrentIndex();
    onPageBeginDrag.Raise(pressIndex);
}

void PageScroller::OnDrag(const PointerEvent&) {
    onPageDrag.Raise(pressIndex);
}

void PageScroller::OnEndDrag(const PointerEvent& e) {
    Vec2 moved = e.position - startPosition;
    // Towards the previous page: a finger moving right, or down a vertical pager.
    float along = isVertical ? -moved.y : moved.x;
    int target = SwipeTarget(pressIndex, TotalCellCount(), along, moved.Length());
    Snap(pressIndex, target, snapEase, snapDuration);
    onPageEndDrag.Raise();
}

// The from index serves only the events; the move starts at the current scroll value. Page 2 of 5
// lies at 2 / 4 = 0.5, and a single page at 0, which avoids dividing by zero.
void PageScroller::Snap(int from, int to, Ease ease, float duration) {
    if (!scroller || !model || !scrollRect) return;
    tweener.Kill();
    scrollRect->StopMovement();
    int count = TotalCellCount();
    float end = count > 1 ? std::clamp(float(to) / float(count - 1), 0.0f, 1.0f) : 0.0f;
    onSnapStarted.Raise(from, to);
    onSnapStartedDirection.Raise(from < to   ? SnapDirection::Right
                                 : to < from ? SnapDirection::Left
                                             : SnapDirection::None);
    if (duration <= 0) {
        SetScrollValue(end);
        UpdatePages();
        Finish();
        return;
    }
    tweener = Tween::Value(ScrollValue(), end, duration, [this](float v) { SetScrollValue(v); })
                  .SetEase(ease)
                  .BindTo(GetNode())
                  .OnComplete([this] {
                      // Finish looks the page up in cells, so the recycling must be done first.
                      UpdatePages();
                      Finish();
                  });
}

void PageScroller::Finish() {
    if (onSnapFinish.Count() == 0) return;
    int index = CurrentIndex();
    auto it = cells.find(index);
    if (it != cells.end()) onSnapFinish.Raise(*it->second, index);
}

void PageScroller::MoveNext() {
    int current = CurrentIndex();
    Snap(current, std::min(current + 1, TotalCellCount() - 1), snapEase, snapDuration);
}

void PageScroller::MovePrev() {
    int current = CurrentIndex();
    Snap(current, std::max(current - 1, 0), snapEase, snapDuration);
}

void PageScroller::JumpTo(int index) {
    JumpTo(index, snapEase, snapDuration);
}

void PageScroller::JumpTo(int index, Ease ease, float duration) {
    int count = TotalCellCount();
    Snap(CurrentIndex(), std::clamp(index, 0, std::max(0, count - 1)), ease, duration);
}

} // namespace korvel
