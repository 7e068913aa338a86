#pragma once
// A pager on a scroll view whose pages each fill the viewport. It keeps two page objects
// and moves them along as the player swipes (asking its delegate to fill each for its new
// index), and snaps to whole pages: a swipe of 20 units or more from where the finger
// went down moves one page, never more; a shorter one, or one past either end, stays.

#include <functional>
#include <map>

#include "platform/Ease.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Lifetime.h"
#include "platform/Node.h"
#include "platform/Tween.h"

namespace korvel {

class IPageScrollerDelegate;
class ScrollRect;
struct PointerEvent;

enum class SnapDirection { None, Left, Right };

class PageScroller : public Component {
public:
    static constexpr float SWIPE_DISTANCE = 20;
    // Makes one empty page object under the content (the page template).
    using PageTemplate = std::function<Node&(Node& content)>;

    Ease snapEase = Ease::OutExpo;
    float snapDuration = 0.25f;
    ScrollRect* scrollRect = nullptr;
    bool isVertical = false;
    PageTemplate model;
    std::map<int, Node*> cells;
    int displayCellCount = 0;
    int lastMinIndex = 0;
    Tween tweener;
    Vec2 lastScroll{-1, -1};
    Vec2 startPosition;
    int pressIndex = -1;
    IPageScrollerDelegate* scroller = nullptr;

    Event<Node&, int> onSnapFinish;
    Event<int, int> onSnapStarted;
    Event<SnapDirection> onSnapStartedDirection;
    Event<> onReloaded;
    Event<int> onPageDrag;
    Event<int> onPageBeginDrag;
    Event<> onPageEndDrag;

    // Needs the scroll view on the same node.
    void OnAttach() override;
    ~PageScroller() override;

    void Init(IPageScrollerDelegate* source, PageTemplate page);
    void ReloadData();
    void Snap(int from, int to, Ease ease, float duration);
    void MoveNext();
    void MovePrev();
    void JumpTo(int index);
    void JumpTo(int index, Ease ease, float duration);

    int CurrentIndex() const;
    int TotalCellCount() const;
    Vec2 CellSize() const;
    // 0 … 1 along the scroll axis (0: the first page).
    float ScrollValue() const;
    void SetScrollValue(float value);
    Node* Content() const;
    Node* Viewport() const;

    // The page a finished swipe goes to: one page towards where the finger went, when it
    // went at least SWIPE_DISTANCE, if that page exists; else the page it started on.
    static int SwipeTarget(int pressIndex, int count, float along, float distance);

private:
    void OnScroll(Vec2 value);
    void UpdatePages();
    void Recycle(int lower);
    void MovePage(int fromIndex, int toIndex);
    void Place(Node& page, int index) const;
    void Finish();
    void OnBeginDrag(const PointerEvent& e);
    void OnDrag(const PointerEvent& e);
    void OnEndDrag(const PointerEvent& e);
    float PageLength() const;

    Lifetime lifetime; // guards the scroll view's handlers
};

} // namespace korvel
