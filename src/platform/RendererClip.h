#pragma once
// Marks a node whose children are drawn only inside its rect (a scroll view's viewport).
// The node's own picture is not clipped; nested clips intersect.

#include "platform/Component.h"

namespace korvel {

class RendererClip : public Component {};

} // namespace korvel
