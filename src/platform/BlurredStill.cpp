#include "platform/BlurredStill.h"

#include "platform/BoxBlur.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Renderer.h"

#include <vector>

namespace korvel {

void BlurredStill::Capture() {
    GetNode().GetOrAdd<Image>();
    pending = true;
}

void BlurredStill::Release() {
    pending = false;
    if (auto* image = GetNode().Get<Image>()) image->texture.Release();
}

bool BlurredStill::HasStill() const {
    const auto* image = GetNode().Get<Image>();
    return image && image->texture.Valid();
}

TextureHandle BlurredStill::MakeStill(Renderer& renderer, const DrawRect& outputRect,
                                      const BlurSettings& settings) {
    std::vector<uint32_t> frame, small;
    int w = 0, h = 0, sw = 0, sh = 0;
    const uint32_t* pixels = renderer.FramePixels(outputRect, w, h);
    if (!pixels) {
        if (!renderer.ReadPixels(outputRect, frame, w, h)) return {};
        pixels = frame.data();
    }
    BoxBlur::Downsample(pixels, w, h, settings.downsample, small, sw, sh);
    BoxBlur::Blur(small, sw, sh, settings.radius, settings.passes);
    // The frame under a dialog is opaque, and so is its still: the blur's rounding must not
    // leave it a shade see-through.
    for (uint32_t& p : small)
        p |= 0xFF000000u;
    // Stretched back over the screen, smoothly, so the shrunk pixels do not show; on the
    // software surface once, here, instead of in every frame that shows it.
    return renderer.CreateStretchedTexture(sw, sh, small.data(), w, h);
}

void BlurredStill::Draw(const DrawContext& ctx) {
    if (!pending) return;
    pending = false;
    auto* image = GetNode().Get<Image>();
    if (!image) return;
    DrawRect out = ctx.renderer.CanvasToOutput(ctx.Place().rect);
    image->SetTexture(MakeStill(ctx.renderer, out, settings));
}

} // namespace korvel
