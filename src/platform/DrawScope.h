#pragma once
// A component that changes how a node's subtree is drawn instead of drawing a picture:
// a grey-out changes the colour filter, a viewport mask pushes a clip (Renderer::PushClip,
// the one clip stack every clip shares). The tree walk calls the hooks in pairs:
//   EnterNode → the node's pictures → EnterChildren → children → ExitChildren → ExitNode.
// A hook may change ctx.alpha and ctx.filter; the walk restores both after ExitNode.

#include "platform/DrawContext.h"

namespace korvel {

class IDrawScope {
public:
    virtual ~IDrawScope() = default;
    virtual void EnterNode(DrawContext& ctx) {}
    virtual void EnterChildren(DrawContext& ctx) {}
    virtual void ExitChildren(DrawContext& ctx) {}
    virtual void ExitNode(DrawContext& ctx) {}
    // The hooks only change ctx.filter and ctx.alpha (no clip, no drawing, no other work), so
    // the walk that keys a subtree may run them too.
    virtual bool OnlyFilters() const { return false; }
};

} // namespace korvel
