#pragma once
// Draws onto a window (phone portrait, resizable, high-DPI aware) or, headless, onto an
// offscreen surface through SDL's software renderer (no video driver needed). Callers give
// rectangles on the canvas (the reference canvas fitted to the screen's shape, see
// CanvasScaler); the canvas is scaled to fit the output and centred. Shapes, sprites and strings are
// rasterised at their output pixel size into cached textures, so nothing is rasterised again while nothing
// changes.

#include "platform/CanvasScaler.h"
#include "platform/RendererTypes.h"
#include "platform/Screenshot.h"
#include "platform/SoftwareBlend.h"
#include "platform/TextureHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace korvel {

class FontLibrary;
class SvgCache;
class TextRenderer;
class TextureCache;
namespace detail {
struct RuntimeTextureSet;
}

class Renderer {
public:
    // What the shape and sprite caches may hold, in bytes (textures and their pixel copies).
    static constexpr size_t SHAPE_BUDGET_BYTES = 16u << 20;
    static constexpr size_t SPRITE_BUDGET_BYTES = 16u << 20;

    // An offscreen software renderer of width x height pixels. Null (logged) on failure.
    static std::unique_ptr<Renderer> CreateHeadless(int width, int height);
    // A window of width x height points; null with `error` set when there is no display.
    static std::unique_ptr<Renderer> CreateWindowed(const std::string& title, int width, int height,
                                                    std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsHeadless() const { return headless; }
    int OutputWidth() const { return outputWidth; }
    int OutputHeight() const { return outputHeight; }
    // The canvas drawn on (the scene root's size); the reference size until set.
    void SetCanvasSize(Vec2 size);
    Vec2 CanvasSize() const { return canvasSize; }
    // Output pixels per reference pixel.
    float CanvasScale() const { return scale; }
    DrawRect CanvasToOutput(const DrawRect& canvas) const;
    // An output pixel position back on the canvas (for input from the window).
    void OutputToCanvas(float outX, float outY, float& canvasX, float& canvasY) const;
    // Window points to canvas (mouse events come in points; output pixels may be denser).
    void WindowToCanvas(float windowX, float windowY, float& canvasX, float& canvasY) const;

    // Starts a frame: follows a resized window, clears to `background`, the area outside
    // the canvas to `border`. `covered`: the frame's drawing paints every output pixel
    // opaquely, so the software surface is not cleared first.
    // True when the frame was cleared.
    bool BeginFrame(const DrawColor& background, const DrawColor& border = {0, 0, 0, 1},
                    bool covered = false);
    // Clears the frame as BeginFrame does (the canvas to `background`, the rest to `border`).
    void Clear(const DrawColor& background, const DrawColor& border = {0, 0, 0, 1});
    // The whole software surface drawn so far, copied aside, and put back as it was (lower
    // layers that have not changed, shown again without drawing them); false without a
    // software surface (or, putting back, for pixels of another size).
    // `into` holds `count` pixels (made at the first keep, uninitialised: the copy is what
    // touches its pages).
    bool KeepFrame(std::unique_ptr<uint32_t[]>& into, size_t& count);
    bool PutFrame(const uint32_t* from, size_t count);
    bool KeepsFrames() const;
    // Ends the frame: writes a requested screenshot, shows the frame in the window and lets
    // the caches drop what went unused.
    void EndFrame();
    // Writes the next finished frame to `path` (a window's frame is read before it is shown).
    void RequestScreenshot(std::string path) { pendingShot = std::move(path); }
    // Whether the last requested screenshot was written.
    bool LastScreenshotOk() const { return lastShotOk; }

    // Drawing, rectangles on the canvas.
    void DrawShape(const ShapeStyle& shape, const DrawRect& canvasRect, const DrawColor& color,
                   const DrawTurn& canvasTurn = {});
    // An SVG sprite by name ("back") or path, fitted into the rect keeping its aspect
    // (centred), or stretched over it; `grey`: its colours turned to their grey first.
    void DrawSvg(const std::string& sprite, const DrawRect& canvasRect, const DrawColor& tint,
                 const DrawTurn& canvasTurn = {}, bool preserveAspect = true, bool grey = false);
    // Text; the style's size is on the canvas. glyphScale is the node's own scale.
    void DrawText(const std::string& text, const TextStyle& style, const DrawRect& canvasRect,
                  const DrawColor& color, float glyphScale = 1, const DrawTurn& canvasTurn = {});

    // A run-time texture over the rect (stretched, or fitted keeping its aspect); nothing
    // for an empty handle.
    void DrawTexture(const TextureHandle& texture, const DrawRect& canvasRect, const DrawColor& tint,
                     const DrawTurn& canvasTurn = {}, bool preserveAspect = false);
    // A run-time texture stretched over the rect, tinted (a fade), with a solid colour over
    // the rect `fillRect` drawn right after it: the two as DrawTexture and a solid DrawShape
    // draw them, in one pass. Only where both cover the whole software surface exactly, with
    // no clip and no turn (a dialog's still and the backdrop over it); false, nothing drawn,
    // where that does not hold.
    bool DrawTextureUnderFill(const TextureHandle& texture, const DrawRect& canvasRect, const DrawColor& tint,
                              const DrawRect& fillRect, const DrawColor& fill);
    // Many copies of one shape (particles): each quad is the shape at its own size, turn
    // and colour. `baseW` x `baseH` (canvas) is the shape at size 1; a quad keeps that
    // aspect (its width sets its size). Each colour, turn (1/32 steps of a half turn: the
    // shapes are symmetric) and size (1/8 steps of the base) is rasterised once, so a copy
    // is a plain blit; keep the colours to a palette.
    void DrawShapeQuads(const ShapeStyle& shape, float baseW, float baseH, const ShapeQuad* quads,
                        size_t count);
    // Filled rects in output pixels (spans of a mask), blended with one colour.
    void FillOutputRects(const DrawRect* outputRects, size_t count, const DrawColor& color);
    // The whole-pixel columns of an output rect (as a fill takes it), each blended with one
    // colour at an alpha of its own (`alphas`, one for each column, 0: left alone): the same
    // as a one-pixel-wide fill per column, far cheaper on the software surface.
    void FillOutputColumns(const DrawRect& outputRect, const uint8_t* alphas, const DrawColor& color);
    DrawTurn TurnToOutput(const DrawTurn& canvasTurn) const { return ToOutput(canvasTurn); }

    // A texture made from ARGB8888 pixels (row after row, `width` per row); empty (logged)
    // on failure. Counted in TextureCount until the handle lets it go.
    TextureHandle CreateTexture(int width, int height, const uint32_t* argb);
    // A texture of `width` x `height` pixels to be drawn over `outWidth` x `outHeight` output
    // pixels, smoothly scaled. The software surface gets it scaled once, here, exactly as a
    // scaled copy would scale it each frame; an accelerated renderer scales it when drawing.
    TextureHandle CreateStretchedTexture(int width, int height, const uint32_t* argb, int outWidth,
                                         int outHeight);
    // Makes now what a texture's first draw would make (the stretch of one made above), or
    // `share` more of it (its next rows), so the frame that first shows it only copies it;
    // true once it is whole, false while it is not (or has nothing to show).
    bool MakeReady(const TextureHandle& texture, float share = 1);
    // The frame drawn so far inside an output rect, as ARGB8888 pixels (clamped to the
    // output); false (logged) when reading back fails.
    bool ReadPixels(const DrawRect& outputRect, std::vector<uint32_t>& argb, int& width, int& height) const;
    // The whole frame drawn so far, in place, when `outputRect` is the whole software surface
    // (nothing copied); null otherwise (read it back then).
    const uint32_t* FramePixels(const DrawRect& outputRect, int& width, int& height);

    // Clipping for scroll viewports and masks: each pushed rect (canvas) is intersected
    // with the one in force. Every clip in the drawing goes through this one stack.
    void PushClip(const DrawRect& canvasRect);
    void PopClip();

    Screenshot Capture() const;
    bool SaveScreenshot(const std::string& path) const;

    // The caches, by their own headers (their SDL side is the platform layer's own).
    FontLibrary& Fonts();
    TextRenderer& Text();
    SvgCache& Svgs();
    TextureCache& Shapes();
    // Every texture alive: cached (shapes, sprites, strings) and made at run time.
    size_t TextureCount() const;
    size_t RuntimeTextureCount() const;
    uint64_t TexturesMade() const;

private:
    friend class RendererNative;
    // The SDL objects and the caches of textures made through them (RendererNative.h).
    struct Sdl;

    Renderer();
    void Init();
    void UpdateOutputSize();
    bool Letterboxed() const;
    DrawTurn ToOutput(const DrawTurn& turn) const;
    void ApplyClip();
    // Fast paths on the software surface; false when they do not apply (an accelerated
    // renderer, a turn, a scale, a tint): the caller draws through SDL then.
    bool BlendFillDirect(const DrawRect& outputRect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // The pixels a direct fill of `outputRect` takes: on the surface and inside the clip.
    SoftwareBlend::PixelRect DirectFillArea(const DrawRect& outputRect) const;
    // A new run-time texture's state, counted among the live ones.
    detail::RuntimeTexture& Track(TextureHandle& handle, int width, int height);
    // Makes the pixels of a texture that waits for its stretch; false when it has none.
    bool Stretch(detail::RuntimeTexture& texture);
    // The next `rows` rows of that stretch; true once it is whole.
    bool StretchRows(detail::RuntimeTexture& texture, int rows);
    // Whether a rounded rect of w x h output pixels is drawn as nine slices, and the size of
    // its corner boxes.
    static bool SlicedCorner(const ShapeStyle& pixels, int w, int h, int& corner);
    bool CopyOpaqueDirect(const TextureHandle& texture, const DrawRect& outputRect, const DrawColor& tint,
                          const DrawTurn& turn);

    std::unique_ptr<Sdl> sdl;
    bool headless = true;
    bool videoStarted = false;
    int outputWidth = 0, outputHeight = 0;
    Vec2 canvasSize = CanvasScaler::REFERENCE_SIZE;
    float scale = 1, offsetX = 0, offsetY = 0;
    uint64_t frame = 0;
    std::vector<DrawRect> clips;
    // Shape colours not baked yet, stretched pieces and sprite sizes not made yet, seen this frame
    // and the last.
    std::unordered_set<std::string> coloursThisFrame, coloursLastFrame;
    std::string pendingShot;
    bool lastShotOk = false;
    std::shared_ptr<detail::RuntimeTextureSet> runtimeTextures;
};

} // namespace korvel
