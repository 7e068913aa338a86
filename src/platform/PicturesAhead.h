#pragma once
// Makes the pictures of nodes that are not shown yet (their strings, shapes and sprites)
// ahead of the frame that first shows them: each frame it is drawn, it draws the next listed
// nodes' subtrees under an empty clip, which rasterises and caches what is in them and puts
// no pixel on the frame. A dialog that fades its content in after a delay lists the content's
// parts here, so the frame that shows them copies pictures that are ready instead of making
// them all at once.

#include <chrono>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Drawable.h"
#include "platform/Node.h"

namespace korvel {

class Renderer;
class RendererTree;

class PicturesAhead final : public Component, public IDrawable {
public:
    PicturesAhead();
    ~PicturesAhead() override;

    // Made in this order (a node with its subtree). The walk starts at the node: a
    // transparent group or a hidden node above it does not stop it, nor does the node's own
    // group (it is made as it will show); a transparent group below it does, so list the
    // parts under such a group as well.
    std::vector<NodeRef> nodes;
    // How far into its frame's work (the running engine's frame, else this draw) a draw goes
    // on to the next listed node; at least one node is made in every draw. Zero: one a draw.
    std::chrono::microseconds frameShare{0};

    bool Done() const { return next >= nodes.size(); }
    void Draw(const DrawContext& ctx) override;

private:
    bool ShareLeft(std::chrono::steady_clock::time_point drawStart) const;

    size_t next = 0;
    std::unique_ptr<RendererTree> tree; // a walk of its own: the frame's walk is under way
    Renderer* treeRenderer = nullptr;
};

} // namespace korvel
