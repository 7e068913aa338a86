/*
 * Walks a list of nodes once, a few per frame, drawing each subtree under an empty clip so that
 * the renderer's caches fill while the frame stays untouched.
 */
#include "platform/PicturesAhead.h"

#include "platform/Engine.h"
#include "platform/Group.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"

namespace korvel {

PicturesAhead::PicturesAhead() = default;
PicturesAhead::~PicturesAhead() = default;

bool PicturesAhead::ShareLeft(std::chrono::steady_clock::time_point drawStart) const {
    if (frameShare.count() <= 0) return false;
    const Engine* engine = Engine::Current();
    const auto start = engine ? engine->FrameStart() : drawStart;
    return std::chrono::steady_clock::now() - start < frameShare;
}

void PicturesAhead::Draw(const DrawContext& ctx) {
    const auto drawStart = std::chrono::steady_clock::now();
    bool madeOne = false;
    while (!Done() && (!madeOne || ShareLeft(drawStart))) {
        Node* node = nodes[next++].Get();
        // A node that is gone is passed over without counting as the one made in this draw.
        if (!node || node->IsDestroyed()) continue;
        // The walk is bound to one renderer, so a draw with another renderer needs a new one.
        if (!tree || treeRenderer != &ctx.renderer) {
            tree = std::make_unique<RendererTree>(ctx.renderer);
            treeRenderer = &ctx.renderer;
        }
        // A node hidden by its own group (a card held back) is made as it will show.
        Group* own = node->Get<Group>();
        const float alpha = own ? own->alpha : 1;
        if (own) own->alpha = 1;
        ctx.renderer.PushClip({0, 0, 0, 0});
        tree->DrawNode(*node, 1, ctx.filter);
        ctx.renderer.PopClip();
        if (own) own->alpha = alpha;
        madeOne = true;
    }
}

} // namespace korvel
