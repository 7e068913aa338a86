/*
 * Draws shapes, sprites, text and run-time textures through SDL, into a window or onto a memory
 * surface. Callers mostly give canvas coordinates, which are scaled and centred into output pixels
 * first. With a surface, the Direct methods blend pixels in place and answer false when SDL has to
 * draw instead; they flush SDL's queue before they write, so the drawing order holds. Pictures are
 * cached by key, and the keys noted on this frame and the last one decide when a colour or size
 * has held long enough to get a picture of its own.
 */
#include "platform/Renderer.h"

#include "platform/LogStream.h"
#include "platform/RendererNative.h"
#include "platform/RendererShapes.h"
#include "platform/RuntimeTexture.h"
#include "platform/SoftwareBlend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace korvel {

namespace {
// Rounds to the nearest step and saturates outside 0 to 1: 0.5 gives 128. A small alpha can still
// become 0 here, which is why callers test the converted alpha as well as Invisible().
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// An output rect in whole pixels as the software renderer takes it: each figure truncated,
// a fill at least one pixel wide and high.
SoftwareBlend::PixelRect TruncatedRect(const DrawRect& r, bool atLeastOne) {
    // The casts cut towards zero: {10.7, 3.2, 0.4, 5.9} becomes {10, 3, 0, 5}, and as a fill its
    // width is raised to 1.
    SoftwareBlend::PixelRect p{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                               static_cast<int>(r.h)};
    if (atLeastOne) {
        p.w = std::max(p.w, 1);
        p.h = std::max(p.h, 1);
    }
    return p;
}
} // namespace

// Gives null, with the reason logged, when the size is not positive or SDL fails. A half-built
// renderer is then freed by its destructor, which checks each SDL object before freeing it.
std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
    if (width <= 0 || height <= 0) {
        LogStream::Write(LogType::Error, "Renderer: bad headless size");
        return nullptr;
    }
    // As in a window: scaled glyphs and turned pictures are filtered, not stair-stepped.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    std::unique_ptr<Renderer> r(new Renderer());
    r->sdl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->sdl->surface) r->sdl->renderer = SDL_CreateSoftwareRenderer(r->sdl->surface);
    // Covers both failures: without a surface no renderer was made either.
    if (!r->sdl->renderer) {
        LogStream::Write(LogType::Error,
                         std::string("Renderer: software renderer failed: ") + SDL_GetError());
        return nullptr;
    }
    r->Init();
    // Shapes find their opaque middles, which are filled instead of blended texel by texel.
    r->sdl->shapes.FindOpaqueCross(true);
    // Shapes, sprites and strings keep their pixels, so tinted copies blend straight into the surface.
    r->sdl->shapes.KeepPixels(true);
    r->sdl->svgs.Textures().KeepPixels(true);
    r->sdl->text.Strings().KeepPixels(true);
    // The callback keeps a bare pointer. That holds because the text renderer belongs to this
    // renderer and goes with it.
    Renderer* self = r.get();
    r->sdl->text.directCopy = [self](const TextureCache::Entry& entry, const DrawRect& dst,
                                     const DrawColor& tint) {
        // A string at its cached size is copied texel for texel; any other size goes through the
        // linear stretch.
        if (dst.w == static_cast<float>(entry.width) && dst.h == static_cast<float>(entry.height))
            return RendererNative::CopyCachedDirect(*self, entry, dst.x, dst.y, tint);
        return RendererNative::CopyScaledDirect(*self, entry, dst, tint);
    };
    return r;
}

// Gives null and fills in error when no window can be drawn to. This renderer has no memory
// surface, even when SDL's software renderer serves the window, so the Direct methods answer false
// for it and SDL does the drawing.
std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int width, int height,
                                                   std::string& error) {
#ifdef __linux__
    // Neither X nor Wayland: say so at once, before the video drivers print their own noise.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + "); run with --headless";
        SDL_ClearError();
        return nullptr;
    }
    // Without a display SDL falls back to its offscreen driver, which shows nothing: that is
    // no display, unless someone asked for that driver by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        // No Renderer exists yet whose destructor would end the video subsystem, so it is ended
        // here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display available; run with --headless";
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->headless = false;
    // From here on the destructor ends the video subsystem, on the early returns below too.
    r->videoStarted = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    r->sdl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->sdl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // An icon that cannot be loaded is passed over; the window opens without it.
    if (SDL_Surface* icon = IMG_Load(r->sdl->svgs.Resolve("app_icon").c_str())) {
        SDL_SetWindowIcon(r->sdl->window, icon);
        SDL_FreeSurface(icon);
    }
    r->sdl->renderer =
        SDL_CreateRenderer(r->sdl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // No accelerated renderer: the window is drawn by SDL's software one, without asking for
    // vsync.
    if (!r->sdl->renderer) r->sdl->renderer = SDL_CreateRenderer(r->sdl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->sdl->renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    r->Init();
    return r;
}

// The set of run-time textures is shared because Track also stores it in each texture's state as
// the owner.
Renderer::Renderer()
    : sdl(std::make_unique<Sdl>()), runtimeTextures(std::make_shared<detail::RuntimeTextureSet>()) {}

FontLibrary& Renderer::Fonts() {
    return sdl->fonts;
}

TextRenderer& Renderer::Text() {
    return sdl->text;
}

SvgCache& Renderer::Svgs() {
    return sdl->svgs;
}

TextureCache& Renderer::Shapes() {
    return sdl->shapes;
}

size_t Renderer::RuntimeTextureCount() const {
    return runtimeTextures->live.size();
}

// Both ways of creating a renderer end here. The SDL renderer must exist by now, since the white
// texture and the output size come from it.
void Renderer::Init() {
    SDL_SetRenderDrawBlendMode(sdl->renderer, SDL_BLENDMODE_BLEND);
    // One white pixel, stretched and tinted, stands in for a solid fill that is turned: SDL's rect
    // fill takes no angle. If it cannot be made, such fills draw nothing.
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (dot) {
        *static_cast<Uint32*>(dot->pixels) = 0xFFFFFFFFu;
        sdl->white = SDL_CreateTextureFromSurface(sdl->renderer, dot);
        if (sdl->white) SDL_SetTextureBlendMode(sdl->white, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(dot);
    }
    sdl->fonts.LoadInterfaceFonts();
    UpdateOutputSize();
    // Enough for every shape and sprite of the busiest screen with a dialog over it at
    // 1080 x 1920 (large rounded rects are sliced, so a card costs its corners only).
    sdl->shapes.SetBudget(SHAPE_BUDGET_BYTES);
    sdl->svgs.Textures().SetBudget(SPRITE_BUDGET_BYTES);
}

Renderer::~Renderer() {
    // Textures belong to the SDL renderer: free them before it goes.
    runtimeTextures->FreeAll();
    sdl->shapes.Clear();
    sdl->svgs.Textures().Clear();
    sdl->text.Strings().Clear();
    if (sdl->white) SDL_DestroyTexture(sdl->white);
    // The software renderer draws into the surface and a window's renderer into the window, so the
    // renderer goes before either. The checks are needed because a failed creation also ends here
    // with some of these still null.
    if (sdl->renderer) SDL_DestroyRenderer(sdl->renderer);
    if (sdl->surface) SDL_FreeSurface(sdl->surface);
    if (sdl->window) SDL_DestroyWindow(sdl->window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Fits the whole canvas into the output at one scale and centres it. A canvas of 1080 x 1920 in an
// output of 1920 x 1080 gets scale 0.5625, so it is 607.5 wide, with offsetX 656 and offsetY 0.
// When SDL gives no usable size, the figures from before stay.
void Renderer::UpdateOutputSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl->renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    outputWidth = w;
    outputHeight = h;
    scale = std::min(w / canvasSize.x, h / canvasSize.y);
    offsetX = std::floor((w - canvasSize.x * scale) / 2);
    offsetY = std::floor((h - canvasSize.y * scale) / 2);
}

// A size that is not positive is ignored, because UpdateOutputSize divides by both sides. The new
// scale and offsets hold at once, so clips already pushed keep the output pixels of the old scale.
void Renderer::SetCanvasSize(Vec2 size) {
    if (size.x <= 0 || size.y <= 0 || size == canvasSize) return;
    canvasSize = size;
    UpdateOutputSize();
}

DrawRect Renderer::CanvasToOutput(const DrawRect& c) const {
    return {offsetX + c.x * scale, offsetY + c.y * scale, c.w * scale, c.h * scale};
}

// The inverse of CanvasToOutput. Nothing is clamped: a point in the border gives a canvas point
// below 0 or past the canvas size.
void Renderer::OutputToCanvas(float outX, float outY, float& canvasX, float& canvasY) const {
    canvasX = (outX - offsetX) / scale;
    canvasY = (outY - offsetY) / scale;
}

// Window points and output pixels differ on a dense display: 800 points over 1600 pixels give
// density 2. The density is taken from the width and used for both axes. Without a window it stays
// 1.
void Renderer::WindowToCanvas(float windowX, float windowY, float& canvasX, float& canvasY) const {
    float density = 1;
    if (sdl->window) {
        int pointsW = 0, pointsH = 0;
        SDL_GetWindowSize(sdl->window, &pointsW, &pointsH);
        if (pointsW > 0) density = static_cast<float>(outputWidth) / pointsW;
    }
    OutputToCanvas(windowX * density, windowY * density, canvasX, canvasY);
}

// One scale for both axes leaves the angle as it is; only the pivot moves.
DrawTurn Renderer::ToOutput(const DrawTurn& turn) const {
    return {turn.degrees, offsetX + turn.pivotX * scale, offsetY + turn.pivotY * scale};
}

// Starts each frame from a known state: the output size is read again, so a resized window is
// followed, and clips left over are dropped. False means nothing was cleared and the surface still
// holds the last frame's pixels, so the caller has to cover all of it, as covered promised.
bool Renderer::BeginFrame(const DrawColor& background, const DrawColor& border, bool covered) {
    UpdateOutputSize();
    clips.clear();
    SDL_RenderSetClipRect(sdl->renderer, nullptr);
    // A window's back buffer is cleared whatever comes: some drivers want it so.
    if (covered && sdl->surface && !Letterboxed()) return false;
    Clear(background, border);
    return true;
}

// The offsets are floored, so they alone can miss a border: 1.5 spare pixels give an offset of 0,
// but the size test finds the canvas at least a pixel short of the output.
bool Renderer::Letterboxed() const {
    // Under a pixel of rounding the canvas covers the output: no border to paint.
    return offsetX >= 1 || offsetY >= 1 || canvasSize.x * scale <= outputWidth - 1 ||
           canvasSize.y * scale <= outputHeight - 1;
}

void Renderer::Clear(const DrawColor& background, const DrawColor& border) {
    SDL_FRect canvas{offsetX, offsetY, canvasSize.x * scale, canvasSize.y * scale};
    bool letterboxed = Letterboxed();
    // With a border, the whole output is cleared in the border's colour and the canvas painted
    // over it; otherwise one clear in the background's colour does.
    const DrawColor& clear = letterboxed ? border : background;
    SDL_SetRenderDrawColor(sdl->renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    SDL_RenderClear(sdl->renderer);
    if (letterboxed) {
        // An opaque fill needs no blending: much cheaper on the software renderer.
        SDL_SetRenderDrawBlendMode(sdl->renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl->renderer, Channel(background.r), Channel(background.g),
                               Channel(background.b), 255);
        SDL_RenderFillRectF(sdl->renderer, &canvas);
        // The other drawing counts on the blend mode set in Init, so each switch to NONE is undone
        // straight after its fill.
        SDL_SetRenderDrawBlendMode(sdl->renderer, SDL_BLENDMODE_BLEND);
    }
}

void Renderer::EndFrame() {
    // The picture is read before presenting, since a window's back buffer need not hold the frame
    // afterwards. pendingShot is emptied whether or not saving worked; lastShotOk keeps the
    // result.
    if (!pendingShot.empty()) {
        lastShotOk = SaveScreenshot(pendingShot);
        pendingShot.clear();
    }
    if (sdl->window) SDL_RenderPresent(sdl->renderer);
    ++frame;
    // Keys noted on this frame become last frame's, and the older set is emptied for reuse. A key
    // must therefore be noted on one frame and asked for on the very next to count as held.
    coloursLastFrame.swap(coloursThisFrame);
    coloursThisFrame.clear();
    // The caches get the number already counted up, the same one for all three.
    sdl->shapes.EndFrame(frame);
    sdl->svgs.Textures().EndFrame(frame);
    sdl->text.EndFrame(frame);
}

void RendererNative::CopyTexture(Renderer& r, SDL_Texture* texture, const DrawRect& dst,
                                 const DrawColor& color, const DrawTurn& turn) {
    if (!texture) return;
    // SDL keeps the modulation on the texture, not on the copy, so it is set before each copy;
    // otherwise the tint of the last user would show.
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    SDL_FRect rect{dst.x, dst.y, dst.w, dst.h};
    if (turn.degrees != 0) {
        // SDL measures the centre from the rect's own corner, while the pivot is an output point:
        // pivot 150 with the rect at 100 gives 50.
        SDL_FPoint center{turn.pivotX - dst.x, turn.pivotY - dst.y};
        SDL_RenderCopyExF(r.sdl->renderer, texture, nullptr, &rect, turn.degrees, &center, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopyF(r.sdl->renderer, texture, nullptr, &rect);
    }
}

// Solid rects are filled. The other kinds are rasterised once per size in pixels and then copied,
// either from a picture in the asked colour or from a white one that is tinted while copying.
// Position and alpha stay out of the cache key, so moving or fading a shape makes no new picture.
void Renderer::DrawShape(const ShapeStyle& shape, const DrawRect& canvasRect, const DrawColor& color,
                         const DrawTurn& canvasTurn) {
    if (color.Invisible() || canvasRect.Empty()) return;
    DrawRect out = CanvasToOutput(canvasRect);
    DrawTurn turn = ToOutput(canvasTurn);
    if (shape.kind == ShapeKind::Solid) {
        if (turn.degrees == 0) {
            Uint8 alpha = Channel(color.a);
            // True also covers a fill that is clipped away entirely, so nothing more is tried.
            if (BlendFillDirect(out, Channel(color.r), Channel(color.g), Channel(color.b), alpha)) return;
            SDL_SetRenderDrawColor(sdl->renderer, Channel(color.r), Channel(color.g), Channel(color.b),
                                   alpha);
            SDL_FRect rect{out.x, out.y, out.w, out.h};
            // An opaque fill needs no blending (much cheaper on the software renderer).
            if (alpha == 255) SDL_SetRenderDrawBlendMode(sdl->renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(sdl->renderer, &rect);
            if (alpha == 255) SDL_SetRenderDrawBlendMode(sdl->renderer, SDL_BLENDMODE_BLEND);
        } else {
            RendererNative::CopyTexture(*this, sdl->white, out, color, turn);
        }
        return;
    }
    // Snap to whole pixels so the rasterised edge lands where it was computed.
    int w = static_cast<int>(std::lround(out.w));
    int h = static_cast<int>(std::lround(out.h));
    // A shape that rounds to no pixels would ask for an empty picture.
    if (w <= 0 || h <= 0) return;
    ShapeStyle pixels = shape;
    pixels.radius = shape.radius * scale;
    pixels.thickness = shape.thickness * scale;
    // A ring or circle filled to nothing has nothing to show, so no picture is made for it.
    if ((shape.kind == ShapeKind::Ring || shape.kind == ShapeKind::Circle) && shape.fillAmount <= 0) return;
    DrawRect dst{std::round(out.x), std::round(out.y), static_cast<float>(w), static_cast<float>(h)};
    // Alpha is left out of the packed colour: it is applied while copying.
    uint32_t rgb = (Channel(color.r) << 16) | (Channel(color.g) << 8) | Channel(color.b);
    // A large rounded rect is drawn as nine slices of a small one: a card or panel whose size is
    // animated makes no texture per size.
    int corner = 0;
    if (turn.degrees == 0 && SlicedCorner(pixels, w, h, corner)) {
        // The radius is limited by the full size before w and h shrink, as SlicedCorner does it,
        // so the corners of the small picture match the corner size worked out there.
        pixels.radius = std::min(pixels.radius, std::min(w, h) / 2.0f);
        // Two corners and one pixel between them. A rect of 400 x 200 with radius 24 has corner 24
        // and is made as a picture of 49 x 49; dst keeps the full size.
        w = std::min(w, 2 * corner + 1);
        h = std::min(h, 2 * corner + 1);
    }
    // A colour seen on two frames in a row is baked into its own texture (an unmodulated
    // texture blends several times faster); a colour under way in a tween is drawn from
    // the white texture with colour modulation, so nothing is rasterised per frame.
    std::string colouredKey = RendererShapes::Key(pixels, w, h, rgb);
    const TextureCache::Entry* baked = rgb == 0xFFFFFF ? nullptr : sdl->shapes.Find(colouredKey);
    // On its first frame a colour is not found, is drawn from the white picture and has its key
    // noted further down. On the next frame the key is in last frame's set and the picture is
    // made; from then on Find returns it while the cache keeps it. White skips this, as the white
    // picture already has its colour.
    if (!baked && rgb != 0xFFFFFF && coloursLastFrame.count(colouredKey))
        baked = &sdl->shapes.Get(sdl->renderer, colouredKey,
                                 [&] { return RendererShapes::Rasterise(pixels, w, h, rgb); });
    // On the software surface: an opaque cross filled, or a tinted copy blended straight in.
    auto copy = [&](const TextureCache::Entry& entry, const DrawColor& tint, uint32_t textureRgb) {
        // The first way that applies draws the shape, and SDL's copy takes what is left.
        // textureRgb tells CopySliced the colour of the entry's opaque texels, which it needs for
        // the parts it fills.
        if (corner > 0) return RendererNative::CopySliced(*this, entry, corner, dst, tint, textureRgb);
        if (RendererNative::CopyCrossDirect(*this, entry, dst, tint, turn)) return;
        if (turn.degrees == 0 && RendererNative::CopyCachedDirect(*this, entry, dst.x, dst.y, tint)) return;
        RendererNative::CopyTexture(*this, entry.texture, dst, tint, turn);
    };
    if (baked) {
        // The colour is already in the texels, so only alpha is left to modulate.
        copy(*baked, DrawColor{1, 1, 1, color.a}, rgb);
        return;
    }
    if (rgb != 0xFFFFFF) coloursThisFrame.insert(colouredKey);
    const auto& master = sdl->shapes.Get(sdl->renderer, RendererShapes::Key(pixels, w, h),
                                         [&] { return RendererShapes::Rasterise(pixels, w, h); });
    copy(master, color, 0xFFFFFF);
}

// Answers whether a rounded rect can be drawn as four corners and three fills, and how large a
// corner box is. w and h are the full size in output pixels.
bool Renderer::SlicedCorner(const ShapeStyle& pixels, int w, int h, int& corner) {
    if (pixels.kind != ShapeKind::RoundedRect) return false;
    const float radius = std::min(pixels.radius, std::min(w, h) / 2.0f);
    // At half a pixel or less the ceil below gives a corner of 0, which stands for not sliced.
    if (radius < 0.5f) return false;
    // The columns (rows) a corner's rounding reaches; every pixel outside the four corner
    // boxes is opaque, and a corner's pixels do not depend on the rect's size.
    corner = static_cast<int>(std::ceil(radius - 0.5f));
    // As with an opaque cross: small pictures, or ones mostly made of corners, go whole.
    const long area = static_cast<long>(w) * h, corners = 4L * corner * corner;
    // For 100 x 60, radius 20 gives corner 20 and four corners of 1600 pixels in all; twice that
    // is within the area of 6000, so it is sliced. Radius 28 gives 3136, twice that is 6272, and
    // the rect goes whole.
    if (w < 2 * corner || h < 2 * corner || area < 4096 || 2 * corners > area) {
        // DrawShape reads a corner above 0 as sliced, so the figure worked out above must not
        // remain.
        corner = 0;
        return false;
    }
    return true;
}

// Copies the four corners out of the small picture and fills what lies between them. The caller
// has rounded dst to whole pixels, so the casts lose nothing and the pieces meet without gaps. It
// works for unturned shapes only, as no turn is passed in.
void RendererNative::CopySliced(Renderer& self, const TextureCache::Entry& entry, int corner, const DrawRect& dst,
                                const DrawColor& color, uint32_t textureRgb) {
    if (!entry.texture) return;
    const int c = corner, x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    auto at = [](int px, int py, int pw, int ph) {
        return DrawRect{static_cast<float>(px), static_cast<float>(py), static_cast<float>(pw),
                        static_cast<float>(ph)};
    };
    // In a picture 49 wide with corner 24 the right corners start at column 25; on a rect 400 wide
    // they land 376 pixels from its left edge.
    const int fromX[2] = {0, entry.width - c}, fromY[2] = {0, entry.height - c};
    const int toX[2] = {x, x + w - c}, toY[2] = {y, y + h - c};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            DrawRect from = at(fromX[col], fromY[row], c, c);
            CopyToOutput(self, entry.texture, &from, at(toX[col], toY[row], c, c), color);
        }
    // The rest is the picture's opaque colour: filled, as a copy of opaque texels would blend.
    const uint32_t texel = textureRgb;
    auto modulate = [](uint32_t channel, float by) {
        // Whole-number arithmetic that drops the remainder: channel 200 at 128 gives 25600 / 255 =
        // 100.
        return static_cast<uint8_t>(channel * Channel(by) / 255);
    };
    const uint8_t r = modulate((texel >> 16) & 0xFF, color.r), g = modulate((texel >> 8) & 0xFF, color.g),
                  b = modulate(texel & 0xFF, color.b), a = Channel(color.a);
    // The bands touch each other and the corners but never overlap: a shared pixel would be
    // blended twice and show as a seam in a translucent shape. The middle band takes the full
    // width, the other two only the part between corners.
    const DrawRect bands[3] = {at(x + c, y, w - 2 * c, c), at(x, y + c, w, h - 2 * c),
                               at(x + c, y + h - c, w - 2 * c, c)};
    for (const DrawRect& band : bands) {
        // Without a surface, or when alpha rounds to 0, the direct fill declines and SDL fills the
        // band.
        if (band.Empty() || self.BlendFillDirect(band, r, g, b, a)) continue;
        SDL_SetRenderDrawColor(self.sdl->renderer, r, g, b, a);
        SDL_FRect rect{band.x, band.y, band.w, band.h};
        SDL_RenderFillRectF(self.sdl->renderer, &rect);
    }
}

// Draws a picture that has a fully opaque cross as four copied corners and three fills. True means
// the whole picture is dealt with; false is answered before anything is drawn, so the caller can
// draw it another way.
bool RendererNative::CopyCrossDirect(Renderer& self, const TextureCache::Entry& entry, const DrawRect& dst,
                                     const DrawColor& color, const DrawTurn& turn) {
    // A negative crossLeft marks an entry without a cross to fill.
    if (!self.sdl->surface || !entry.texture || entry.crossLeft < 0 || turn.degrees != 0) return false;
    const int w = entry.width, h = entry.height;
    // The margins of the cross are counted in the picture's own pixels, so a scaled copy cannot
    // use them.
    if (static_cast<int>(dst.w) != w || static_cast<int>(dst.h) != h) return false;
    // These are margins, not positions: how many columns or rows lie outside the cross on each
    // side.
    const int left = entry.crossLeft, right = entry.crossRight, top = entry.crossTop,
              bottom = entry.crossBottom;
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    auto at = [](int px, int py, int pw, int ph) {
        return DrawRect{static_cast<float>(px), static_cast<float>(py), static_cast<float>(pw),
                        static_cast<float>(ph)};
    };
    // The corners keep SDL's own blend of their edge texels.
    const int cornerX[2] = {0, w - right}, cornerW[2] = {left, right};
    const int cornerY[2] = {0, h - bottom}, cornerH[2] = {top, bottom};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            // A picture that is opaque right up to an edge has a margin of 0 there, hence no
            // corner to copy.
            if (cornerW[col] <= 0 || cornerH[row] <= 0) continue;
            DrawRect from = at(cornerX[col], cornerY[row], cornerW[col], cornerH[row]);
            RendererNative::CopyToOutput(self, entry.texture, &from,
                                         at(x + cornerX[col], y + cornerY[row], cornerW[col], cornerH[row]),
                                         color);
        }
    // An opaque texel copied with a colour modulation blends as a fill of the modulated
    // colour at the modulation's alpha: the same products, truncated the same way.
    const uint32_t c = entry.crossColor;
    auto modulate = [](uint32_t channel, float by) {
        return static_cast<uint8_t>(channel * Channel(by) / 255);
    };
    const uint8_t r = modulate((c >> 16) & 0xFF, color.r), g = modulate((c >> 8) & 0xFF, color.g),
                  b = modulate(c & 0xFF, color.b), a = Channel(color.a);
    const DrawRect bands[3] = {at(x + left, y, w - left - right, top), at(x, y + top, w, h - top - bottom),
                               at(x + left, y + h - bottom, w - left - right, bottom)};
    // The result can be ignored: the surface is there, so a fill declines only when alpha is 0,
    // and then there is nothing to draw.
    for (const DrawRect& band : bands)
        if (!band.Empty()) self.BlendFillDirect(band, r, g, b, a);
    return true;
}

// Draws a sprite from a cached picture of its size in pixels. With preserveAspect the picture is
// centred in the rect, without it the picture is stretched to fill. The grey variant is cached
// under an id of its own.
void Renderer::DrawSvg(const std::string& sprite, const DrawRect& canvasRect, const DrawColor& tint,
                       const DrawTurn& canvasTurn, bool preserveAspect, bool grey) {
    if (tint.Invisible() || canvasRect.Empty()) return;
    DrawRect out = CanvasToOutput(canvasRect);
    int w = static_cast<int>(std::lround(out.w));
    int h = static_cast<int>(std::lround(out.h));
    if (w <= 0 || h <= 0) return;
    const std::string path = sdl->svgs.Resolve(sprite);
    const std::string id = grey ? SvgCache::GreyId(path) : path;
    // A size not drawn last frame (a sprite scaling in) is drawn from the size made last,
    // scaled: a sprite is rasterised once its size holds for a second frame.
    if (!sdl->svgs.Find(id, w, h)) {
        std::string sizeKey = SvgCache::Key(id, w, h);
        // A sprite growing through 40, 41 and 42 pixels finds a new size each frame, is drawn from
        // the picture made last and has the new size noted. If it stays at 42, the key is in last
        // frame's set, other is null and the picture is made below. A sprite with no picture yet
        // is also made at once.
        const TextureCache::Entry* other = coloursLastFrame.count(sizeKey) ? nullptr : sdl->svgs.Latest(id);
        if (other && other->texture && other->width > 0 && other->height > 0) {
            coloursThisFrame.insert(std::move(sizeKey));
            DrawRect box{std::round(out.x), std::round(out.y), static_cast<float>(w), static_cast<float>(h)};
            if (preserveAspect) {
                // The smaller ratio keeps all of the picture inside: 64 x 32 in a box of 100 x 100
                // gets fit 1.5625, so it is 100 x 50 and moves down by 25.
                float fit = std::min(box.w / other->width, box.h / other->height);
                float fw = other->width * fit, fh = other->height * fit;
                box = {box.x + (box.w - fw) / 2, box.y + (box.h - fh) / 2, fw, fh};
            }
            DrawTurn turn = ToOutput(canvasTurn);
            // Turned copies are left to SDL, as the direct copies know only upright rects.
            if (turn.degrees == 0 && RendererNative::CopyScaledDirect(*this, *other, box, tint)) return;
            RendererNative::CopyTexture(*this, other->texture, box, tint, turn);
            return;
        }
    }
    // Get takes the plain path and the grey flag, while Find above was asked with the id that
    // already tells the two apart.
    const auto& entry = sdl->svgs.Get(sdl->renderer, path, w, h, grey);
    if (!entry.texture) return;
    // The picture keeps its aspect; centre it in the box.
    DrawRect dst{std::round(out.x + (w - entry.width) / 2.0f), std::round(out.y + (h - entry.height) / 2.0f),
                 static_cast<float>(entry.width), static_cast<float>(entry.height)};
    if (!preserveAspect)
        dst = {std::round(out.x), std::round(out.y), static_cast<float>(w), static_cast<float>(h)};
    DrawTurn turn = ToOutput(canvasTurn);
    // A picture that keeps its aspect can be smaller than the box. Only when the target equals the
    // picture's own size can the texels be copied one to one; the cached copy would otherwise
    // ignore the asked size.
    bool ownSize = static_cast<int>(dst.w) == entry.width && static_cast<int>(dst.h) == entry.height;
    if (turn.degrees == 0 && ownSize && RendererNative::CopyCachedDirect(*this, entry, dst.x, dst.y, tint))
        return;
    if (turn.degrees == 0 && !ownSize && RendererNative::CopyScaledDirect(*this, entry, dst, tint)) return;
    RendererNative::CopyTexture(*this, entry.texture, dst, tint, turn);
}

// Type sizes are scaled here, before the text renderer sees them, so glyphs are laid out at their
// size on the output. glyphScale is handed on as it is.
void Renderer::DrawText(const std::string& value, const TextStyle& style, const DrawRect& canvasRect,
                        const DrawColor& color, float glyphScale, const DrawTurn& canvasTurn) {
    if (value.empty() || color.Invisible()) return;
    TextStyle pixels = style;
    pixels.size = style.size * scale;
    pixels.minSize = style.minSize * scale;
    sdl->text.Draw(sdl->renderer, value, pixels, CanvasToOutput(canvasRect), glyphScale, ToOutput(canvasTurn),
                   color);
}

// Each clip is kept in output pixels and already cut by the one below it, so the last entry alone
// is the clip in force, and popping brings back the outer one without working it out again. A
// nested clip can only narrow. Each push needs its PopClip.
void Renderer::PushClip(const DrawRect& canvasRect) {
    DrawRect out = CanvasToOutput(canvasRect);
    if (!clips.empty()) out = out.Intersect(clips.back());
    clips.push_back(out);
    ApplyClip();
}

void Renderer::PopClip() {
    // One pop too many does nothing.
    if (!clips.empty()) clips.pop_back();
    ApplyClip();
}

// Gives the clip in force as whole pixels; false means no clip is set, and rect is then left
// unset. SDL's clip and the direct blends both take it from here, so they cut at the same pixels.
bool RendererNative::ClipPixels(const Renderer& r, SDL_Rect& rect) {
    if (r.clips.empty()) return false;
    const DrawRect& c = r.clips.back();
    // The edges are rounded, not the width: from 10.4 with width 5.2 the clip runs from 10 to 16.
    // Neighbouring clips that share an edge therefore share it after rounding too.
    int left = static_cast<int>(std::lround(c.x)), top = static_cast<int>(std::lround(c.y));
    int right = static_cast<int>(std::lround(c.Right())), bottom = static_cast<int>(std::lround(c.Bottom()));
    // An empty clip must draw nothing; SDL treats a zero-size rect as "no clip".
    rect = {left, top, std::max(1, right - left), std::max(1, bottom - top)};
    // One pixel outside the output is a clip SDL accepts and nothing can be seen through.
    if (right <= left || bottom <= top) rect = {-10, -10, 1, 1};
    return true;
}

void Renderer::ApplyClip() {
    SDL_Rect rect;
    // A null rect turns SDL's clipping off once the last clip is popped.
    SDL_RenderSetClipRect(sdl->renderer, RendererNative::ClipPixels(*this, rect) ? &rect : nullptr);
}

// The pixels a fill may touch: its truncated rect, cut by the surface and by the clip. It reads
// the surface's size, so callers check first that there is a surface. The result can be empty.
SoftwareBlend::PixelRect Renderer::DirectFillArea(const DrawRect& outputRect) const {
    SoftwareBlend::PixelRect area =
        SoftwareBlend::Intersect(TruncatedRect(outputRect, true), {0, 0, sdl->surface->w, sdl->surface->h});
    if (SDL_Rect clip; RendererNative::ClipPixels(*this, clip))
        area = SoftwareBlend::Intersect(area, {clip.x, clip.y, clip.w, clip.h});
    return area;
}

// Fills straight into the surface. False means there is no surface or alpha is 0, and nothing was
// done. True means the fill is finished, also when the clip left none of it, so that callers do
// not go on to SDL for nothing.
bool Renderer::BlendFillDirect(const DrawRect& outputRect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (!sdl->surface || a == 0) return false;
    const SoftwareBlend::PixelRect area = DirectFillArea(outputRect);
    if (area.w <= 0 || area.h <= 0) return true;
    // What SDL has queued goes onto the surface first, so the order of the drawing holds.
    SDL_RenderFlush(sdl->renderer);
    // SDL's pitch counts bytes; divided by 4 it is the step between rows in pixels, which can be
    // wider than the row itself.
    SoftwareBlend::FillRect(static_cast<uint32_t*>(sdl->surface->pixels), sdl->surface->pitch / 4, area, r, g,
                            b, a);
    return true;
}

// Blends a cached picture at its own size, with its corner at x, y cut to whole pixels. It needs
// an entry that kept its pixels. The caller has to make sure that no scaling is wanted, as no
// target size is passed in.
bool RendererNative::CopyCachedDirect(Renderer& self, const TextureCache::Entry& entry, float x, float y,
                                      const DrawColor& tint) {
    if (!self.sdl->surface || entry.pixels.empty()) return false;
    Uint8 r = Channel(tint.r), g = Channel(tint.g), b = Channel(tint.b), a = Channel(tint.a);
    // Nothing to blend counts as done, so the caller does not try again through SDL.
    if (a == 0) return true;
    SoftwareBlend::PixelRect dst{static_cast<int>(x), static_cast<int>(y), entry.width, entry.height};
    SoftwareBlend::PixelRect area =
        SoftwareBlend::Intersect(dst, {0, 0, self.sdl->surface->w, self.sdl->surface->h});
    if (SDL_Rect clip; RendererNative::ClipPixels(self, clip))
        area = SoftwareBlend::Intersect(area, {clip.x, clip.y, clip.w, clip.h});
    if (area.w <= 0 || area.h <= 0) return true;
    SDL_RenderFlush(self.sdl->renderer);
    const int pitch = self.sdl->surface->pitch / 4;
    uint32_t* out =
        static_cast<uint32_t*>(self.sdl->surface->pixels) + static_cast<long>(area.y) * pitch + area.x;
    // What the clip cuts off on the left and top is skipped in the picture too: with dst.x at -5
    // and area.x at 0, each row is read from its sixth texel.
    const uint32_t* in =
        entry.pixels.data() + static_cast<long>(area.y - dst.y) * entry.width + (area.x - dst.x);
    // Untinted and unfaded, SDL blends with a blitter of its own rounding: that one's arithmetic.
    if ((r & g & b & a) == 255)
        SoftwareBlend::BlendStraight(out, pitch, in, entry.width, area.w, area.h);
    else
        SoftwareBlend::BlendModulated(out, pitch, in, entry.width, area.w, area.h, r, g, b, a);
    return true;
}

// Stretches a cached picture to the size of dst and blends the result. False leaves the surface
// untouched, and the caller then copies through SDL. The cases that decline are all decided before
// the queue is flushed.
bool RendererNative::CopyScaledDirect(Renderer& self, const TextureCache::Entry& entry, const DrawRect& dst,
                                      const DrawColor& tint) {
    if (!self.sdl->surface || entry.pixels.empty() || entry.width < 2 || entry.height < 2) return false;
    // The whole pixels SDL's software renderer takes the rect as (each figure truncated).
    SoftwareBlend::PixelRect area{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                                  static_cast<int>(dst.h)};
    // The rect has no whole pixel after truncation, so nothing is left to draw.
    if (area.w <= 0 || area.h <= 0) return true;
    // Clipped, SDL's steps start elsewhere in the picture: that one SDL draws itself.
    SDL_Rect clip;
    // Any clip at all sends the copy to SDL, even one that would not cut this rect.
    if (ClipPixels(self, clip)) return false;
    // The surface's edges cut just as a clip does, so a rect reaching over them is declined too.
    if (area.x < 0 || area.y < 0 || area.x + area.w > self.sdl->surface->w || area.y + area.h > self.sdl->surface->h)
        return false;
    Uint8 r = Channel(tint.r), g = Channel(tint.g), b = Channel(tint.b), a = Channel(tint.a);
    if (a == 0) return true;
    // As SDL does it: the picture stretched linearly to the rect's size (by SDL's own stretch,
    // vectorised), then blended in.
    static std::vector<uint32_t> stretched; // the frame thread's own
    // The buffer stays between calls, so once it is large enough a stretch allocates nothing. It
    // also ties this method to one thread, and each call overwrites what the last one left.
    stretched.resize(static_cast<size_t>(area.w) * area.h);
    // These surfaces only wrap memory that others own, so freeing them leaves the pixels alone.
    // The source is only read, which is what lets the const be cast away.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(entry.pixels.data()), entry.width,
                                                           entry.height, 32, entry.width * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(stretched.data(), area.w, area.h, 32, area.w * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    const bool made = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (!made) return false;
    SDL_RenderFlush(self.sdl->renderer);
    const int pitch = self.sdl->surface->pitch / 4;
    uint32_t* out = static_cast<uint32_t*>(self.sdl->surface->pixels) + static_cast<long>(area.y) * pitch + area.x;
    // The and of the four bytes is 255 only when each one is 255, which means no tint and no fade.
    if ((r & g & b & a) == 255)
        SoftwareBlend::BlendStraight(out, pitch, stretched.data(), area.w, area.w, area.h);
    else
        SoftwareBlend::BlendModulated(out, pitch, stretched.data(), area.w, area.w, area.h, r, g, b, a);
    return true;
}

// Copies an opaque run-time texture at its own size straight into the surface. True can also mean
// that nothing was drawn, because the rect is clipped away or its picture could not be made; false
// asks the caller to use SDL.
bool Renderer::CopyOpaqueDirect(const TextureHandle& texture, const DrawRect& outputRect,
                                const DrawColor& tint, const DrawTurn& turn) {
    detail::RuntimeTexture* t = texture.state.get();
    // Only textures from CreateStretchedTexture carry pixels or a source to make them from; one
    // made by CreateTexture has just its SDL texture and is declined here.
    if (!sdl->surface || !t || (!t->pixels && t->source.empty()) || turn.degrees != 0) return false;
    // Only alpha may vary here: a colour tint would need each texel multiplied.
    if (Channel(tint.r) != 255 || Channel(tint.g) != 255 || Channel(tint.b) != 255) return false;
    SoftwareBlend::PixelRect dst = TruncatedRect(outputRect, false);
    if (dst.w != t->width || dst.h != t->height) return false; // scaled: SDL's own copy
    SoftwareBlend::PixelRect area = SoftwareBlend::Intersect(dst, {0, 0, sdl->surface->w, sdl->surface->h});
    if (SDL_Rect clip; RendererNative::ClipPixels(*this, clip))
        area = SoftwareBlend::Intersect(area, {clip.x, clip.y, clip.w, clip.h});
    if (area.w <= 0 || area.h <= 0) return true;
    // The stretch waits until some of the picture is seen. If it fails, the texture draws as
    // nothing, which is still an answer.
    if (!Stretch(*t)) return true;
    SDL_RenderFlush(sdl->renderer);
    const int pitch = sdl->surface->pitch / 4;
    uint32_t* out = static_cast<uint32_t*>(sdl->surface->pixels) + static_cast<long>(area.y) * pitch + area.x;
    // The pixels may have been made by the Stretch just above, so the pointer is taken only now.
    const uint32_t* in = t->pixels.get() + static_cast<long>(area.y - dst.y) * t->width + (area.x - dst.x);
    Uint8 alpha = Channel(tint.a);
    // At full alpha an opaque texel simply replaces what is there. The rows are copied one by one
    // because picture and surface step by different widths.
    if (alpha == 255) {
        for (int y = 0; y < area.h; ++y)
            std::memcpy(out + static_cast<long>(y) * pitch, in + static_cast<long>(y) * t->width,
                        static_cast<size_t>(area.w) * 4);
    } else {
        SoftwareBlend::BlendOpaque(out, pitch, in, t->width, area.w, area.h, alpha);
    }
    return true;
}

// Blends a picture and a fill over it in one pass over the surface, in place of two. Both have to
// cover the whole surface with no clip set. On false nothing has been drawn, neither picture nor
// fill, and both are still up to the caller.
bool Renderer::DrawTextureUnderFill(const TextureHandle& texture, const DrawRect& canvasRect, const DrawColor& tint,
                                    const DrawRect& fillRect, const DrawColor& fill) {
    detail::RuntimeTexture* t = texture.state.get();
    if (!sdl->surface || !clips.empty() || !texture.Valid() || !t || (!t->pixels && t->source.empty())) return false;
    if (tint.Invisible() || fill.Invisible() || canvasRect.Empty() || fillRect.Empty()) return false;
    if (Channel(tint.r) != 255 || Channel(tint.g) != 255 || Channel(tint.b) != 255) return false;
    const Uint8 alpha = Channel(tint.a), fillAlpha = Channel(fill.a);
    if (alpha == 0 || fillAlpha == 0) return false;
    const SoftwareBlend::PixelRect surface{0, 0, sdl->surface->w, sdl->surface->h};
    auto whole = [&](const SoftwareBlend::PixelRect& p) {
        return p.x == 0 && p.y == 0 && p.w == surface.w && p.h == surface.h;
    };
    // The pixels each draw takes on its own: the copy unscaled, the fill at least a pixel.
    const SoftwareBlend::PixelRect dst = TruncatedRect(CanvasToOutput(canvasRect), false);
    // The picture must be unscaled, and what the surface leaves of it must be the whole surface; a
    // single uncovered row or column declines.
    if (dst.w != t->width || dst.h != t->height || !whole(SoftwareBlend::Intersect(dst, surface))) return false;
    if (!whole(SoftwareBlend::Intersect(TruncatedRect(CanvasToOutput(fillRect), true), surface))) return false;
    if (!Stretch(*t)) return false;
    SDL_RenderFlush(sdl->renderer);
    const int pitch = sdl->surface->pitch / 4;
    // Covering the surface means dst starts at or before its corner, so neither figure is
    // positive: with dst at -2, -3 reading starts at row 3, column 2.
    const uint32_t* in = t->pixels.get() + static_cast<long>(-dst.y) * t->width - dst.x;
    SoftwareBlend::BlendOpaqueThenFill(static_cast<uint32_t*>(sdl->surface->pixels), pitch, in, t->width, surface.w,
                                       surface.h, alpha, Channel(fill.r), Channel(fill.g), Channel(fill.b),
                                       fillAlpha);
    return true;
}

// Whether KeepFrame and PutFrame can work: both need the memory surface.
bool Renderer::KeepsFrames() const {
    return sdl && sdl->surface;
}

// Copies the frame so far into a buffer packed without row padding, for PutFrame to bring back.
// False leaves into and count as they were.
bool Renderer::KeepFrame(std::unique_ptr<uint32_t[]>& into, size_t& count) {
    if (!sdl->surface) return false;
    SDL_RenderFlush(sdl->renderer);
    const int w = sdl->surface->w, h = sdl->surface->h, pitch = sdl->surface->pitch / 4;
    const size_t size = static_cast<size_t>(w) * h;
    // The buffer is replaced only when the number of pixels changed, so keeping a frame over and
    // over at one size allocates once.
    if (!into || count != size) into.reset(new uint32_t[size]);
    count = size;
    const auto* from = static_cast<const uint32_t*>(sdl->surface->pixels);
    for (int y = 0; y < h; ++y)
        std::memcpy(into.get() + static_cast<long>(y) * w, from + static_cast<long>(y) * pitch,
                    static_cast<size_t>(w) * 4);
    return true;
}

// Overwrites the whole surface with a kept frame. A count that does not match the surface's pixels
// is refused, since the rows would be read at the wrong width or past the end.
bool Renderer::PutFrame(const uint32_t* from, size_t count) {
    if (!sdl->surface || !from) return false;
    const int w = sdl->surface->w, h = sdl->surface->h, pitch = sdl->surface->pitch / 4;
    if (count != static_cast<size_t>(w) * h) return false;
    // Drawing still queued has to land before the copy; flushed later, it would come out on top of
    // the frame put back.
    SDL_RenderFlush(sdl->renderer);
    auto* to = static_cast<uint32_t*>(sdl->surface->pixels);
    for (int y = 0; y < h; ++y)
        std::memcpy(to + static_cast<long>(y) * pitch, from + static_cast<long>(y) * w,
                    static_cast<size_t>(w) * 4);
    return true;
}

Screenshot Renderer::Capture() const {
    return Screenshot::Capture(*this);
}

bool Renderer::SaveScreenshot(const std::string& path) const {
    return Capture().SavePng(path);
}

// Counts the pictures in the three caches and the live run-time textures. The one-pixel white
// texture is not included.
size_t Renderer::TextureCount() const {
    return sdl->shapes.Count() + sdl->svgs.Textures().Count() + sdl->text.Strings().Count() +
           RuntimeTextureCount();
}

// Copies a part of a texture, or all of it when source is null, to a rect in output pixels. The
// tint is set on the texture itself, as in CopyTexture.
void RendererNative::CopyToOutput(Renderer& r, SDL_Texture* texture, const DrawRect* source,
                                  const DrawRect& outputRect, const DrawColor& color,
                                  const DrawTurn& outputTurn) {
    if (!texture || color.Invisible() || outputRect.Empty()) return;
    if (!source) {
        RendererNative::CopyTexture(r, texture, outputRect, color, outputTurn);
        return;
    }
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    // The part is taken in whole texels, cut towards zero, while the target keeps its fractions.
    SDL_Rect src{static_cast<int>(source->x), static_cast<int>(source->y), static_cast<int>(source->w),
                 static_cast<int>(source->h)};
    SDL_FRect dst{outputRect.x, outputRect.y, outputRect.w, outputRect.h};
    if (outputTurn.degrees != 0) {
        SDL_FPoint center{outputTurn.pivotX - dst.x, outputTurn.pivotY - dst.y};
        SDL_RenderCopyExF(r.sdl->renderer, texture, &src, &dst, outputTurn.degrees, &center, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopyF(r.sdl->renderer, texture, &src, &dst);
    }
}

// Draws one part of a texture scaled. On the software surface a size that holds is stretched once
// and kept as a picture of its own, which later frames copy one to one; in the other cases SDL
// scales the part at each draw.
void RendererNative::CopyStretchedPiece(Renderer& r, const std::string& key, SDL_Texture* texture,
                                        const DrawRect& source, const DrawRect& outputRect,
                                        const DrawColor& color, const DrawTurn& outputTurn,
                                        const std::function<SDL_Surface*()>& makePiece) {
    if (!texture || color.Invisible() || outputRect.Empty()) return;
    SoftwareBlend::PixelRect dst = TruncatedRect(outputRect, false);
    SoftwareBlend::PixelRect inside = SoftwareBlend::Intersect(dst, {0, 0, r.outputWidth, r.outputHeight});
    if (SDL_Rect clip; RendererNative::ClipPixels(r, clip))
        inside = SoftwareBlend::Intersect(inside, {clip.x, clip.y, clip.w, clip.h});
    // True when neither the output's edges nor the clip cut the piece.
    bool whole = inside.x == dst.x && inside.y == dst.y && inside.w == dst.w && inside.h == dst.h;
    bool scaled = dst.w != static_cast<int>(source.w) || dst.h != static_cast<int>(source.h);
    // A clipped stretch starts its steps elsewhere: that one SDL draws itself.
    if (!r.sdl->surface || outputTurn.degrees != 0 || !whole || !scaled || dst.w <= 0 || dst.h <= 0) {
        RendererNative::CopyToOutput(r, texture, &source, outputRect, color, outputTurn);
        return;
    }
    // Part and target size both go into the key: a 32 x 32 part from the corner drawn at 64 x 64
    // adds ":32x32+0+0>64x64".
    char size[128];
    std::snprintf(size, sizeof size, ":%gx%g+%g+%g>%dx%d", source.w, source.h, source.x, source.y, dst.w,
                  dst.h);
    // Made once the size holds for a second frame: a piece scaling in (a dialog opening) is
    // stretched by SDL frame by frame and leaves nothing behind.
    std::string pieceKey = key + size;
    const TextureCache::Entry* found = r.sdl->shapes.Find(pieceKey);
    // The first frame at a size only notes the key. The next frame finds it in last frame's set
    // and goes on to make the piece.
    if (!found && !r.coloursLastFrame.count(pieceKey)) {
        r.coloursThisFrame.insert(std::move(pieceKey));
        RendererNative::CopyToOutput(r, texture, &source, outputRect, color, outputTurn);
        return;
    }
    const auto& piece = found ? *found : r.sdl->shapes.Get(r.sdl->renderer, pieceKey, [&]() -> SDL_Surface* {
        // makePiece hands its surface over: it is freed here, whether or not the stretch worked.
        SDL_Surface* from = makePiece();
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, SDL_PIXELFORMAT_ARGB8888);
        bool stretched = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
        if (from) SDL_FreeSurface(from);
        // A target that was not filled must not be cached as a picture, so the cache gets null
        // instead.
        if (!stretched && to) {
            SDL_FreeSurface(to);
            to = nullptr;
        }
        return to;
    });
    // No picture came of it: the part is drawn from the original texture, scaled by SDL.
    if (!piece.texture) {
        RendererNative::CopyToOutput(r, texture, &source, outputRect, color, outputTurn);
        return;
    }
    DrawRect exact{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                   static_cast<float>(dst.h)};
    // exact has the piece's own size, so both ways copy it without scaling.
    if (!RendererNative::CopyCachedDirect(r, piece, exact.x, exact.y, color))
        RendererNative::CopyTexture(r, piece.texture, exact, color, {});
}

// Draws a run-time texture, stretched to the rect or, with preserveAspect, as large as fits and
// centred in it.
void Renderer::DrawTexture(const TextureHandle& texture, const DrawRect& canvasRect, const DrawColor& tint,
                           const DrawTurn& canvasTurn, bool preserveAspect) {
    if (!texture.Valid() || tint.Invisible() || canvasRect.Empty()) return;
    DrawRect out = CanvasToOutput(canvasRect);
    if (preserveAspect && texture.Height() > 0 && out.h > 0) {
        float aspect = static_cast<float>(texture.Width()) / texture.Height();
        // A texture twice as wide as high in a box of 100 x 100 gets w = min(100, 200) = 100 and h
        // = 50, then moves down by 25.
        float w = std::min(out.w, out.h * aspect), h = w / aspect;
        out = {out.x + (out.w - w) / 2, out.y + (out.h - h) / 2, w, h};
    }
    DrawTurn turn = ToOutput(canvasTurn);
    if (CopyOpaqueDirect(texture, out, tint, turn)) return;
    // TextureOf is asked only after the direct copy declined, so a picture that goes straight into
    // the surface never needs an SDL texture as well.
    RendererNative::CopyTexture(*this, RendererNative::TextureOf(*this, texture), out, tint, turn);
}

// Fills many rects of one colour, given in output pixels and not on the canvas. On the surface
// they are blended one after another, so where translucent rects overlap the colour is laid on
// twice.
void Renderer::FillOutputRects(const DrawRect* outputRects, size_t count, const DrawColor& color) {
    if (count == 0 || color.Invisible()) return;
    Uint8 alpha = Channel(color.a);
    if (sdl->surface) {
        if (alpha == 0) return;
        // Many small rects (spans of a mask): the clip and the flush once for all of them.
        SoftwareBlend::PixelRect bounds{0, 0, sdl->surface->w, sdl->surface->h};
        if (SDL_Rect clip; RendererNative::ClipPixels(*this, clip))
            bounds = SoftwareBlend::Intersect(bounds, {clip.x, clip.y, clip.w, clip.h});
        if (bounds.w <= 0 || bounds.h <= 0) return;
        SDL_RenderFlush(sdl->renderer);
        auto* pixels = static_cast<uint32_t*>(sdl->surface->pixels);
        const int pitch = sdl->surface->pitch / 4;
        const Uint8 r = Channel(color.r), g = Channel(color.g), b = Channel(color.b);
        for (size_t i = 0; i < count; ++i) {
            const SoftwareBlend::PixelRect area =
                SoftwareBlend::Intersect(TruncatedRect(outputRects[i], true), bounds);
            // A rect outside the bounds is skipped by itself; the others still draw.
            if (area.w > 0 && area.h > 0) SoftwareBlend::FillRect(pixels, pitch, area, r, g, b, alpha);
        }
        return;
    }
    // SDL takes an array of its own rect type, so the rects are copied over and drawn with one
    // call.
    std::vector<SDL_FRect> rects(count);
    for (size_t i = 0; i < count; ++i)
        rects[i] = {outputRects[i].x, outputRects[i].y, outputRects[i].w, outputRects[i].h};
    SDL_SetRenderDrawColor(sdl->renderer, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
    if (alpha == 255) SDL_SetRenderDrawBlendMode(sdl->renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectsF(sdl->renderer, rects.data(), static_cast<int>(count));
    if (alpha == 255) SDL_SetRenderDrawBlendMode(sdl->renderer, SDL_BLENDMODE_BLEND);
}

// Fills a rect whose alpha changes from column to column. alphas needs one byte for each whole
// pixel of the truncated width, at least one. They replace the colour's own alpha, which is not
// read.
void Renderer::FillOutputColumns(const DrawRect& outputRect, const uint8_t* alphas, const DrawColor& color) {
    const SoftwareBlend::PixelRect whole = TruncatedRect(outputRect, true);
    if (!sdl->surface) {
        for (int i = 0; i < whole.w; ++i) {
            // A column that shows nothing would only cost a draw call.
            if (alphas[i] == 0) continue;
            DrawRect column{static_cast<float>(whole.x + i), static_cast<float>(whole.y), 1,
                            static_cast<float>(whole.h)};
            FillOutputRects(&column, 1, {color.r, color.g, color.b, alphas[i] / 255.0f});
        }
        return;
    }
    const SoftwareBlend::PixelRect area = DirectFillArea(outputRect);
    if (area.w <= 0 || area.h <= 0) return;
    SDL_RenderFlush(sdl->renderer);
    // When the clip cuts columns off the left, their alphas are skipped as well: with three cut,
    // the first one read is alphas[3].
    SoftwareBlend::FillColumns(static_cast<uint32_t*>(sdl->surface->pixels), sdl->surface->pitch / 4, area,
                               alphas + (area.x - whole.x), Channel(color.r), Channel(color.g), Channel(color.b));
}

// Draws many small turned copies of one shape. Turn and size are rounded to a few steps, so that
// quads share pictures in place of one each. Only a quad's width decides its size step: its height
// is tested for being above zero and otherwise follows baseH.
void Renderer::DrawShapeQuads(const ShapeStyle& shape, float baseW, float baseH, const ShapeQuad* quads,
                              size_t count) {
    if (baseW <= 0 || baseH <= 0) return;
    constexpr int TURN_STEPS = 32; // per half turn: the pieces are symmetric
    constexpr int SIZE_STEPS = 8;  // per base size
    // On the software surface each piece is a white picture of its size and turn, kept with its
    // pixels and blended straight in with the quad's colour: a piece baked in its colour goes
    // through the software renderer's own blitter, several times slower per pixel.
    const bool tinted = IsHeadless();
    TextureCache& cache = tinted ? sdl->svgs.Textures() : sdl->shapes; // the first keeps its pixels
    // Particles share a handful of colours, turns and sizes: look each up once per call.
    std::unordered_map<uint64_t, const TextureCache::Entry*> seen;
    for (size_t i = 0; i < count; ++i) {
        const ShapeQuad& q = quads[i];
        if (q.color.Invisible() || q.w <= 0 || q.h <= 0) continue;
        // fmod keeps the sign of the angle: -30 stays -30 and becomes 150, the same look for a
        // shape that repeats after half a turn.
        float half = std::fmod(q.degrees, 180.0f);
        if (half < 0) half += 180;
        // 45 degrees is step 8. 178 degrees rounds to step 32, which the remainder brings back to
        // 0, the same picture.
        int turn = static_cast<int>(std::lround(half / 180.0f * TURN_STEPS)) % TURN_STEPS;
        // A quad 21 wide on a base of 28 gets step 6. A tiny one still gets step 1, so it does not
        // vanish.
        int size = std::max(1, static_cast<int>(std::lround(q.w / baseW * SIZE_STEPS)));
        uint32_t rgb =
            tinted ? 0xFFFFFF : (Channel(q.color.r) << 16) | (Channel(q.color.g) << 8) | Channel(q.color.b);
        // The three parts take separate bits: the turn, below 32, in the low eight, the size from
        // bit 8 up and the colour from bit 24 up.
        uint64_t id = (static_cast<uint64_t>(rgb) << 24) | (static_cast<uint64_t>(size) << 8) | turn;
        auto found = seen.find(id);
        if (found == seen.end()) {
            // Baked at the pixel size it is drawn at: the software renderer's scaling and
            // colour modulation are what would cost, not the number of small textures.
            float factor = scale * size / SIZE_STEPS;
            // At scale 0.5 and size step 6 the factor is 0.375, so a base of 28 x 16 is made 11 x
            // 6 pixels.
            int w = std::max(1, static_cast<int>(std::lround(baseW * factor)));
            int h = std::max(1, static_cast<int>(std::lround(baseH * factor)));
            ShapeStyle pixels = shape;
            pixels.radius = shape.radius * factor;
            pixels.thickness = shape.thickness * factor;
            char suffix[24];
            // The shape's key is built without the turn, so the suffix keeps the turned pictures
            // of one shape apart.
            std::snprintf(suffix, sizeof suffix, ":q%d", turn);
            float degrees = turn * 180.0f / TURN_STEPS;
            // The picture cache also holds pictures of files: the prefix keeps the names apart.
            std::string key = (tinted ? "particle:" : "") + RendererShapes::Key(pixels, w, h, rgb) + suffix;
            const auto& made = cache.Get(sdl->renderer, key, [&] {
                return RendererShapes::RasteriseTurned(pixels, w, h, degrees, rgb);
            });
            // The map holds the address of a cache entry, so entries have to stay where they are
            // while later quads in this loop add more.
            found = seen.emplace(id, &made).first;
        }
        const TextureCache::Entry& entry = *found->second;
        if (!entry.texture) continue;
        // A copy at the piece's own size, on whole pixels.
        float cx = offsetX + q.x * scale, cy = offsetY + q.y * scale;
        // The quad's point is its centre. The corner is found from the picture's own size, as a
        // turned picture need not measure w by h.
        DrawRect dst{static_cast<float>(std::lround(cx - entry.width / 2.0f)),
                     static_cast<float>(std::lround(cy - entry.height / 2.0f)),
                     static_cast<float>(entry.width), static_cast<float>(entry.height)};
        if (tinted) {
            if (!RendererNative::CopyCachedDirect(*this, entry, dst.x, dst.y, q.color))
                RendererNative::CopyToOutput(*this, entry.texture, nullptr, dst, q.color);
            continue;
        }
        SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), entry.width, entry.height};
        // The colour is baked into this texture; only the alpha differs from quad to quad.
        SDL_SetTextureAlphaMod(entry.texture, Channel(q.color.a));
        SDL_RenderCopy(sdl->renderer, entry.texture, nullptr, &whole);
    }
}

// Makes a texture from width x height packed ARGB pixels. They are copied into it, so the caller
// may drop its buffer afterwards. Bad arguments give an empty handle without a word; a failure in
// SDL is logged as well.
TextureHandle Renderer::CreateTexture(int width, int height, const uint32_t* argb) {
    TextureHandle handle;
    if (width <= 0 || height <= 0 || !argb) return handle;
    SDL_Texture* texture =
        SDL_CreateTexture(sdl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, argb, width * 4) != 0) {
        LogStream::Write(LogType::Error, std::string("Renderer: run-time texture failed: ") + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return handle;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The texture is entered in the live set only once it is complete, so the failures above have
    // nothing to undo there.
    Track(handle, width, height).texture = texture;
    return handle;
}

// Gives the handle a fresh state and lists it among the live textures. The handle owns the state;
// the set holds a bare pointer to it.
detail::RuntimeTexture& Renderer::Track(TextureHandle& handle, int width, int height) {
    handle.state = std::make_unique<detail::RuntimeTexture>();
    handle.state->width = width;
    handle.state->height = height;
    // One counter serves every renderer, so no two textures share a serial. It is counted up
    // first, so the first one is 1.
    static std::atomic<uint64_t> serials{0};
    handle.state->serial = ++serials;
    handle.state->owner = runtimeTextures;
    runtimeTextures->live.push_back(handle.state.get());
    return *handle.state;
}

// Makes a texture meant to be drawn at outWidth x outHeight. On the surface, an opaque picture
// keeps a copy of its source and is stretched later, by MakeReady or by its first draw. Otherwise
// the result is a texture of the small size, scaled at each draw, so the handle's size then
// differs from the one asked for.
TextureHandle Renderer::CreateStretchedTexture(int width, int height, const uint32_t* argb, int outWidth,
                                               int outHeight) {
    if (width <= 0 || height <= 0 || !argb) return {};
    // Every pixel is checked, because the direct copy replaces what is below without looking at
    // the texels' alpha.
    bool opaque = std::all_of(argb, argb + static_cast<size_t>(width) * height,
                              [](uint32_t p) { return (p >> 24) == 0xFF; });
    if (!sdl->surface || !opaque || outWidth <= 0 || outHeight <= 0) {
        TextureHandle small = CreateTexture(width, height, argb);
        // An empty handle, for a texture that could not be made, has no state to reach into.
        if (small) SDL_SetTextureScaleMode(small.state->texture, SDL_ScaleModeLinear);
        return small;
    }
    // Stretched once, at the first draw, the same way a scaled copy stretches it each frame.
    TextureHandle handle;
    detail::RuntimeTexture& made = Track(handle, outWidth, outHeight);
    made.source.assign(argb, argb + static_cast<size_t>(width) * height);
    made.sourceWidth = width;
    made.sourceHeight = height;
    return handle;
}

// Spreads the stretch over several calls: for 1000 rows, a share of 0.25 does 250 rows a call and
// answers true on the fourth. False means not ready yet, and also comes back for an empty handle
// or a stretch that failed, so a caller should not wait on it without end.
bool Renderer::MakeReady(const TextureHandle& texture, float share) {
    detail::RuntimeTexture* t = texture.state.get();
    if (!t) return false;
    if (t->texture || t->pixels) return true;
    const int rows = static_cast<int>(std::ceil(std::clamp(share, 0.0f, 1.0f) * static_cast<float>(t->height)));
    // At least one row is done each time, so that even a share of 0 gets to the end.
    return StretchRows(*t, std::max(rows, 1));
}

// Finishes whatever rows MakeReady has left, all at once.
bool Renderer::Stretch(detail::RuntimeTexture& t) {
    return StretchRows(t, t.height);
}

// Does the next rows of the stretch and answers whether the picture is complete. The work grows in
// partial and moves to pixels only at the end, so code that tests pixels never meets a half-made
// picture.
bool Renderer::StretchRows(detail::RuntimeTexture& t, int rows) {
    // Complete already, or nothing to work from: a texture made by CreateTexture, or one whose
    // stretch failed earlier.
    if (t.pixels || t.source.empty()) return t.pixels != nullptr;
    if (!t.partial) {
        t.partial = runtimeTextures->TakePixels(static_cast<size_t>(t.width) * t.height);
        t.stretchedRows = 0;
    }
    // The last portion is cut to the rows that are left.
    const int end = std::min(t.height, t.stretchedRows + std::max(rows, 0));
    if (SoftwareBlend::StretchLinearRows(t.source.data(), t.sourceWidth, t.sourceHeight, t.partial.get(), t.width,
                                         t.height, t.stretchedRows, end)) {
        t.stretchedRows = end;
        if (end < t.height) return false;
        // The source is no longer needed, and the shrink gives its memory back, which clear alone
        // would not.
        t.source.clear();
        t.source.shrink_to_fit();
        t.pixels = std::move(t.partial);
        return true;
    }
    // SDL's own stretch, whole.
    std::unique_ptr<uint32_t[]> big = std::move(t.partial);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(t.source.data(), t.sourceWidth, t.sourceHeight, 32,
                                                           t.sourceWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(big.get(), t.width, t.height, 32, t.width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
    bool stretched = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    // The source goes even when the stretch failed. With it empty and pixels null, later calls
    // return at the top, so neither the attempt nor the message is repeated.
    t.source.clear();
    t.source.shrink_to_fit();
    if (!stretched) {
        // Drawn as nothing from now on, and said so once.
        LogStream::Write(LogType::Error,
                         std::string("Renderer: stretching a texture failed: ") + SDL_GetError());
        return false;
    }
    t.pixels = std::move(big);
    return true;
}

// Gives the SDL texture of a handle, making it on first use from the stretched pixels. Null means
// there is nothing to draw, which CopyTexture accepts.
SDL_Texture* RendererNative::TextureOf(Renderer& r, const TextureHandle& handle) {
    detail::RuntimeTexture* t = handle.state.get();
    if (!t) return nullptr;
    if (!t->texture && r.Stretch(*t)) {
        t->texture = SDL_CreateTexture(r.sdl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       t->width, t->height);
        if (!t->texture || SDL_UpdateTexture(t->texture, nullptr, t->pixels.get(), t->width * 4) != 0) {
            LogStream::Write(LogType::Error,
                             std::string("Renderer: run-time texture failed: ") + SDL_GetError());
            if (t->texture) SDL_DestroyTexture(t->texture);
            t->texture = nullptr;
            // The source was already dropped when the stretch ended, so without pixels Stretch
            // answers false from now on.
            t->pixels.reset(); // drawn as nothing from now on, and said so once
            return nullptr;
        }
        SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
    }
    return t->texture;
}

// Lends the surface's own pixels without a copy. This works only for a rect that is the whole
// surface, with rows that follow each other without padding; otherwise the answer is null and
// width and height are not touched. The pointer is not a snapshot: later drawing shows through it.
const uint32_t* Renderer::FramePixels(const DrawRect& outputRect, int& width, int& height) {
    if (!sdl->surface || outputRect.x != 0 || outputRect.y != 0 || outputRect.w != sdl->surface->w ||
        outputRect.h != sdl->surface->h || sdl->surface->pitch != sdl->surface->w * 4)
        return nullptr;
    SDL_RenderFlush(sdl->renderer);
    width = sdl->surface->w;
    height = sdl->surface->h;
    return static_cast<const uint32_t*>(sdl->surface->pixels);
}

// Copies a part of the output into argb, from a window or the surface alike. The rect is cut to
// the output and then grown to whole pixels, so 10.4 to 20.2 reads columns 10 to 20, a width of
// 11.
bool Renderer::ReadPixels(const DrawRect& outputRect, std::vector<uint32_t>& argb, int& width,
                          int& height) const {
    DrawRect whole{0, 0, static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
    DrawRect r = outputRect.Intersect(whole);
    int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
    width = std::max(0, static_cast<int>(std::ceil(r.Right())) - left);
    height = std::max(0, static_cast<int>(std::ceil(r.Bottom())) - top);
    // Nothing inside the output: this is not logged, and argb keeps what it had.
    if (width == 0 || height == 0) return false;
    argb.resize(static_cast<size_t>(width) * height);
    SDL_Rect rect{left, top, width, height};
    if (SDL_RenderReadPixels(sdl->renderer, &rect, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) != 0) {
        LogStream::Write(LogType::Error,
                         std::string("Renderer: reading the frame failed: ") + SDL_GetError());
        // The outputs were already set for the read, so they are emptied again to match the
        // failure.
        width = height = 0;
        argb.clear();
        return false;
    }
    return true;
}

// Adds up the pictures the three caches have made. Run-time textures are not part of it, unlike in
// TextureCount.
uint64_t Renderer::TexturesMade() const {
    return sdl->shapes.MadeCount() + sdl->svgs.Textures().MadeCount() + sdl->text.Strings().MadeCount();
}

} // namespace korvel
