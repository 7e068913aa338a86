#pragma once
// The blurred still behind a dialog: Capture() asks for a still of what is drawn under
// the node; at the next frame, when the tree walk reaches the node, everything beneath it
// has been drawn, so that part of the frame is read back, shrunk, blurred and shown by the
// node's Image (a run-time texture, tinted and faded by the image's colour). While the
// image is faint (an opening fades the still in from nothing, or holds it back a few frames),
// the rest is done a step a draw: the blur, the upload and the stretch back over the screen
// of its top third in one, a third more in each of the next two, so no frame pays for the
// whole still and the one that first shows it only copies it.
// Release() frees the texture; nothing is kept after it. The still is taken once: later
// frames show the same picture.

#include <cstdint>
#include <vector>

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
    // Taken but not all made yet (blur, upload, stretch): a step is left for a later draw.
    bool IsMaking() const { return pending || step != Step::None; }
    bool HasStill() const;

    // What a capture does, for any part of the frame drawn so far: read back, shrink,
    // blur, upload. Empty (logged) when the frame cannot be read.
    static TextureHandle MakeStill(Renderer& renderer, const DrawRect& outputRect,
                                   const BlurSettings& settings);

    // The shrunk frame between the two halves of a capture.
    struct Shrunk {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;       // of the shrunk picture
        int outWidth = 0, outHeight = 0; // of the part of the frame it was read from
    };
    // The first half: read back and shrink; false (logged) when the frame cannot be read.
    static bool Shrink(Renderer& renderer, const DrawRect& outputRect, const BlurSettings& settings,
                       Shrunk& shrunk);
    // The second half: blur and upload (stretched back over the part it was read from).
    static TextureHandle Finish(Renderer& renderer, Shrunk& shrunk, const BlurSettings& settings);
    // The blur of the second half alone, in place.
    static void Blur(Shrunk& shrunk, const BlurSettings& settings);
    // The upload of the second half alone.
    static TextureHandle Upload(Renderer& renderer, const Shrunk& shrunk);

    void Draw(const DrawContext& ctx) override;
    DrawLayer Layer() const override { return DrawLayer::Behind; }

private:
    // What is left of a capture after the read-back, done a step a draw while the still is
    // faint, all at once when it shows.
    enum class Step { None, Blur, Upload, Stretch };
    // Does the next step; false when none is left.
    bool DoStep(Renderer& renderer, bool faint);
    void Forget();

    bool pending = false;
    Step step = Step::None;
    Shrunk shrunk;
};

} // namespace korvel
