/*
 * Reads the pixels a renderer has drawn into memory, looks single ones up and writes the picture
 * as PNG. Capture fills a fresh picture, which At and SavePng then read without changing it.
 * Failures are logged and come back as an empty picture or false.
 */
#include "platform/Screenshot.h"

#include "platform/LogStream.h"
#include "platform/RendererNative.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace korvel {

Pixel Screenshot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Rows lie one after another with no gap: in a picture 4 wide, (1, 2) is element 2 * 4 + 1 =
    // 9.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&pixels[static_cast<size_t>(y) * width + x]);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

Screenshot Screenshot::Capture(const Renderer& source) {
    SDL_Renderer* renderer = RendererNative::Of(source);
    Screenshot shot;
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        LogStream::Write(LogType::Error, std::string("Screenshot: no frame to read: ") + SDL_GetError());
        return shot;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4) != 0) {
        LogStream::Write(LogType::Error,
                         std::string("Screenshot: reading the frame failed: ") + SDL_GetError());
        return shot;
    }
    shot.width = w;
    shot.height = h;
    // Size and pixels are set only once the read has succeeded, so every failure returns an empty
    // picture.
    shot.pixels = std::move(pixels);
    return shot;
}

bool Screenshot::SavePng(const std::string& path) const {
    if (Empty()) {
        LogStream::Write(LogType::Error, "Screenshot: nothing to write to " + path);
        return false;
    }
    // The surface borrows the pixel buffer instead of copying it, so it must be freed before the
    // buffer goes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        LogStream::Write(LogType::Error, std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) LogStream::Write(LogType::Error, "Screenshot: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace korvel
