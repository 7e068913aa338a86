#pragma once
// The SDL side of a Renderer, for the drawing pieces inside the platform layer: the SDL objects
// behind it, the caches of textures made through them, and the copies of SDL textures onto the
// output. Only src/platform/ (and its own tests) include this; Renderer.h names no SDL type.

#include <functional>
#include <string>

#include "platform/FontLibrary.h"
#include "platform/Renderer.h"
#include "platform/SvgCache.h"
#include "platform/TextRenderer.h"
#include "platform/TextureCache.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace korvel {

struct Renderer::Sdl {
    SDL_Window* window = nullptr;
    // The offscreen surface a headless renderer draws on (its pixels are blended into directly).
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // One white texel, for turned solid fills.
    SDL_Texture* white = nullptr;
    FontLibrary fonts;
    TextRenderer text{fonts};
    SvgCache svgs;
    TextureCache shapes{"Shapes"};
};

class RendererNative {
public:
    static SDL_Renderer* Of(const Renderer& r) { return r.sdl->renderer; }
    // A cached or run-time texture copied to output pixels: `source` in texture pixels (null:
    // all of it), `outputTurn` about a point in output pixels.
    static void CopyToOutput(Renderer& r, SDL_Texture* texture, const DrawRect* source,
                             const DrawRect& outputRect, const DrawColor& color,
                             const DrawTurn& outputTurn = {});
    // A piece of a cached texture stretched over an output rect, as CopyToOutput would draw it. On
    // the software surface the piece is stretched once per output size and kept under `key`
    // (`makePiece` gives a surface of the piece's own pixels), so a frame copies it unscaled
    // instead of stretching it again.
    static void CopyStretchedPiece(Renderer& r, const std::string& key, SDL_Texture* texture,
                                   const DrawRect& source, const DrawRect& outputRect, const DrawColor& color,
                                   const DrawTurn& outputTurn,
                                   const std::function<SDL_Surface*()>& makePiece);
    // The SDL texture of a handle, made now for one that lives as pixels only.
    static SDL_Texture* TextureOf(Renderer& r, const TextureHandle& handle);
    // A whole texture over an output rect, tinted, turned about a point in output pixels.
    static void CopyTexture(Renderer& r, SDL_Texture* texture, const DrawRect& dst, const DrawColor& color,
                            const DrawTurn& turn);
    // A cached texture that kept its pixels, at its own size with its top left at x, y (output
    // pixels, truncated as SDL truncates them), tinted or faded: blended straight into the
    // software surface. False when that does not apply (an accelerated renderer, no pixels kept,
    // neither tint nor fade): draw it through SDL then.
    static bool CopyCachedDirect(Renderer& r, const TextureCache::Entry& entry, float x, float y,
                                 const DrawColor& tint);
    // A cached texture that kept its pixels stretched over an output rect (truncated to whole
    // pixels as SDL takes it), tinted or faded, as SDL's software renderer draws a linearly
    // scaled copy: false when that does not apply (as CopyCachedDirect, or a clip in force,
    // or a rect not wholly on the surface): draw it through SDL then.
    static bool CopyScaledDirect(Renderer& r, const TextureCache::Entry& entry, const DrawRect& dst,
                                 const DrawColor& tint);
    // A cached shape at its own size: its corners through SDL, its opaque cross filled.
    static bool CopyCrossDirect(Renderer& r, const TextureCache::Entry& entry, const DrawRect& dst,
                                const DrawColor& color, const DrawTurn& turn);
    // A rounded rect drawn from the small one in `entry` (of the colour `textureRgb`): its
    // corners copied, the rest filled.
    static void CopySliced(Renderer& r, const TextureCache::Entry& entry, int corner, const DrawRect& dst,
                           const DrawColor& color, uint32_t textureRgb);
    // The clip in force as the SDL renderer applies it; false: none.
    static bool ClipPixels(const Renderer& r, SDL_Rect& rect);
};

} // namespace korvel
