#include "platform/BlurredStill.h"

#include "platform/BoxBlur.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Renderer.h"

#include <SDL2/SDL.h>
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
    if (!renderer.ReadPixels(outputRect, frame, w, h)) return {};
    BoxBlur::Downsample(frame.data(), w, h, settings.downsample, small, sw, sh);
    BoxBlur::Blur(small, sw, sh, settings.radius, settings.passes);
    TextureHandle still = renderer.CreateTexture(sw, sh, small.data());
    // Stretched back over the screen, a smooth scale keeps the shrunk pixels from showing.
    if (still) SDL_SetTextureScaleMode(still.Native(), SDL_ScaleModeLinear);
    return still;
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
