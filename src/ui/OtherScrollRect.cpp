#include "ui/OtherScrollRect.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/ScrollRect.h"
#include "ui/Guarded.h"
#include "ui/PageScroller.h"

namespace korvel {

bool OtherScrollRect::BelongsToOther(float dx, float dy, bool horizontalOther) {
    return horizontalOther ? std::fabs(dx) > std::fabs(dy) : std::fabs(dy) > std::fabs(dx);
}

void OtherScrollRect::OnAttach() {
    myScrollRect = GetNode().Get<ScrollRect>();
    if (!myScrollRect) return;
    // This component decides the hand-over itself.
    myScrollRect->passDragToParent = false;
    myScrollRect->onBeginDrag.Subscribe(Guarded(lifetime, [this](const PointerEvent& e) { OnBeginDrag(e); }));
}

void OtherScrollRect::SetOtherScroll(ScrollRect* outer) {
    otherScrollRect = outer;
    pageScroller = outer ? outer->GetNode().Get<PageScroller>() : nullptr;
    // Set once per outer view (a second call with another view leaves the first's handler
    // idle: it only clears the flag).
    if (outer)
        outer->onEndDrag.Subscribe(Guarded(lifetime, [this](const PointerEvent&) { scrollOther = false; }));
}

void OtherScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!otherScrollRect || !e.input) return;
    Vec2 moved = e.position - e.pressPosition;
    if (!BelongsToOther(moved.x, moved.y, scrollOtherHorizontall)) return;
    // The outer view (and the pager listening to it) takes the rest of the gesture; this
    // list gets its end of drag and stays where it is.
    scrollOther = e.input->HandOverDrag(otherScrollRect->GetNode());
}

} // namespace korvel
