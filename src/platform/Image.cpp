/*
 * Draws an image by its shape: sprites and textures go to their own renderer calls, and the
 * remaining shapes become a ShapeStyle. AddDrawKey follows the same split, so a field newly used
 * in Draw needs a matching entry there.
 */
#include "platform/Image.h"

#include "platform/Renderer.h"
#include "platform/TurnedSprite.h"

#include <algorithm>

namespace korvel {

// The texture handle is left out and starts empty, so a Texture shape falls back to Solid. Fields
// are listed by hand: a new one missing here would silently revert to its default in every Clone.
Image::Image(const Image& other)
    : Component(other), shape(other.shape == ImageShape::Texture ? ImageShape::Solid : other.shape),
      color(other.color), cornerRadius(other.cornerRadius), ringThickness(other.ringThickness),
      fillAmount(other.fillAmount), fillClockwise(other.fillClockwise), sprite(other.sprite),
      preserveAspect(other.preserveAspect), raycastTarget(other.raycastTarget), fixedTurn(other.fixedTurn) {}

namespace {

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
    case ImageShape::Texture:
        break;
    }
    // Draw returns earlier for Sprite and Texture, so in practice only Solid gets here.
    return ShapeKind::Solid;
}

} // namespace

void Image::SetTexture(TextureHandle made) {
    texture = std::move(made);
    shape = ImageShape::Texture;
}

void Image::Draw(const DrawContext& ctx) {
    const DrawPlacement& place = ctx.Place();
    DrawColor tint = ctx.Tint(color);
    switch (shape) {
    case ImageShape::Sprite: {
        if (sprite.empty()) return;
        // Under a grey-out a many-coloured picture is drawn from its grey copy: a tint
        // alone could only dim its colours.
        const bool grey = ctx.filter.desaturate >= 0.5f;
        // The turned copy is tried only without grey, as this call has no grey argument. When it
        // returns false, the ordinary sprite drawing below takes over.
        if (fixedTurn && !grey &&
            TurnedSprite::Draw(ctx.renderer, sprite, place.rect, tint, place.turn, preserveAspect))
            return;
        ctx.renderer.DrawSvg(sprite, place.rect, tint, place.turn, preserveAspect, grey);
        return;
    }
    case ImageShape::Texture:
        ctx.renderer.DrawTexture(texture, place.rect, tint, place.turn, preserveAspect);
        return;
    default:
        break;
    }
    ShapeStyle style;
    style.kind = ToKind(shape);
    // One scale serves both lengths, so a ring keeps an even thickness under uneven scaling:
    // thickness 8 at scales 1 and 2 stays 8.
    float scale = std::min(place.scaleX, place.scaleY);
    style.radius = cornerRadius * scale;
    style.thickness = ringThickness * scale;
    style.fillAmount = fillAmount;
    style.clockwise = fillClockwise;
    ctx.renderer.DrawShape(style, place.rect, tint, place.turn);
}

} // namespace korvel

namespace korvel {

bool Image::AddDrawKey(const DrawContext& ctx, DrawKey& key) {
    key.Add(uint64_t{0x1A6E});
    key.Add(ctx.Place());
    key.Add(ctx.Tint(color));
    key.Add(static_cast<int>(shape));
    // Sprites and textures add only the fields their drawing reads; changing cornerRadius on a
    // sprite leaves its key as it was.
    switch (shape) {
    case ImageShape::Sprite:
        key.Add(sprite), key.Add(preserveAspect), key.Add(fixedTurn);
        break;
    case ImageShape::Texture:
        // A run-time texture never changes its pixels: its serial names them.
        key.Add(texture.Serial()), key.Add(preserveAspect);
        break;
    default:
        key.Add(cornerRadius), key.Add(ringThickness), key.Add(fillAmount), key.Add(fillClockwise);
        break;
    }
    return true;
}

} // namespace korvel
