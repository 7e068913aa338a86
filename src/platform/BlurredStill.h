#pragma once
// The blurred still behind a dialog: Capture() asks for a still of what is drawn under
// the node; at the next frame, when the tree walk reaches the node, everything beneath it
// has been drawn, so that part of the frame is read back, shrunk, blurred and shown by
// the node's Image (a run-time texture, tinted and faded by the image's colour).
// Release() frees the texture; nothing is kept after it. The still is taken once: later
// frames show the same picture.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Drawable.h"
#include "platform/RendererTypes.h"
#include "platform/TextureHandle.h"

namespace korvel {

class Renderer;

struct BlurSettings {
    // The still is kept at 1/8 of the output size: a blur this wide loses nothing by it,
    // and it is what keeps the capture within a few milliseconds.
    int downsample = 8;
    int radius = 2; // box radius in shrunk pixels (about 20 output pixels of blur in all)
    int passes = 3; // three box passes come close to a Gaussian
};

class BlurredStill final : public Component, public IDrawable {
public:
    BlurSettings settings;

    // Takes the still at the next draw of the node (adds an Image to the node if it has none).
    void Capture();
    // Frees the still; the image shows nothing until the next capture.
    void Release();
    bool IsCapturePending() const { return pending; }
    bool HasStill() const;

    // What a capture does, for any part of the frame drawn so far: read back, shrink,
    // blur, upload. Empty (logged) when the frame cannot be read.
    static TextureHandle MakeStill(Renderer& renderer, const DrawRect& outputRect,
                                   const BlurSettings& settings);

    void Draw(const DrawContext& ctx) override;
    DrawLayer Layer() const override { return DrawLayer::Behind; }

private:
    bool pending = false;
};

} // namespace korvel
