#pragma once
// A drawn picture: a solid or rounded rect, a circle or ring with a radial fill, an SVG
// sprite, or a texture made at run time (a captured still), tinted by `color`.

#include <string>

#include "platform/Component.h"
#include "platform/Drawable.h"
#include "platform/Geometry.h"
#include "platform/RaycastTarget.h"
#include "platform/TextureHandle.h"

namespace korvel {

enum class ImageShape {
    Solid,       // a filled rectangle
    RoundedRect, // cornerRadius in reference pixels
    Circle,      // an ellipse filling the rect; fillAmount cuts a radial pie
    Ring,        // a circle outline ringThickness wide; fillAmount cuts a radial arc
    Sprite,      // an SVG picture (sprite is its path below assets/), tinted by color
    Texture,     // `texture`, stretched over the rect (or fitted, with preserveAspect)
};

class Image final : public Component, public IDrawable, public IRaycastTarget {
public:
    Image() = default;
    // A copy takes every setting but a run-time texture, which stays with its own image
    // (the copy shows a plain fill until it is given one).
    Image(const Image& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

    ImageShape shape = ImageShape::Solid;
    Color color = Color::White(); // fill colour, or tint of a sprite or texture
    float cornerRadius = 0;
    float ringThickness = 8;
    float fillAmount = 1;        // 0 … 1 for Circle and Ring
    bool fillClockwise = true;   // radial fill starts at the top
    std::string sprite;          // e.g. "art/medal.svg"
    bool preserveAspect = false; // sprites and textures keep their aspect inside the rect
    bool raycastTarget = true;   // hit by pointers
    TextureHandle texture;       // owned: freed with the image
    // The sprite's turn stays (a tilt, not a spin): it is turned once and copied as it is
    // on every frame, instead of being turned again each frame.
    bool fixedTurn = false;

    // Shows a run-time texture (shape becomes Texture); the previous one is freed.
    void SetTexture(TextureHandle made);

    void Draw(const DrawContext& ctx) override;
    bool AddDrawKey(const DrawContext& ctx, DrawKey& key) override;
    bool IsRaycastTarget() const override { return enabled && raycastTarget; }
};

} // namespace korvel
