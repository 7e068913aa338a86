#include "platform/BlurredStill.h"

#include "platform/BoxBlur.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Renderer.h"

#include <vector>

namespace korvel {

namespace {
// Below this opacity a still's first frame may show nothing of it.
constexpr float FAINT = 0.25f;
} // namespace

void BlurredStill::Capture() {
    GetNode().GetOrAdd<Image>();
    pending = true;
    shrunkReady = false;
}

void BlurredStill::Release() {
    pending = false;
    shrunkReady = false;
    shrunk.pixels.clear();
    if (auto* image = GetNode().Get<Image>()) image->texture.Release();
}

bool BlurredStill::HasStill() const {
    const auto* image = GetNode().Get<Image>();
    return image && image->texture.Valid();
}

bool BlurredStill::Shrink(Renderer& renderer, const DrawRect& outputRect, const BlurSettings& settings,
                          Shrunk& shrunk) {
    std::vector<uint32_t> frame;
    int w = 0, h = 0;
    const uint32_t* pixels = renderer.FramePixels(outputRect, w, h);
    if (!pixels) {
        if (!renderer.ReadPixels(outputRect, frame, w, h)) return false;
        pixels = frame.data();
    }
    BoxBlur::Downsample(pixels, w, h, settings.downsample, shrunk.pixels, shrunk.width, shrunk.height);
    shrunk.outWidth = w;
    shrunk.outHeight = h;
    return true;
}

TextureHandle BlurredStill::Finish(Renderer& renderer, Shrunk& shrunk, const BlurSettings& settings) {
    std::vector<uint32_t>& small = shrunk.pixels;
    BoxBlur::Blur(small, shrunk.width, shrunk.height, settings.radius, settings.passes);
    // The frame under a dialog is opaque, and so is its still: the blur's rounding must not
    // leave it a shade see-through.
    for (uint32_t& p : small)
        p |= 0xFF000000u;
    // Stretched back over the screen, smoothly, so the shrunk pixels do not show; on the
    // software surface once, at its first draw, instead of in every frame that shows it.
    return renderer.CreateStretchedTexture(shrunk.width, shrunk.height, small.data(), shrunk.outWidth,
                                           shrunk.outHeight);
}

TextureHandle BlurredStill::MakeStill(Renderer& renderer, const DrawRect& outputRect,
                                      const BlurSettings& settings) {
    Shrunk shrunk;
    if (!Shrink(renderer, outputRect, settings, shrunk)) return {};
    return Finish(renderer, shrunk, settings);
}

void BlurredStill::Draw(const DrawContext& ctx) {
    auto* image = GetNode().Get<Image>();
    if (shrunkReady) {
        shrunkReady = false;
        if (image) image->SetTexture(Finish(ctx.renderer, shrunk, settings));
        shrunk.pixels.clear();
        return;
    }
    if (!pending) return;
    pending = false;
    if (!image) return;
    DrawRect out = ctx.renderer.CanvasToOutput(ctx.Place().rect);
    if (!Shrink(ctx.renderer, out, settings, shrunk)) return;
    // A still that would show faintly in this frame (an opening fades it in from nothing)
    // is finished in the next one; one that would show plainly is finished now.
    if (image->color.a < FAINT) {
        shrunkReady = true;
        return;
    }
    image->SetTexture(Finish(ctx.renderer, shrunk, settings));
    shrunk.pixels.clear();
}

} // namespace korvel
