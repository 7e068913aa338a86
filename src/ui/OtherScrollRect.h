#pragma once
// Lets a list that scrolls one way inside a pager hand the other way's swipes to the
// pager: a drag that starts mostly sideways (or mostly up and down, when
// scrollOtherHorizontall is false) goes to the outer scroll view, and so to its pager.

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Lifetime.h"

namespace korvel {

class PageScroller;
class ScrollRect;
struct PointerEvent;

class OtherScrollRect : public Component {
public:
    ScrollRect* otherScrollRect = nullptr;
    PageScroller* pageScroller = nullptr;
    bool scrollOtherHorizontall = true;
    ScrollRect* myScrollRect = nullptr;
    bool scrollOther = false; // a hand-over is under way

    // Needs the inner scroll view on the same node.
    void OnAttach() override;
    void SetOtherScroll(ScrollRect* outer);

    // Whether a drag that has moved by `moved` belongs to the outer view.
    static bool BelongsToOther(float dx, float dy, bool horizontalOther);

private:
    void OnBeginDrag(const PointerEvent& e);
    Lifetime lifetime; // guards the scroll views' handlers
};

} // namespace korvel
