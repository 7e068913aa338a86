/*
 * Walks the node list with a cursor that never goes back, skipping dead entries and drawing at
 * most one node per call.
 */
#include "platform/PicturesAhead.h"

#include "platform/Renderer.h"
#include "platform/RendererTree.h"

namespace korvel {

PicturesAhead::PicturesAhead() = default;
PicturesAhead::~PicturesAhead() = default;

void PicturesAhead::Draw(const DrawContext& ctx) {
    while (!Done()) {
        Node* node = nodes[next++].Get();
        if (!node || node->IsDestroyed()) continue;
        // The tree is built for one renderer, so another renderer needs a new one.
        if (!tree || treeRenderer != &ctx.renderer) {
            tree = std::make_unique<RendererTree>(ctx.renderer);
            treeRenderer = &ctx.renderer;
        }
        ctx.renderer.PushClip({0, 0, 0, 0});
        tree->DrawNode(*node, 1, ctx.filter);
        ctx.renderer.PopClip();
        return;
    }
}

} // namespace korvel
