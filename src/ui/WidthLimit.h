#pragma once
// Keeps a node centred across its parent, as wide as the parent less `margin` on either
// side, at most `share` of the parent's width and never wider than `maxWidth`: a dialog's
// card on any canvas, a column of buttons on a tablet's wide one. Runs in the layout pass,
// so it follows the parent.

#include "platform/Layout.h"

namespace korvel {

class WidthLimit final : public Layout {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<WidthLimit>(*this); }
    float maxWidth = 0;
    float margin = 0;
    float share = 1;

    // The width in a parent `parentWidth` wide.
    float Width(float parentWidth) const;
    // Makes this the limit of a dialog card: `widest` at most, the share of the canvas the
    // visual language gives a card, and the page margins always.
    void MakeDialogCard(float widest);
    // The width that rule gives a card on a canvas `canvasWidth` wide, for a dialog that
    // sizes its content before the layout pass has run.
    static float DialogCardWidth(float canvasWidth, float widest);

protected:
    void Arrange(Node& node) override;
};

} // namespace korvel
