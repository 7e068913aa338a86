#pragma once
// Taps on the links of a rich label ("<link="ID">…</link>"): a tap that lands on a link's
// words raises onLinkClick with its identifier; a tap beside every link raises nothing.
// Attach it to the node of the Text; it brings the pointer handler that receives the taps.

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Geometry.h"

namespace korvel {

class TextLinks final : public Component {
public:
    Event<const std::string&> onLinkClick;

    // The link under a canvas point, or empty (also when the node has no rich label).
    std::string LinkAt(Vec2 canvasPoint) const;

    void OnAttach() override;
};

} // namespace korvel
