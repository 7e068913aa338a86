#pragma once
// The state behind a TextureHandle and the renderer's list of the live ones, for the platform
// layer's drawing only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/TextureHandle.h"

struct SDL_Texture;

namespace korvel {

namespace detail {

struct RuntimeTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t serial = 0; // a number of its own, for TextureHandle::Serial
    // On the software surface a texture may live as its pixels alone (row after row, every
    // one opaque): copied or faded straight into the surface; the SDL texture is made only
    // when a draw needs SDL (a turn, a tint, a scale).
    std::unique_ptr<uint32_t[]> pixels;
    // Pixels still to be stretched to width x height at the first draw (the frame that
    // makes such a texture does not pay for the stretch as well).
    std::vector<uint32_t> source;
    int sourceWidth = 0, sourceHeight = 0;
    // A stretch made part of the way: its first `stretchedRows` rows (pixels once whole).
    std::unique_ptr<uint32_t[]> partial;
    int stretchedRows = 0;
    std::weak_ptr<RuntimeTextureSet> owner;
};

// The renderer's list of live run-time textures.
struct RuntimeTextureSet {
    std::vector<RuntimeTexture*> live;
    // The pixels of the last pixels-only texture let go, for the next one of that size: a
    // fresh screen-sized buffer costs a page fault per 4 KB.
    std::unique_ptr<uint32_t[]> spare;
    size_t spareCount = 0;
    void Forget(RuntimeTexture* texture);
    std::unique_ptr<uint32_t[]> TakePixels(size_t count);
    // Frees every texture still alive (the renderer is going).
    void FreeAll();
};

} // namespace detail

} // namespace korvel
