#pragma once
// A strip of items on a scroll view that always comes to rest centred on one item: a
// quick flick moves one item, a slow release moves on once the drag has gone 40 % of the
// way to the neighbour and springs back below that. It drives an optional page indicator
// and underline.

#include <optional>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Lifetime.h"
#include "platform/Tween.h"

namespace korvel {

class Pagination;
class ScrollRect;
class SnapLine;
struct PointerEvent;

class SnapScrollRect : public Component {
public:
    static constexpr float FLING_MOVE = 5;
    static constexpr float MOVE_ON_AT = 0.4f;

    Pagination* paginator = nullptr;
    SnapLine* snapLine = nullptr;
    int itemsCount = 0;
    int currentIndex = 0;
    float time = 0.2f;
    Ease ease = Ease::OutExpo;
    int maxSkip = 0;
    bool sameDirection = false; // not read
    bool snapOnEndDrag = true;
    bool useSnap = false;
    bool useDrag = false;
    int visibleIndex = 0;
    ScrollRect* scrollRect = nullptr;
    Tween tweener;
    float contentPos = 0; // the scroll offset when the drag began
    int lineIndex = 0;
    float dragValue = 0; // 0 … 1: how far the drag has gone towards the neighbour
    Vec2 startPosition;

    Event<int> OnItemCentered;
    Event<int> OnCenteringFinished;
    Event<int> OnItemVisible;
    Event<> OnScrollDrag;

    // Needs the scroll view on the same node.
    void OnAttach() override;
    ~SnapScrollRect() override;

    void MoveNext();
    void MovePrev();
    void Snap(int index, bool fast);
    // A free snap from where the strip stands: direction > 0 rounds down, < 0 up, 0 to
    // the nearest item.
    void Snap(int direction);
    int ItemsCount() const { return itemsCount; }
    float ScrollValue() const;

    // Where a released drag goes. lastMoveX is the pointer's last horizontal movement,
    // displacementX where it stands from where the drag began; none: no snap.
    static std::optional<int> ReleaseTarget(int visibleIndex, int itemsCount, float dragValue,
                                            float lastMoveX, float displacementX);

private:
    float Step() const;
    void TweenTo(float value, bool fast);
    void Selected();
    void OnBeginDrag(const PointerEvent& e);
    void OnDrag(const PointerEvent& e);
    void OnEndDrag(const PointerEvent& e);

    float lastMoveX = 0;
    Lifetime lifetime; // guards the scroll view's handlers
};

} // namespace korvel
