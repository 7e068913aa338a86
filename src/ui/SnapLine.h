#pragma once
// The underline of a strip of items: it glides under the selected item (its position and
// width), follows a drag between two items, and gives the selected item's label the
// active theme colour and the others the inactive one.

#include <string>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/Sequence.h"

namespace korvel {

class ScrollRect;

class SnapLine : public Component {
public:
    static constexpr float LABEL_FADE = 0.33f;
    static constexpr float SWITCH_AT = 0.4f;

    NodeRef line;
    float duration = 0.2f;
    Ease ease = Ease::OutSine;
    std::string activeKey = "general";
    std::string inActiveKey = "default";
    Sequence tweenerLine;

    ~SnapLine() override { tweenerLine.Kill(); }

    void Snap(ScrollRect& scrollView, int index);
    void Drag(ScrollRect& scrollView, int itemsCount, int targetIndex, int currentIndex, float value);
    void EndDarg(ScrollRect& scrollView, int index);
    Color ActiveColor() const;
    Color InActiveColor() const;
};

} // namespace korvel
