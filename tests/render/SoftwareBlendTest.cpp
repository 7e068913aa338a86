// The software surface's fast paths against SDL's own software drawing, pixel for pixel:
// translucent fills (the arithmetic over every destination value, and where a fractional,
// clipped or off-screen rect lands) and a faded opaque still, drawn once-stretched against
// the small still stretched by SDL in the frame.

#include "platform/SoftwareBlend.h"
#include "platform/Renderer.h"
#include "platform/RendererNative.h"
#include "platform/RendererShapes.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace korvel {
namespace {

// The reference side of these tests: a plain surface that SDL's software renderer draws into. Its
// pixels can be written straight into the surface as a background and read back the same way.
struct SdlTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SdlTarget(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        // SDL's default for fills is to overwrite, so blending is switched on for translucent
        // ones.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~SdlTarget() {
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t* Pixels() { return static_cast<uint32_t*>(surface->pixels); }
    // Reads the pixels as one block, which works because 32-bit rows have no padding here. SDL
    // queues its drawing, so call SDL_RenderFlush before this or the copy may lack the last
    // commands.
    std::vector<uint32_t> Copy() { return {Pixels(), Pixels() + surface->w * surface->h}; }
};

// Opaque noise: every channel value shows up under the blend.
std::vector<uint32_t> Noise(size_t count, uint32_t seed) {
    // The same seed gives the same pixels each time, so a failure repeats and two surfaces can
    // start from equal backgrounds.
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(count);
    for (uint32_t& p : pixels)
        p = 0xFF000000u | (random() & 0xFFFFFFu);
    return pixels;
}

TEST(SoftwareBlend, TranslucentFillMatchesSdlOverEveryBackground) {
    const int w = 256, h = 64;
    // The extremes 1, 2, 254 and 255 are where rounding in a blend tends to slip; the rest cover
    // the middle.
    for (uint8_t alpha : {1, 2, 77, 128, 153, 200, 254, 255}) {
        SdlTarget sdl(w, h);
        std::vector<uint32_t> ours = Noise(w * h, alpha);
        // Both sides start from identical noise, so a difference afterwards comes from the blend
        // alone. 256 x 64 pixels give each of the 256 channel values about 64 chances to appear.
        std::copy(ours.begin(), ours.end(), sdl.Pixels());
        SDL_SetRenderDrawColor(sdl.renderer, 29, 200, 255, alpha);
        SDL_RenderFillRect(sdl.renderer, nullptr);
        SDL_RenderFlush(sdl.renderer);
        // The stride is counted in pixels here, not in bytes as SDL does.
        SoftwareBlend::FillRect(ours.data(), w, {0, 0, w, h}, 29, 200, 255, alpha);
        // Equality is exact: a difference of one in a single channel fails.
        EXPECT_EQ(ours, sdl.Copy()) << "alpha " << int(alpha);
    }
}

TEST(SoftwareBlend, FadedOpaqueCopyMatchesSdl) {
    const int w = 256, h = 64;
    std::vector<uint32_t> source = Noise(w * h, 7);
    for (uint8_t alpha : {1, 40, 128, 254}) {
        SdlTarget sdl(w, h);
        std::vector<uint32_t> ours = Noise(w * h, alpha);
        std::copy(ours.begin(), ours.end(), sdl.Pixels());
        SDL_Texture* texture =
            SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        // SDL wants the row length in bytes, hence w * 4, while BlendOpaque below takes both
        // strides in pixels.
        SDL_UpdateTexture(texture, nullptr, source.data(), w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // The source is opaque, so the fade comes from this alpha alone, as it does from the last
        // argument of BlendOpaque.
        SDL_SetTextureAlphaMod(texture, alpha);
        SDL_RenderCopy(sdl.renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(sdl.renderer);
        SDL_DestroyTexture(texture);
        SoftwareBlend::BlendOpaque(ours.data(), w, source.data(), w, w, h, alpha);
        EXPECT_EQ(ours, sdl.Copy()) << "alpha " << int(alpha);
    }
}

// A string or sprite with its own alpha, tinted and faded, at fractional and clipped spots.
TEST(SoftwareBlend, TintedCachedCopyMatchesSdl) {
    const int w = 96, h = 64, tw = 37, th = 21;
    std::vector<uint32_t> texels(tw * th);
    std::mt19937 random(5);
    for (uint32_t& p : texels)
        p = random(); // every alpha, straight colours
    struct Case {
        float x, y;
        DrawColor tint;
        bool clipped;
        float scale = 1; // a copy stretched (linearly) over a rect this much larger
    };
    const Case cases[] = {
        {10.7f, 5.2f, {0.2f, 0.5f, 0.9f, 1}, false},     {3.0f, 30.9f, {1, 1, 1, 0.4f}, false},
        {-7.6f, -4.5f, {0.1f, 0.1f, 0.1f, 0.8f}, false}, {70.2f, 50.1f, {0.9f, 0.3f, 0.3f, 0.6f}, false},
        {20.5f, 20.5f, {0.5f, 0.6f, 0.7f, 1}, true},   {10.7f, 5.2f, {1, 1, 1, 1}, false},
        {-3.2f, 40.6f, {1, 1, 1, 1}, false},             {20.5f, 20.5f, {1, 1, 1, 1}, true},
        {10.7f, 5.2f, {1, 1, 1, 1}, false, 1.37f},       {4.2f, 3.9f, {0.3f, 0.8f, 0.5f, 0.7f}, false, 1.9f},
        {30.1f, 20.6f, {1, 1, 1, 1}, false, 0.63f},      {12.5f, 8.5f, {1, 1, 1, 0.5f}, false, 1.04f},
    };
    for (const Case& c : cases) {
        auto renderer = Renderer::CreateHeadless(w, h);
        ASSERT_NE(renderer, nullptr);
        renderer->SetCanvasSize({static_cast<float>(w), static_cast<float>(h)});
        renderer->Shapes().KeepPixels(true);
        const auto& entry = renderer->Shapes().Get(RendererNative::Of(*renderer), "test:texels", [&] {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
            std::copy(texels.begin(), texels.end(), static_cast<uint32_t*>(s->pixels));
            return s;
        });
        std::vector<uint32_t> background = Noise(w * h, 11);
        TextureHandle under = renderer->CreateTexture(w, h, background.data());
        DrawRect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->DrawTexture(under, all, {1, 1, 1, 1});
        SdlTarget sdl(w, h);
        std::copy(background.begin(), background.end(), sdl.Pixels());
        DrawRect clip{25.3f, 22.8f, 30.4f, 12.1f};
        if (c.clipped) {
            renderer->PushClip(clip);
            SDL_Rect r{25, 23, 31, 12}; // the renderer's rounding of the clip
            SDL_RenderSetClipRect(sdl.renderer, &r);
        }
        SDL_FRect dst{c.x, c.y, tw * c.scale, th * c.scale};
        if (c.scale == 1)
            ASSERT_TRUE(RendererNative::CopyCachedDirect(*renderer, entry, c.x, c.y, c.tint));
        else
            ASSERT_TRUE(RendererNative::CopyScaledDirect(*renderer, entry, {dst.x, dst.y, dst.w, dst.h}, c.tint));
        SDL_Texture* texture =
            SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear); // as every picture of the renderer
        SDL_UpdateTexture(texture, nullptr, texels.data(), tw * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        auto channel = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
        SDL_SetTextureColorMod(texture, channel(c.tint.r), channel(c.tint.g), channel(c.tint.b));
        SDL_SetTextureAlphaMod(texture, channel(c.tint.a));
        SDL_RenderCopyF(sdl.renderer, texture, nullptr, &dst);
        SDL_RenderFlush(sdl.renderer);
        SDL_DestroyTexture(texture);
        std::vector<uint32_t> drawn;
        int dw = 0, dh = 0;
        ASSERT_TRUE(renderer->ReadPixels(all, drawn, dw, dh));
        EXPECT_EQ(drawn, sdl.Copy()) << "at " << c.x << "," << c.y << " scaled " << c.scale;
    }
}

// The renderer draws onto stripes of opaque colour (drawn through SDL either way), then a
// translucent rect; SDL draws the same on its own surface.
TEST(SoftwareBlend, FillLandsWhereSdlPutsItWithClipsAndFractions) {
    const int w = 120, h = 80;
    struct Case {
        DrawRect rect;
        bool clipped;
        DrawRect clip;
    };
    const Case cases[] = {
        {{10.4f, 5.7f, 50.6f, 30.2f}, false, {}},
        {{-8.5f, -3.2f, 60, 40}, false, {}},  // off the top left
        {{100.2f, 70.9f, 40, 40}, false, {}}, // off the bottom right
        {{20, 20, 0.4f, 0.3f}, false, {}},    // under a pixel: still one
        {{0, 0, 120, 80}, true, {30.4f, 10.6f, 40.2f, 30}},
        {{0, 0, 120, 80}, true, {50, 50, 0, 0}}, // an empty clip draws nothing
    };
    for (const Case& c : cases) {
        auto renderer = Renderer::CreateHeadless(w, h);
        ASSERT_NE(renderer, nullptr);
        renderer->SetCanvasSize({static_cast<float>(w), static_cast<float>(h)});
        SdlTarget sdl(w, h);
        renderer->BeginFrame({0.2f, 0.4f, 0.6f, 1});
        // The clear colour 0.2, 0.4, 0.6 in bytes: 51, 102, 153.
        SDL_SetRenderDrawColor(sdl.renderer, 51, 102, 153, 255);
        SDL_RenderClear(sdl.renderer);
        // Six stripes of 20 px fill the 120 px width. Their colours differ, so a translucent rect
        // off by one column at a stripe's border blends with the wrong colour and is caught.
        for (int i = 0; i < 6; ++i) {
            DrawRect stripe{i * 20.0f, 0, 20, static_cast<float>(h)};
            float shade = i / 6.0f;
            renderer->DrawShape({}, stripe, {shade, 1 - shade, 0.5f, 1});
            // Opaque stripes replace what is below them. Blending goes back on straight after,
            // because the translucent rect needs it.
            SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl.renderer, static_cast<Uint8>(std::lround(shade * 255)),
                                   static_cast<Uint8>(std::lround((1 - shade) * 255)), 128, 255);
            SDL_FRect r{stripe.x, stripe.y, stripe.w, stripe.h};
            SDL_RenderFillRectF(sdl.renderer, &r);
            SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
        }
        if (c.clipped) {
            renderer->PushClip(c.clip);
            // Each edge is rounded by itself and the size comes from the difference. A clip from
            // 30.4 to 70.6 becomes 30 to 71, 41 px wide, where rounding the width 40.2 alone would
            // give 40.
            int left = static_cast<int>(std::lround(c.clip.x)), top = static_cast<int>(std::lround(c.clip.y));
            int right = static_cast<int>(std::lround(c.clip.Right()));
            int bottom = static_cast<int>(std::lround(c.clip.Bottom()));
            SDL_Rect clip{left, top, right - left, bottom - top};
            // For an empty clip SDL gets a one-pixel rect off the surface, so nothing it draws can
            // land on it.
            if (right <= left || bottom <= top) clip = {-10, -10, 1, 1};
            SDL_RenderSetClipRect(sdl.renderer, &clip);
        }
        renderer->DrawShape({}, c.rect, {1, 1, 1, 0.6f});
        // 153 is the rect's alpha of 0.6 in bytes.
        SDL_SetRenderDrawColor(sdl.renderer, 255, 255, 255, 153);
        SDL_FRect r{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
        SDL_RenderFillRectF(sdl.renderer, &r);
        SDL_RenderFlush(sdl.renderer);
        std::vector<uint32_t> drawn;
        int dw = 0, dh = 0;
        ASSERT_TRUE(
            renderer->ReadPixels({0, 0, static_cast<float>(w), static_cast<float>(h)}, drawn, dw, dh));
        EXPECT_EQ(drawn, sdl.Copy()) << "rect at " << c.rect.x << "," << c.rect.y;
    }
}

// Columns at an alpha each (a shadow's side edges) and many small rects at once (a mask's
// spans): the pixels SDL's own one-pixel-wide fills and its fill of many rects make, with
// fractions, clips, and parts off the surface.
TEST(SoftwareBlend, ColumnsAndManyRectsLandAsSdlFillsThem) {
    const int w = 120, h = 80;
    struct Case {
        const char* name;
        DrawRect rect;
        bool clipped;
        DrawRect clip;
    };
    const Case cases[] = {
        {"inside, fractional", {10.4f, 5.7f, 50.6f, 30.2f}, false, {}},
        {"off the top left", {-8.5f, -3.2f, 60, 40}, false, {}},
        {"off the bottom right", {100.2f, 70.9f, 40, 40}, false, {}},
        {"under a pixel high", {20, 20, 30, 0.3f}, false, {}},
        {"clipped", {0, 0, 120, 80}, true, {30.4f, 10.6f, 40.2f, 30}},
        {"an empty clip", {0, 0, 120, 80}, true, {50, 50, 0, 0}},
    };
    const DrawColor colour{0.1f, 0.8f, 0.35f, 1};
    const Uint8 r = 26, g = 204, b = 89; // the colour's channels as a fill takes them
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto renderer = Renderer::CreateHeadless(w, h);
        ASSERT_NE(renderer, nullptr);
        renderer->SetCanvasSize({static_cast<float>(w), static_cast<float>(h)});
        std::vector<uint32_t> background = Noise(w * h, 5);
        TextureHandle under = renderer->CreateTexture(w, h, background.data());
        const DrawRect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
        auto start = [&](SdlTarget& sdl) {
            renderer->BeginFrame({0, 0, 0, 1});
            renderer->DrawTexture(under, all, {1, 1, 1, 1});
            std::copy(background.begin(), background.end(), sdl.Pixels());
            if (!c.clipped) return;
            renderer->PushClip(c.clip);
            int left = static_cast<int>(std::lround(c.clip.x)), top = static_cast<int>(std::lround(c.clip.y));
            int right = static_cast<int>(std::lround(c.clip.Right()));
            int bottom = static_cast<int>(std::lround(c.clip.Bottom()));
            SDL_Rect clip{left, top, right - left, bottom - top};
            if (right <= left || bottom <= top) clip = {-10, -10, 1, 1};
            SDL_RenderSetClipRect(sdl.renderer, &clip);
        };
        auto finish = [&](SdlTarget& sdl) {
            SDL_RenderFlush(sdl.renderer);
            if (c.clipped) renderer->PopClip();
            std::vector<uint32_t> drawn;
            int dw = 0, dh = 0;
            EXPECT_TRUE(renderer->ReadPixels(all, drawn, dw, dh));
            EXPECT_EQ(drawn, sdl.Copy());
            renderer->EndFrame();
        };

        // Columns: every alpha from clear to opaque, one a column.
        {
            SdlTarget sdl(w, h);
            start(sdl);
            const int columns = std::max(static_cast<int>(c.rect.w), 1);
            std::vector<uint8_t> alphas(static_cast<size_t>(columns));
            for (int i = 0; i < columns; ++i)
                alphas[static_cast<size_t>(i)] = static_cast<uint8_t>((i * 37) % 256);
            renderer->FillOutputColumns(c.rect, alphas.data(), colour);
            for (int i = 0; i < columns; ++i) {
                if (alphas[static_cast<size_t>(i)] == 0) continue;
                SDL_SetRenderDrawColor(sdl.renderer, r, g, b, alphas[static_cast<size_t>(i)]);
                SDL_FRect column{static_cast<float>(static_cast<int>(c.rect.x) + i),
                                 static_cast<float>(static_cast<int>(c.rect.y)), 1,
                                 static_cast<float>(std::max(static_cast<int>(c.rect.h), 1))};
                SDL_RenderFillRectF(sdl.renderer, &column);
            }
            finish(sdl);
        }
        // Many rects, some overlapping, some off the surface: one row of spans each.
        {
            SdlTarget sdl(w, h);
            start(sdl);
            std::vector<DrawRect> spans;
            for (int i = 0; i < 40; ++i)
                spans.push_back({c.rect.x + (i * 7) % 50 - 4.5f, c.rect.y + i * 0.9f, 3.0f + (i * 5) % 23, 1});
            const DrawColor faint{colour.r, colour.g, colour.b, 0.6f};
            renderer->FillOutputRects(spans.data(), spans.size(), faint);
            SDL_SetRenderDrawColor(sdl.renderer, r, g, b, 153);
            std::vector<SDL_FRect> rects;
            for (const DrawRect& s : spans)
                rects.push_back({s.x, s.y, s.w, s.h});
            SDL_RenderFillRectsF(sdl.renderer, rects.data(), static_cast<int>(rects.size()));
            finish(sdl);
        }
    }
}

// A still 1/8 of the output, faded in and at rest: stretched once by the renderer and
// copied, or stretched by SDL in the frame, the pixels are the same.
TEST(SoftwareBlend, StretchedStillLooksAsSdlStretchesItEachFrame) {
    const int w = 160, h = 96, sw = 20, sh = 12;
    std::vector<uint32_t> small = Noise(sw * sh, 3);
    std::vector<uint32_t> background = Noise(w * h, 4);
    // One pass has the still partly faded, the other has it at full alpha; both must match SDL.
    for (float alpha : {0.3f, 1.0f}) {
        auto renderer = Renderer::CreateHeadless(w, h);
        ASSERT_NE(renderer, nullptr);
        renderer->SetCanvasSize({static_cast<float>(w), static_cast<float>(h)});
        renderer->BeginFrame({0, 0, 0, 1});
        TextureHandle under = renderer->CreateTexture(w, h, background.data());
        // Takes the small pixels and the final size together, so the stretch is done at creation
        // and the draws below copy at one to one.
        TextureHandle still = renderer->CreateStretchedTexture(sw, sh, small.data(), w, h);
        ASSERT_TRUE(still.Valid());
        DrawRect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
        renderer->DrawTexture(under, all, {1, 1, 1, 1});
        renderer->DrawTexture(still, all, {1, 1, 1, alpha});

        SdlTarget sdl(w, h);
        std::copy(background.begin(), background.end(), sdl.Pixels());
        SDL_Texture* texture =
            SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, sw, sh);
        SDL_UpdateTexture(texture, nullptr, small.data(), sw * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Linear filtering has to be chosen for the SDL texture, since the stretched still is
        // compared with a smooth stretch and not with the nearest pixel.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(alpha * 255)));
        // With no rects given, SDL stretches the 20 x 12 texture over the whole 160 x 96 target,
        // eight times each way.
        SDL_RenderCopy(sdl.renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(sdl.renderer);
        SDL_DestroyTexture(texture);

        std::vector<uint32_t> drawn;
        int dw = 0, dh = 0;
        ASSERT_TRUE(renderer->ReadPixels(all, drawn, dw, dh));
        EXPECT_EQ(drawn, sdl.Copy()) << "alpha " << alpha;
    }
}

// A shadow-like texture (alpha ramps, white): its pieces stretched over output rects, once
// through the piece cache and once by SDL in the frame; and its flat middle texel stretched
// by SDL against a fill of the colour it gives.
TEST(SoftwareBlend, StretchedPiecesAndFlatMiddleLookAsSdlDrawsThem) {
    const int w = 200, h = 160, side = 21;
    auto makeTexture = [&]() -> SDL_Surface* {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                int edge = std::min({x, y, side - 1 - x, side - 1 - y});
                uint32_t a = std::min(255, edge * 30 + (x * 7 + y * 3) % 5);
                if (x == side / 2 && y == side / 2) a = 255;
                static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = (a << 24) | 0xFFFFFFu;
            }
        return s;
    };
    auto piece = [&](const DrawRect& from) {
        return [&, from]() -> SDL_Surface* {
            SDL_Surface* all = makeTexture();
            SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(
                0, static_cast<int>(from.w), static_cast<int>(from.h), 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_SetSurfaceBlendMode(all, SDL_BLENDMODE_NONE);
            SDL_Rect r{static_cast<int>(from.x), static_cast<int>(from.y), part->w, part->h};
            SDL_BlitSurface(all, &r, part, nullptr);
            SDL_FreeSurface(all);
            return part;
        };
    };
    struct Case {
        DrawRect from, to;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10.3f, 12.6f, 13.7f, 13.2f}}, // a corner, grown
        {{0, 10, 10, 1}, {10.3f, 25.8f, 10, 96.4f}},    // an edge stretched along
        {{10, 0, 1, 10}, {20.5f, 3.1f, 150.2f, 10}},    // the other way
        {{11, 11, 10, 10}, {180.4f, 150.2f, 30, 30}},   // off the output: SDL's own
    };
    DrawColor tint{0.1f, 0.2f, 0.3f, 0.45f};
    std::vector<uint32_t> background = Noise(w * h, 9);
    DrawRect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
    auto frame = [&](Renderer& r, const TextureHandle& under) {
        r.BeginFrame({0, 0, 0, 1});
        r.DrawTexture(under, all, {1, 1, 1, 1});
    };
    auto pixels = [&](Renderer& r) {
        std::vector<uint32_t> drawn;
        int dw = 0, dh = 0;
        EXPECT_TRUE(r.ReadPixels(all, drawn, dw, dh));
        return drawn;
    };
    auto renderer = Renderer::CreateHeadless(w, h);
    ASSERT_NE(renderer, nullptr);
    renderer->SetCanvasSize({static_cast<float>(w), static_cast<float>(h)});
    TextureHandle under = renderer->CreateTexture(w, h, background.data());
    SDL_Texture* texture =
        renderer->Shapes().Get(RendererNative::Of(*renderer), "test:shadow", makeTexture).texture;
    ASSERT_NE(texture, nullptr);
    for (const Case& c : cases) {
        frame(*renderer, under);
        RendererNative::CopyToOutput(*renderer, texture, &c.from, c.to, tint);
        std::vector<uint32_t> bySdl = pixels(*renderer);
        renderer->EndFrame();
        // The first frame of a size draws through SDL; the second makes the piece and copies it.
        uint64_t made = renderer->TexturesMade();
        for (int i = 0; i < 2; ++i) {
            frame(*renderer, under);
            RendererNative::CopyStretchedPiece(*renderer, "test:shadow", texture, c.from, c.to, tint, {},
                                               piece(c.from));
            EXPECT_EQ(pixels(*renderer), bySdl) << "piece at " << c.to.x << "," << c.to.y << " frame " << i;
            renderer->EndFrame();
        }
        bool inside = c.to.Right() <= w && c.to.Bottom() <= h;
        EXPECT_EQ(renderer->TexturesMade() - made, inside ? 1u : 0u);
    }
    // The middle texel (alpha 255) under a tint: a fill of the tint, its alpha as a blend takes it.
    DrawRect middle{side / 2.0f, side / 2.0f, 1, 1}, over{30.6f, 40.2f, 120.5f, 90.3f};
    frame(*renderer, under);
    RendererNative::CopyToOutput(*renderer, texture, &middle, over, tint);
    std::vector<uint32_t> bySdl = pixels(*renderer);
    frame(*renderer, under);
    uint32_t alpha = 255u * static_cast<uint32_t>(std::lround(tint.a * 255)) / 255;
    renderer->FillOutputRects(&over, 1, {tint.r, tint.g, tint.b, alpha / 255.0f});
    EXPECT_EQ(pixels(*renderer), bySdl);
}

// Rounded rects and pills, their opaque middle filled and their corners copied from a small
// one: drawn by the renderer on the frame that first shows a colour (the white shape
// modulated) and on the next (the colour baked in), against SDL copying the whole texture of
// the rect's own size each time.
TEST(SoftwareBlend, ShapesWithAnOpaqueCrossLookAsSdlCopiesThem) {
    const int w = 200, h = 160;
    struct Case {
        DrawRect rect;
        float radius;
        DrawColor color;
        bool clipped;
    };
    const Case cases[] = {
        {{10, 20, 150, 100}, 24, {0.9f, 0.8f, 0.7f, 1}, false},    // a card, opaque
        {{30, 40, 140, 66}, 33, {0.2f, 0.6f, 0.9f, 0.55f}, false}, // a pill, faded
        {{-20, 90, 120, 100}, 12, {1, 1, 1, 0.3f}, false},         // white, off the bottom left
        {{15, 15, 170, 130}, 40, {0.3f, 0.3f, 0.4f, 1}, true},     // clipped through a corner
    };
    DrawRect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
    std::vector<uint32_t> background = Noise(w * h, 21);
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    for (const Case& c : cases) {
        auto renderer = Renderer::CreateHeadless(w, h);
        ASSERT_NE(renderer, nullptr);
        renderer->SetCanvasSize({static_cast<float>(w), static_cast<float>(h)});
        TextureHandle under = renderer->CreateTexture(w, h, background.data());
        ShapeStyle shape;
        shape.kind = ShapeKind::RoundedRect;
        shape.radius = c.radius;
        uint32_t rgb = (channel(c.color.r) << 16) | (channel(c.color.g) << 8) | channel(c.color.b);
        DrawRect clip{40.4f, 30.6f, 90, 70};
        SDL_Rect sdlClip{40, 31, 90, 70}; // the renderer's rounding of the clip
        for (bool baked : {false, true}) {
            renderer->BeginFrame({0, 0, 0, 1});
            renderer->DrawTexture(under, all, {1, 1, 1, 1});
            if (c.clipped) renderer->PushClip(clip);
            renderer->DrawShape(shape, c.rect, c.color);
            if (c.clipped) renderer->PopClip();
            std::vector<uint32_t> drawn;
            int dw = 0, dh = 0;
            ASSERT_TRUE(renderer->ReadPixels(all, drawn, dw, dh));
            // Drawn as slices of a small one: nothing of the rect's own size is made.
            EXPECT_EQ(renderer->Shapes().Find(RendererShapes::Key(shape, static_cast<int>(c.rect.w),
                                                                  static_cast<int>(c.rect.h),
                                                                  baked ? rgb : 0xFFFFFF)),
                      nullptr);
            renderer->EndFrame();

            SdlTarget sdl(w, h);
            std::copy(background.begin(), background.end(), sdl.Pixels());
            if (c.clipped) SDL_RenderSetClipRect(sdl.renderer, &sdlClip);
            SDL_Surface* pixels = RendererShapes::Rasterise(
                shape, static_cast<int>(c.rect.w), static_cast<int>(c.rect.h), baked ? rgb : 0xFFFFFF);
            SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl.renderer, pixels);
            SDL_FreeSurface(pixels);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            if (!baked)
                SDL_SetTextureColorMod(texture, channel(c.color.r), channel(c.color.g), channel(c.color.b));
            SDL_SetTextureAlphaMod(texture, channel(c.color.a));
            SDL_FRect dst{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
            SDL_RenderCopyF(sdl.renderer, texture, nullptr, &dst);
            SDL_RenderFlush(sdl.renderer);
            SDL_DestroyTexture(texture);
            EXPECT_EQ(drawn, sdl.Copy()) << "radius " << c.radius << (baked ? " baked" : " modulated");
        }
    }
}

// The still's stretch against SDL's linear stretch of the same pixels: whole power-of-two
// widenings (the fast columns), other ratios, a narrowing, and screen-sized ones (made in
// two bands at once), whole or in two parts of rows.
TEST(SoftwareBlend, LinearStretchMatchesSdl) {
    struct Case {
        int sw, sh, dw, dh;
    };
    const Case cases[] = {{135, 24, 1080, 192},   {20, 12, 40, 96},      {16, 9, 1024, 50},
                          {17, 13, 100, 77},      {30, 20, 90, 60},      {64, 40, 50, 33},
                          {135, 240, 1080, 1920}, {101, 133, 1000, 1077}};
    for (const Case& c : cases) {
        std::vector<uint32_t> from = Noise(c.sw * c.sh, c.sw), ours(c.dw * c.dh);
        for (size_t i = 0; i < from.size(); i += 3)
            from[i] &= 0x7FFFFFFFu; // alpha is stretched like any channel
        ASSERT_TRUE(SoftwareBlend::StretchLinear(from.data(), c.sw, c.sh, ours.data(), c.dw, c.dh));
        SDL_Surface* in = SDL_CreateRGBSurfaceWithFormatFrom(from.data(), c.sw, c.sh, 32, c.sw * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, c.dw, c.dh, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(SDL_SoftStretchLinear(in, nullptr, out, nullptr), 0);
        const auto* sdl = static_cast<const uint32_t*>(out->pixels);
        std::vector<uint32_t> bySdl;
        for (int y = 0; y < c.dh; ++y)
            bySdl.insert(bySdl.end(), sdl + y * (out->pitch / 4), sdl + y * (out->pitch / 4) + c.dw);
        SDL_FreeSurface(in);
        SDL_FreeSurface(out);
        EXPECT_EQ(ours, bySdl) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh;
        // Made in two parts (a still spread over frames), split anywhere, edge rows included:
        // the same pixels.
        for (int split : {1, c.dh / 3, c.dh / 2, c.dh - 1}) {
            std::vector<uint32_t> parts(c.dw * c.dh, 0);
            ASSERT_TRUE(SoftwareBlend::StretchLinearRows(from.data(), c.sw, c.sh, parts.data(), c.dw, c.dh, 0, split));
            ASSERT_TRUE(
                SoftwareBlend::StretchLinearRows(from.data(), c.sw, c.sh, parts.data(), c.dw, c.dh, split, c.dh));
            EXPECT_EQ(parts, bySdl) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh << " split at " << split;
        }
    }
    uint32_t one = 0;
    EXPECT_FALSE(SoftwareBlend::StretchLinear(&one, 1, 1, &one, 1, 1)); // too small: SDL's own
}

} // namespace
} // namespace korvel
