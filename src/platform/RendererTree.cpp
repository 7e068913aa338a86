#include "platform/RendererTree.h"

#include "platform/Clip.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"

#include <cmath>

namespace korvel {

namespace {

DrawColor ToDraw(const Color& c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

ShapeKind ToKind(ImageShape shape) {
    switch (shape) {
    case ImageShape::RoundedRect:
        return ShapeKind::RoundedRect;
    case ImageShape::Circle:
        return ShapeKind::Circle;
    case ImageShape::Ring:
        return ShapeKind::Ring;
    case ImageShape::Solid:
    case ImageShape::Sprite:
        break;
    }
    return ShapeKind::Solid;
}

} // namespace

RendererTree::Placement RendererTree::Place(const Node& node) {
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
    float cx = centre.x, cy = Renderer::CANVAS_HEIGHT - centre.y;
    p.rect = {cx - w / 2, cy - h / 2, w, h};
    float ccw = std::atan2(alongX.y, alongX.x) * 180.0f / 3.14159265f;
    if (std::fabs(ccw) > 0.001f) p.turn = {-ccw, cx, cy};
    return p;
}

void RendererTree::DrawFrame(Node& root) {
    renderer.BeginFrame({background.r, background.g, background.b, 1});
    DrawNode(root, 1);
    renderer.EndFrame();
}

void RendererTree::DrawNode(Node& node, float parentAlpha) {
    if (!node.active || node.IsDestroyed()) return;
    float alpha = parentAlpha;
    if (const auto* group = node.Get<Group>(); group && group->enabled)
        alpha = (group->ignoreParentGroups ? 1.0f : alpha) * group->alpha;
    if (alpha <= 0) return; // nothing below a fully faded group shows

    const auto* image = node.Get<Image>();
    const auto* text = node.Get<Text>();
    const auto* clip = node.Get<Clip>();
    bool clips = clip && clip->enabled;
    Placement place;
    if ((image && image->enabled) || (text && text->enabled && !text->text.empty())) place = Place(node);

    if (image && image->enabled) {
        DrawColor color = ToDraw(image->color, alpha);
        if (image->shape == ImageShape::Sprite) {
            if (!image->sprite.empty())
                renderer.DrawSvg(image->sprite, place.rect, color, place.turn, image->preserveAspect);
        } else {
            ShapeStyle shape;
            shape.kind = ToKind(image->shape);
            float scale = std::min(place.scaleX, place.scaleY);
            shape.radius = image->cornerRadius * scale;
            shape.thickness = image->ringThickness * scale;
            shape.fillAmount = image->fillAmount;
            shape.clockwise = image->fillClockwise;
            renderer.DrawShape(shape, place.rect, color, place.turn);
        }
    }
    if (text && text->enabled && !text->text.empty()) {
        TextStyle style = TextStyleOf(*text);
        renderer.DrawText(text->text, style, place.rect, ToDraw(text->color, alpha), place.scaleY,
                          place.turn);
    }

    if (clips) {
        // The same area hit testing keeps the children's taps in, on the y-down drawing.
        Rect area = Clip::Area(node);
        DrawRect box{area.x, Renderer::CANVAS_HEIGHT - area.Top(), area.width, area.height};
        renderer.PushClip(box);
    }
    // Children may be added while drawing (never by drawing itself), so walk by index.
    for (size_t i = 0; i < node.ChildCount(); ++i)
        DrawNode(node.Child(i), alpha);
    if (clips) renderer.PopClip();
}

} // namespace korvel
