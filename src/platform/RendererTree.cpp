#include "platform/RendererTree.h"

#include "platform/BlurredStill.h"
#include "platform/Clip.h"
#include "platform/DrawOnTop.h"
#include "platform/DrawScope.h"
#include "platform/Drawable.h"
#include "platform/Engine.h"
#include "platform/FontLibrary.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

void DrawLabel(const DrawContext& ctx, const Text& text) {
    TextStyle style = TextStyleOf(text);
    const DrawPlacement& place = ctx.Place();
    ctx.renderer.DrawText(text.text, style, place.rect, ctx.Tint(text.color), place.scaleY, place.turn);
}

} // namespace

RendererTree::Placement RendererTree::Place(const Node& node, float canvasHeight) {
    Rect r = node.WorldRect();
    Affine t = node.VisualTransform();
    Vec2 origin = t.Apply(r.Min());
    Vec2 alongX = t.Apply({r.Right(), r.Bottom()}) - origin;
    Vec2 alongY = t.Apply({r.Left(), r.Top()}) - origin;
    Vec2 centre = t.Apply(r.Center());
    Placement p;
    float w = alongX.Length(), h = alongY.Length();
    p.scaleX = r.width > 0 ? w / r.width : 1;
    p.scaleY = r.height > 0 ? h / r.height : 1;
    // The canvas is y-up; the drawing is y-down, where SDL turns clockwise.
    float cx = centre.x, cy = canvasHeight - centre.y;
    p.rect = {cx - w / 2, cy - h / 2, w, h};
    float ccw = std::atan2(alongX.y, alongX.x) * 180.0f / 3.14159265f;
    if (std::fabs(ccw) > 0.001f) p.turn = {-ccw, cx, cy};
    return p;
}

void RendererTree::DrawFrame(Node& root) {
    renderer.SetCanvasSize(root.sizeDelta); // the root is the canvas
    drawnBackdrop = nullptr;
    cover = FindCover(root);
    Node* covering = cover;
    coveredNodes = 0;
    // Under a cover the canvas colour would never show; drawn as layers, the first one drawn
    // clears the frame (a frame put back needs no clearing).
    const bool layered = renderer.KeepsFrames();
    const bool cleared =
        renderer.BeginFrame({background.r, background.g, background.b, 1}, {0, 0, 0, 1}, cover != nullptr || layered) ||
        cover != nullptr;
    if (!layered || !DrawLayers(root, cleared)) {
        if (layered && !cleared) renderer.Clear({background.r, background.g, background.b, 1});
        lastKeys.clear();
        DrawNode(root, 1);
    }
    cover = nullptr;
    if (!covering) {
        settledCover = nullptr;
    } else if (covering != settledCover) {
        PrepareUnderCover(root, *covering);
    } else if (coveredNodes != settledNodes) {
        settledCover = nullptr; // nodes came or went under it: look again next frame
    }
    if (Engine* engine = Engine::Current(); engine && covering) engine->ReportCover(settledCover == covering);
    renderer.EndFrame();
}

bool RendererTree::DrawLayers(Node& root, bool cleared) {
    if (!root.active || root.IsDestroyed()) return false;
    float alpha = 1;
    if (const auto* group = root.Get<Group>(); group && group->enabled) alpha = group->alpha;
    if (alpha <= 0) return false;
    for (const auto& c : root.Components()) {
        if (!c->enabled) continue;
        const Kinds& k = KindsOf(*c);
        if (k.drawable || k.scope) return false;
    }
    if (const auto* text = root.Get<Text>(); text && text->enabled) return false;
    if (const auto* clip = root.Get<Clip>(); clip && clip->enabled) return false;
    if (const auto* top = root.Get<DrawOnTop>(); top && top->enabled) return false;

    const size_t n = root.ChildCount();
    layerKeys.assign(n, 0);
    layerSeconds.assign(n, 0);
    const DrawColor clearColour{background.r, background.g, background.b, 1};
    auto clearOnce = [&] {
        if (!cleared) renderer.Clear(clearColour);
        cleared = true;
    };
    auto draw = [&](size_t i) {
        clearOnce();
        auto start = std::chrono::steady_clock::now();
        Walk(root.Child(i), alpha, {});
        layerSeconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    keyCover = cover;
    size_t keyCovered = 0; // nodes the keyed layers hold under the cover, as the walk counts them
    const size_t keptCount = kept.keys.size();
    bool matching = keptCount > 0 && keptCount <= n && kept.putBackRun < PUT_BACK_REFRESH;
    bool putBack = false;
    bool heldSoFar = true; // every layer so far keyed and the same as in the last frame
    double heldSeconds = 0;
    size_t drawn = 0; // layers [0, drawn) are on the frame
    for (size_t i = 0; i < n; ++i) {
        DrawKey key;
        key.Add(uint64_t{i + 1});
        key.Add(renderer.CanvasSize().x), key.Add(renderer.CanvasSize().y);
        key.Add(renderer.OutputWidth()), key.Add(renderer.OutputHeight());
        key.Add(renderer.Fonts().Generation()); // a face changed (a language's): texts look new
        const size_t coveredBefore = keyCoveredNodes;
        if (KeyOf(root.Child(i), alpha, {}, key)) layerKeys[i] = key.Value() | 1; // never 0
        if (i < keptCount) keyCovered += keyCoveredNodes - coveredBefore;
        const bool same = layerKeys[i] != 0 && i < lastKeys.size() && lastKeys[i] == layerKeys[i];
        if (matching && i < keptCount) {
            const bool holds = layerKeys[i] != 0 && layerKeys[i] == kept.keys[i];
            if (holds && i + 1 < keptCount) {
                heldSoFar = heldSoFar && same;
                continue;
            }
            if (holds && renderer.PutFrame(kept.pixels.get(), kept.count)) {
                putBack = true;
                cleared = true;
                drawn = keptCount;
                // As if they had been walked: a cover among them is passed, the nodes under it counted.
                if (!keyCover) cover = nullptr;
                coveredNodes += keyCovered;
                heldSoFar = heldSoFar && same;
                continue;
            }
            matching = false; // the layers held back are drawn after all
            for (size_t j = drawn; j < i; ++j)
                draw(j);
            drawn = i;
        }
        // The layers below one that changed, held for two frames and dearer to draw than a copy
        // of the frame: keep the frame as it is now.
        if (heldSoFar && !same && i > 0 && !putBack && heldSeconds > keepSeconds && !FrameLate()) {
            kept.keys.assign(layerKeys.begin(), layerKeys.begin() + static_cast<long>(i));
            if (!renderer.KeepFrame(kept.pixels, kept.count)) kept.keys.clear();
            kept.putBackRun = 0;
        }
        heldSoFar = heldSoFar && same;
        draw(i);
        heldSeconds += layerSeconds[i];
        drawn = i + 1;
    }
    // Layers kept but fewer now: drawn as they come.
    for (size_t j = drawn; j < n; ++j)
        draw(j);
    kept.putBackRun = putBack ? kept.putBackRun + 1 : 0;
    framesPutBack += putBack ? 1 : 0;
    lastKeys = layerKeys;
    DrawDeferred();
    return true;
}

bool RendererTree::FrameLate() const {
    const Engine* engine = Engine::Current();
    if (!engine) return false;
    // The first keep also makes the buffer (a page fault per 4 KB of a frame's pixels): it
    // waits for a nearly idle frame.
    const double late = kept.pixels ? keepLateSeconds : keepLateSeconds / 3;
    return std::chrono::steady_clock::now() - engine->FrameStart() > std::chrono::duration<double>(late);
}

bool RendererTree::KeyOf(Node& node, float parentAlpha, ColorFilter filter, DrawKey& key) {
    // The same visibility and order as the walk that draws.
    if (!node.active || node.IsDestroyed()) return true;
    float alpha = parentAlpha;
    if (const auto* group = node.Get<Group>(); group && group->enabled)
        alpha = (group->ignoreParentGroups ? 1.0f : alpha) * group->alpha;
    if (alpha <= 0) return true;
    if (const auto* top = node.Get<DrawOnTop>(); top && top->enabled) return false;
    if (&node == keyCover) keyCover = nullptr; // from here on everything shows
    const size_t firstScope = scopeStack.size();
    for (const auto& c : node.Components()) {
        if (!c->enabled || !KindsOf(*c).scope) continue;
        auto* scope = dynamic_cast<IDrawScope*>(c.get());
        if (!scope->OnlyFilters()) {
            scopeStack.resize(firstScope);
            return false;
        }
        scopeStack.push_back(scope);
    }
    const size_t endScope = scopeStack.size();
    DrawContext ctx(renderer, node, alpha, filter);
    for (size_t i = firstScope; i < endScope; ++i)
        scopeStack[i]->EnterNode(ctx);
    bool keyed = true;
    if (ctx.alpha > 0) {
        if (keyCover) ++keyCoveredNodes; // walked, not drawn: it lies under the cover
        for (const auto& c : node.Components()) {
            if (keyCover) break;
            if (!c->enabled || !KindsOf(*c).drawable) continue;
            if (!dynamic_cast<IDrawable*>(c.get())->AddDrawKey(ctx, key)) keyed = false;
        }
        if (const auto* text = node.Get<Text>(); keyed && !keyCover && text && text->enabled && !text->text.empty()) {
            TextStyle style = TextStyleOf(*text);
            key.Add(uint64_t{0x7E47});
            key.Add(text->text), key.Add(style.font), key.Add(style.size), key.Add(style.minSize);
            key.Add(static_cast<int>(style.alignH)), key.Add(static_cast<int>(style.alignV));
            key.Add(style.wrap), key.Add(style.bestFit), key.Add(style.lineSpacing), key.Add(style.richText);
            for (const std::string& f : style.fallbacks)
                key.Add(f);
            key.Add(ctx.Place()), key.Add(ctx.Tint(text->color));
        }
        if (const auto* clip = node.Get<Clip>(); keyed && clip && clip->enabled) {
            Rect area = Clip::Area(node);
            key.Add(uint64_t{0xC11B});
            key.Add(area.x), key.Add(area.y), key.Add(area.width), key.Add(area.height);
        }
        for (size_t i = firstScope; i < endScope; ++i)
            scopeStack[i]->EnterChildren(ctx);
        key.Add(uint64_t{0xD0});
        for (size_t i = 0; keyed && i < node.ChildCount(); ++i)
            keyed = KeyOf(node.Child(i), ctx.alpha, ctx.filter, key);
        key.Add(uint64_t{0xD1});
        for (size_t i = endScope; i-- > firstScope;)
            scopeStack[i]->ExitChildren(ctx);
    }
    for (size_t i = endScope; i-- > firstScope;)
        scopeStack[i]->ExitNode(ctx);
    scopeStack.resize(firstScope);
    return keyed;
}

void RendererTree::PrepareUnderCover(Node& root, Node& covering) {
    // What the frame showed is drawn: the nodes under the cover are walked again, up to the
    // cover, their pictures drawn under an empty clip, while the frame's share lasts.
    const uint64_t madeBefore = renderer.TexturesMade();
    prepareStart = std::chrono::steady_clock::now();
    prepareCut = false;
    preparing = true;
    reachedCover = false;
    cover = &covering;
    renderer.PushClip({0, 0, 0, 0});
    Walk(root, 1, {});
    renderer.PopClip();
    onTop.clear(); // drawn above everything in the frame itself
    cover = nullptr;
    preparing = false;
    // A whole walk under the cover that made nothing new: all is ready under it.
    bool settled = !prepareCut && renderer.TexturesMade() == madeBefore;
    settledCover = settled ? &covering : nullptr;
    settledNodes = coveredNodes;
}

bool RendererTree::ShareLeft() {
    if (prepareCut) return false;
    // A share of the frame, so a covered frame stays far inside its budget: up to 2 ms of the
    // whole frame's work, or 1.5 ms of the drawing outside a running engine.
    const Engine* engine = Engine::Current();
    const auto deadline = engine ? engine->FrameStart() + std::chrono::microseconds(2000)
                                 : prepareStart + std::chrono::microseconds(1500);
    if (std::chrono::steady_clock::now() > deadline) prepareCut = true;
    return !prepareCut;
}

Node* RendererTree::FindCover(Node& root) {
    Node* found = nullptr;
    stillPending = false;
    FindCoverIn(root, 1, found);
    return found;
}

void RendererTree::FindCoverIn(Node& node, float parentAlpha, Node*& found) {
    // The same visibility as the walk below; whatever a scope or a clip does to its
    // subtree, or drawing on top, is not looked into.
    if (!node.active || node.IsDestroyed()) return;
    float alpha = parentAlpha;
    if (const auto* group = node.Get<Group>(); group && group->enabled)
        alpha = (group->ignoreParentGroups ? 1.0f : alpha) * group->alpha;
    if (alpha <= 0) return;
    if (const auto* top = node.Get<DrawOnTop>(); top && top->enabled) return;
    if (const auto* clip = node.Get<Clip>(); clip && clip->enabled) return;
    for (const auto& c : node.Components())
        if (c->enabled && KindsOf(*c).scope) return;
    if (const auto* still = node.Get<BlurredStill>(); still && still->enabled && still->IsCapturePending()) {
        // A still to be taken this frame must be reached and read what is under it: nothing
        // covers it, nor anything before it.
        found = nullptr;
        stillPending = true;
    }
    if (!stillPending && Covers(node, alpha)) found = &node;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        FindCoverIn(node.Child(i), alpha, found);
}

bool RendererTree::Covers(const Node& node, float alpha) const {
    const auto* image = node.Get<Image>();
    if (!image || !image->enabled) return false;
    // Opaque through the groups: its alpha comes to 255 of 255.
    if (image->color.a * alpha * 255 < 254.5f) return false;
    bool opaque = image->shape == ImageShape::Solid;
    // A still is made opaque; it is drawn stretched over the node. One still to be taken
    // reads what is under it: that must be drawn.
    if (const auto* still = node.Get<BlurredStill>(); still && still->enabled)
        opaque = image->shape == ImageShape::Texture && still->HasStill() && !still->IsCapturePending() &&
                 !image->preserveAspect;
    if (!opaque) return false;
    // Unturned, and over every output pixel in whole pixels as a fill or copy takes them.
    Placement p = Place(node, renderer.CanvasSize().y);
    if (p.turn.degrees != 0) return false;
    DrawRect out = renderer.CanvasToOutput(p.rect);
    int x = static_cast<int>(out.x), y = static_cast<int>(out.y);
    return x <= 0 && y <= 0 && x + static_cast<int>(out.w) >= renderer.OutputWidth() &&
           y + static_cast<int>(out.h) >= renderer.OutputHeight();
}

void RendererTree::DrawNode(Node& node, float parentAlpha, ColorFilter filter) {
    Walk(node, parentAlpha, filter);
    DrawDeferred();
}

const RendererTree::Kinds& RendererTree::KindsOf(const Component& component) {
    // A dynamic cast per component per frame is what this saves: most components (groups,
    // buttons, layouts) neither draw nor wrap, and their type answers that once.
    auto [it, added] = kinds.try_emplace(std::type_index(typeid(component)));
    if (added) {
        it->second.drawable = dynamic_cast<const IDrawable*>(&component) != nullptr;
        it->second.scope = dynamic_cast<const IDrawScope*>(&component) != nullptr;
    }
    return it->second;
}

void RendererTree::Walk(Node& node, float parentAlpha, ColorFilter filter) {
    if (!node.active || node.IsDestroyed()) return;
    if (preparing && (reachedCover || &node == cover || !ShareLeft())) {
        reachedCover = reachedCover || &node == cover; // what follows was drawn in the frame
        return;
    }
    float alpha = parentAlpha;
    if (const auto* group = node.Get<Group>(); group && group->enabled)
        alpha = (group->ignoreParentGroups ? 1.0f : alpha) * group->alpha;
    if (alpha <= 0) return; // nothing below a fully faded group shows
    if (!drawingOnTop) {
        if (const auto* top = node.Get<DrawOnTop>(); top && top->enabled) {
            onTop.push_back({&node, parentAlpha, filter, top->order});
            return;
        }
    }

    // The node's drawables and scopes go on shared stacks (no allocation per node per
    // frame); its children push theirs above and pop them before this node reads on.
    const size_t firstDrawable = drawableStack.size(), firstScope = scopeStack.size();
    for (const auto& c : node.Components()) {
        if (!c->enabled) continue;
        const Kinds& k = KindsOf(*c);
        if (k.drawable) drawableStack.push_back(dynamic_cast<IDrawable*>(c.get()));
        if (k.scope) scopeStack.push_back(dynamic_cast<IDrawScope*>(c.get()));
    }
    const size_t endScope = scopeStack.size();
    auto scope = [&](size_t i) { return scopeStack[i]; };

    if (&node == cover) cover = nullptr; // from here on everything shows
    DrawContext ctx(renderer, node, alpha, filter);
    for (size_t i = firstScope; i < endScope; ++i)
        scope(i)->EnterNode(ctx);
    if (ctx.alpha > 0) {
        if (cover && !preparing)
            ++coveredNodes;
        else if (&node == drawnBackdrop)
            drawnBackdrop = nullptr; // drawn already, in one pass with the still under it
        else if (!DrawStillUnderBackdrop(ctx, firstDrawable))
            DrawPictures(ctx, firstDrawable);
        drawableStack.resize(firstDrawable);

        const auto* clip = node.Get<Clip>();
        bool clips = clip && clip->enabled;
        if (clips) {
            // The same area hit testing keeps the children's taps in, on the y-down drawing.
            Rect area = Clip::Area(node);
            renderer.PushClip({area.x, renderer.CanvasSize().y - area.Top(), area.width, area.height});
        }
        for (size_t i = firstScope; i < endScope; ++i)
            scope(i)->EnterChildren(ctx);
        // Children may be added while drawing (never by drawing itself), so walk by index.
        for (size_t i = 0; i < node.ChildCount(); ++i)
            Walk(node.Child(i), ctx.alpha, ctx.filter);
        for (size_t i = endScope; i-- > firstScope;)
            scope(i)->ExitChildren(ctx);
        if (clips) renderer.PopClip();
    }
    drawableStack.resize(firstDrawable);
    for (size_t i = endScope; i-- > firstScope;)
        scope(i)->ExitNode(ctx);
    scopeStack.resize(firstScope);
}

bool RendererTree::DrawStillUnderBackdrop(DrawContext& ctx, size_t first) {
    Node& node = ctx.node;
    const auto* still = node.Get<BlurredStill>();
    const auto* image = node.Get<Image>();
    // A still made whole, stretched over its node, drawing nothing else, with no scope, clip,
    // group or child of its own that would come between it and the backdrop.
    if (preparing || drawingOnTop || !still || !still->enabled || !image || !image->enabled ||
        image->shape != ImageShape::Texture || image->preserveAspect || still->IsMaking() || !still->HasStill())
        return false;
    if (drawableStack.size() - first != 2 || !scopeStack.empty() || !renderer.KeepsFrames()) return false;
    if (const auto* group = node.Get<Group>(); group && group->enabled) return false;
    if (const auto* text = node.Get<Text>(); text && text->enabled) return false;
    if (const auto* clip = node.Get<Clip>(); clip && clip->enabled) return false;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (node.Child(i).active) return false;
    // The next sibling: a plain solid picture and nothing else.
    Node* parent = node.Parent();
    if (!parent) return false;
    Node* next = nullptr;
    for (size_t i = 0; i + 1 < parent->ChildCount(); ++i)
        if (&parent->Child(i) == &node) next = &parent->Child(i + 1);
    if (!next || !next->active || next->IsDestroyed()) return false;
    const auto* fill = next->Get<Image>();
    if (!fill || !fill->enabled || fill->shape != ImageShape::Solid) return false;
    for (const auto& c : next->Components()) {
        if (!c->enabled) continue;
        const Kinds& k = KindsOf(*c);
        if (k.scope || (k.drawable && c.get() != static_cast<const Component*>(fill))) return false;
    }
    if (const auto* group = next->Get<Group>(); group && group->enabled) return false;
    if (const auto* text = next->Get<Text>(); text && text->enabled) return false;
    if (const auto* clip = next->Get<Clip>(); clip && clip->enabled) return false;
    if (const auto* top = next->Get<DrawOnTop>(); top && top->enabled) return false;
    for (size_t i = 0; i < next->ChildCount(); ++i)
        if (next->Child(i).active) return false;
    DrawContext nextCtx(renderer, *next, ctx.alpha, ctx.filter);
    const DrawPlacement& place = ctx.Place();
    const DrawPlacement& nextPlace = nextCtx.Place();
    if (place.turn.degrees != 0 || nextPlace.turn.degrees != 0) return false;
    if (!renderer.DrawTextureUnderFill(image->texture, place.rect, ctx.Tint(image->color), nextPlace.rect,
                                       nextCtx.Tint(fill->color)))
        return false;
    drawnBackdrop = next;
    ++stillsWithBackdrop;
    return true;
}

void RendererTree::DrawPictures(DrawContext& ctx, size_t first) {
    const size_t end = drawableStack.size();
    for (DrawLayer layer : {DrawLayer::Behind, DrawLayer::Picture})
        for (size_t i = first; i < end; ++i)
            if (drawableStack[i]->Layer() == layer) drawableStack[i]->Draw(ctx);
    if (const auto* text = ctx.node.Get<Text>(); text && text->enabled && !text->text.empty())
        DrawLabel(ctx, *text);
    for (size_t i = first; i < end; ++i)
        if (drawableStack[i]->Layer() == DrawLayer::Over) drawableStack[i]->Draw(ctx);
}

void RendererTree::DrawDeferred() {
    if (drawingOnTop || onTop.empty()) return;
    cover = nullptr; // above everything, the cover included
    drawingOnTop = true;
    std::vector<Deferred> pending;
    pending.swap(onTop);
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Deferred& a, const Deferred& b) { return a.order < b.order; });
    // Drawn once the tree's clips are all popped: above everything is above viewports too.
    for (const Deferred& d : pending)
        Walk(*d.node, d.alpha, d.filter);
    drawingOnTop = false;
}

} // namespace korvel
