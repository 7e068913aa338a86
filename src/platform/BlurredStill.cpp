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
// Of the rows stretched back over the screen, the share made in one draw while faint: a fresh
// screen-sized buffer costs a page fault per 4 KB in the draw that first writes it.
constexpr float STRETCH_SHARE = 1.0f / 3;
} // namespace

void BlurredStill::Capture() {
    GetNode().GetOrAdd<Image>();
    pending = true;
    Forget();
}

void BlurredStill::Release() {
    pending = false;
    Forget();
    if (auto* image = GetNode().Get<Image>()) image->texture.Release();
}

void BlurredStill::Forget() {
    step = Step::None;
    shrunk.pixels.clear();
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

void BlurredStill::Blur(Shrunk& shrunk, const BlurSettings& settings) {
    std::vector<uint32_t>& small = shrunk.pixels;
    BoxBlur::Blur(small, shrunk.width, shrunk.height, settings.radius, settings.passes);
    // The frame under a dialog is opaque, and so is its still: the blur's rounding must not
    // leave it a shade see-through.
    for (uint32_t& p : small)
        p |= 0xFF000000u;
}

TextureHandle BlurredStill::Upload(Renderer& renderer, const Shrunk& shrunk) {
    // Stretched back over the screen, smoothly, so the shrunk pixels do not show; on the
    // software surface once, at its first draw, instead of in every frame that shows it.
    return renderer.CreateStretchedTexture(shrunk.width, shrunk.height, shrunk.pixels.data(), shrunk.outWidth,
                                           shrunk.outHeight);
}

TextureHandle BlurredStill::Finish(Renderer& renderer, Shrunk& shrunk, const BlurSettings& settings) {
    Blur(shrunk, settings);
    return Upload(renderer, shrunk);
}

TextureHandle BlurredStill::MakeStill(Renderer& renderer, const DrawRect& outputRect,
                                      const BlurSettings& settings) {
    Shrunk shrunk;
    if (!Shrink(renderer, outputRect, settings, shrunk)) return {};
    return Finish(renderer, shrunk, settings);
}

bool BlurredStill::DoStep(Renderer& renderer, bool faint) {
    auto* image = GetNode().Get<Image>();
    if (!image) {
        Forget();
        return false;
    }
    switch (step) {
    case Step::None:
        return false;
    case Step::Blur:
        Blur(shrunk, settings);
        step = Step::Upload;
        // Faint, the upload and the first share of the stretch join the blur: a small picture's.
        return faint ? DoStep(renderer, faint) : true;
    case Step::Upload:
        image->SetTexture(Upload(renderer, shrunk));
        shrunk.pixels.clear();
        step = Step::Stretch;
        if (faint && !renderer.MakeReady(image->texture, STRETCH_SHARE)) return true;
        step = Step::None; // stretched at its first draw, or made whole already
        return true;
    case Step::Stretch:
        // Faint, the next share of its rows; else the rest at once (or at its first draw, should
        // the stretch fail here: it says so there).
        if (faint && !renderer.MakeReady(image->texture, STRETCH_SHARE)) return true;
        if (!faint) renderer.MakeReady(image->texture);
        step = Step::None;
        return true;
    }
    return false;
}

void BlurredStill::Draw(const DrawContext& ctx) {
    auto* image = GetNode().Get<Image>();
    if (!image) {
        pending = false;
        Forget();
        return;
    }
    // A still that shows faintly in this frame, or not at all, is finished a step a draw; one
    // that shows plainly is finished now.
    const bool faint = image->color.a < FAINT;
    if (pending) {
        pending = false;
        DrawRect out = ctx.renderer.CanvasToOutput(ctx.Place().rect);
        if (!Shrink(ctx.renderer, out, settings, shrunk)) return;
        step = Step::Blur;
        if (faint) return;
    }
    if (faint) {
        DoStep(ctx.renderer, true);
        return;
    }
    while (DoStep(ctx.renderer, false)) {
    }
}

} // namespace korvel
