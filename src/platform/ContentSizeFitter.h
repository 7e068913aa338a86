#pragma once
// Sizes its node to its content along the chosen axes: the preferred or the minimum size
// of LayoutSize (a layout group's children, a label's text). Scroll content and cards
// whose height follows their text use it. It runs in the layout pass before the node's own
// layout group, so the children are placed in the fitted rect; a layout group above it
// sees the fitted size as well.

#include "platform/Layout.h"

namespace korvel {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Layout {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Whether the fitter sets the node's size along that axis.
    bool Fits(bool width) const {
        return enabled && (width ? horizontalFit : verticalFit) != FitMode::Unconstrained;
    }
    // The size the node gets (its current size along the axes left alone).
    Vec2 FittedSize() const;

protected:
    void Arrange(Node& holder) override;
};

} // namespace korvel
