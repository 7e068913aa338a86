#pragma once
// A component that draws a picture for its node. The tree walk calls Draw for every
// enabled drawable on an active node, so a new kind of picture needs no change in the
// walk: derive from Component and IDrawable and implement Draw.
//
//   class Star final : public Component, public IDrawable {
//       void Draw(const DrawContext& ctx) override {
//           ctx.renderer.DrawSvg("star", ctx.Place().rect, ctx.Tint(color), ctx.Place().turn);
//       }
//   };
//
// A node's drawables are drawn in their layer order (behind, picture, over), in the order
// they were added within a layer; a Text label is drawn after the picture layer; the
// children come after all of them.

#include "platform/DrawContext.h"
#include "platform/DrawKey.h"

namespace korvel {

enum class DrawLayer {
    Behind,  // under the node's picture (a soft shadow)
    Picture, // the picture itself
    Over,    // over the picture and its label, under the children
};

class IDrawable {
public:
    virtual ~IDrawable() = default;
    virtual void Draw(const DrawContext& ctx) = 0;
    virtual DrawLayer Layer() const { return DrawLayer::Picture; }
    // Adds everything the drawing depends on (placement, colours, shape, picture) to `key`,
    // drawing nothing. False for a picture that has no such key (one that changes by itself
    // or does work when drawn): its subtree is then drawn every frame.
    virtual bool AddDrawKey(const DrawContext& ctx, DrawKey& key) { return false; }
};

} // namespace korvel
