#pragma once
// A page indicator: a row of dots centred on the marker's parent, and a marker that moves
// to the dot of the current page (or follows a drag along the row).

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/Tween.h"

namespace korvel {

class ScrollRect;

class Pagination : public Component {
public:
    // Makes one dot beside the marker (the dot template).
    using DotTemplate = std::function<Node&(Node& parent)>;

    NodeRef indicatorTemplate; // the marker that moves to the current dot
    DotTemplate dotTemplate;
    NodeRef dragTarget;
    float distance = 30;
    Color colors[2] = {Color::White(), Color::White()};
    float duration = 0.2f;
    Ease easeDuration = Ease::OutCubic;
    std::vector<Node*> indicators;
    Tween tweener;

    ~Pagination() override { tweener.Kill(); }

    // `amount` dots (none for a negative count), dot i at x = (−amount / 2 + i) × distance.
    void SetupPagination(int amount);
    void DragIndicator(ScrollRect& scrollView, int itemsCount, int number);
    void SetPage(int number);

    static float DotX(int amount, int index, float distance) { return (-amount * 0.5f + index) * distance; }
};

} // namespace korvel
