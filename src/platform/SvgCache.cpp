/*
 * Turns SVG files into textures of a requested pixel size, in colour or grey. Resolve makes a file
 * path from a picture name, and Get asks the texture cache for that path at that size, handing it
 * a loader that reads the text through Source, rasterises it and greys it if asked. File texts are
 * kept by path, so another size of the same picture needs no second read. The set of failed paths
 * is shared by Source and Get, which keeps a bad picture from being logged repeatedly.
 */
#include "platform/SvgCache.h"

#include "platform/FileSystem.h"
#include "platform/LogStream.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace korvel {

SvgCache::SvgCache() {
#ifdef KORVEL_SOURCE_ASSETS
    assetsFolder = KORVEL_SOURCE_ASSETS;
#endif
}

std::string SvgCache::Resolve(const std::string& name) const {
    if (name.empty() || name[0] == '/') return name;
    bool hasExtension = name.size() > 4 && name.compare(name.size() - 4, 4, ".svg") == 0;
    std::string file = hasExtension ? name : name + ".svg";
    // Only a bare name goes under art/: "coin" becomes "art/coin.svg", while "ui/coin" becomes
    // "ui/coin.svg".
    if (file.find('/') == std::string::npos) file = "art/" + file;
    return assetsFolder.empty() ? file : assetsFolder + "/" + file;
}

const std::string* SvgCache::Source(const std::string& path) {
    // Looked up before the failed paths, so a text that was read but would not parse is still
    // returned here.
    if (auto it = sources.find(path); it != sources.end()) return &it->second;
    if (missing.count(path)) return nullptr;
    auto text = FileSystem::ReadText(path, MAX_SOURCE_BYTES);
    if (!text) {
        missing.insert(path);
        LogStream::Write(LogType::Error, "SVG: missing picture " + path);
        return nullptr;
    }
    return &sources.emplace(path, std::move(*text)).first->second;
}

// The size is part of the key, as in "art/coin.svg@64x32", so each size is an entry of its own.
std::string SvgCache::Key(const std::string& path, int width, int height) {
    return path + "@" + std::to_string(width) + "x" + std::to_string(height);
}

const TextureCache::Entry* SvgCache::Find(const std::string& path, int width, int height) {
    return textures.Find(Key(path, width, height));
}

const TextureCache::Entry* SvgCache::Latest(const std::string& path) {
    auto it = latest.find(path);
    return it == latest.end() ? nullptr : textures.Find(it->second);
}

namespace {

// Every pixel's colour turned to its grey (the same weights as the draw filter's), alpha kept.
SDL_Surface* Greyed(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The input is freed even when the conversion failed; the caller must use only the returned
    // surface.
    SDL_FreeSurface(surface);
    if (!argb) return nullptr;
    if (SDL_LockSurface(argb) != 0) return argb;
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            uint32_t c = row[x];
            uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            // The weights add up to 1000 and the 500 rounds to nearest: white stays 255, pure red
            // gives 76745 / 1000 = 76.
            uint32_t grey = (299 * r + 587 * g + 114 * b + 500) / 1000;
            row[x] = (c & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
        }
    }
    SDL_UnlockSurface(argb);
    return argb;
}

} // namespace

const TextureCache::Entry& SvgCache::Get(SDL_Renderer* renderer, const std::string& path, int width,
                                         int height, bool grey) {
    const std::string id = grey ? GreyId(path) : path;
    std::string key = Key(id, width, height);
    return textures.Get(renderer, key, [&]() -> SDL_Surface* {
        // Noted before the checks below, so a failed load also becomes the latest key.
        latest[id] = key;
        const std::string* source = Source(path);
        if (!source || width <= 0 || height <= 0) return nullptr;
        // A file that is plainly not a whole SVG document never reaches the parser (which
        // leaks on some broken input).
        if (source->find("<svg") == std::string::npos || source->find("</svg>") == std::string::npos) {
            if (missing.insert(path).second)
                LogStream::Write(LogType::Error, "SVG: not an SVG document: " + path);
            return nullptr;
        }
        // The stream reads the stored text in place without copying it, so that text must outlive
        // the stream.
        SDL_RWops* stream = SDL_RWFromConstMem(source->data(), static_cast<int>(source->size()));
        SDL_Surface* surface = stream ? IMG_LoadSizedSVG_RW(stream, width, height) : nullptr;
        if (stream) SDL_RWclose(stream);
        if (!surface && !missing.count(path)) {
            missing.insert(path);
            LogStream::Write(LogType::Error, "SVG: cannot read picture " + path + ": " + IMG_GetError());
        }
        return grey ? Greyed(surface) : surface;
    });
}

} // namespace korvel
