#pragma once
// Sizes a dialog's card to what it holds, in the layout pass: the card keeps the width the
// frame gives it, `arrange` places the content in that width and answers the height it
// took, and the card becomes that tall plus its padding. It never grows past its parent
// (the safe area) less the page margins: `arrange` is told the room there is and keeps
// within it. Texts arriving, a language or a theme changing: the next pass measures again.

#include <functional>

#include "platform/Geometry.h"
#include "platform/Layout.h"
#include "ui/UiStyle.h"

namespace korvel {

class Node;
class Text;

class CardFit final : public Layout {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CardFit>(*this); }

    // Places the content in a box `width` wide and at most `room` tall; answers its height.
    std::function<float(float width, float room)> arrange;
    float padding = UiStyle::MARGIN; // between the card's edge and its content
    float margin = UiStyle::MARGIN;  // between the card and the safe area's edge

    // A block of the content: centred across its parent, `y` down from the top.
    static void Place(Node& node, float y, float width, float height);
    // The height a label takes at `width` (none while it is empty).
    static float TextHeight(const Text& label, float width);
    // The part of what text blocks ask for that they get when together they ask `asked` and
    // there is `room`: all of it, or the same share each (their labels shrink to fit).
    static float Share(float asked, float room) { return asked > room && asked > 0 ? room / asked : 1.0f; }

protected:
    void Arrange(Node& card) override;
};

} // namespace korvel
