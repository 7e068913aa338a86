#pragma once
// Keeps a node centred across its parent, as wide as the parent less `margin` on either
// side but never wider than `maxWidth`: a dialog's card on a narrow canvas, a column of
// buttons on a tablet's wide one. Runs in the layout pass, so it follows the parent.

#include "platform/Layout.h"

namespace korvel {

class WidthLimit final : public Layout {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<WidthLimit>(*this); }
    float maxWidth = 0;
    float margin = 0;

protected:
    void Arrange(Node& node) override;
};

} // namespace korvel
