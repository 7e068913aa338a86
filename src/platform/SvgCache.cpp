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
    if (file.find('/') == std::string::npos) file = "art/" + file;
    return assetsFolder.empty() ? file : assetsFolder + "/" + file;
}

const std::string* SvgCache::Source(const std::string& path) {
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

const TextureCache::Entry& SvgCache::Get(SDL_Renderer* renderer, const std::string& path, int width,
                                         int height) {
    std::string key = Key(path, width, height);
    return textures.Get(renderer, key, [&]() -> SDL_Surface* {
        latest[path] = key;
        const std::string* source = Source(path);
        if (!source || width <= 0 || height <= 0) return nullptr;
        // A file that is plainly not a whole SVG document never reaches the parser (which
        // leaks on some broken input).
        if (source->find("<svg") == std::string::npos || source->find("</svg>") == std::string::npos) {
            if (missing.insert(path).second)
                LogStream::Write(LogType::Error, "SVG: not an SVG document: " + path);
            return nullptr;
        }
        SDL_RWops* stream = SDL_RWFromConstMem(source->data(), static_cast<int>(source->size()));
        SDL_Surface* surface = stream ? IMG_LoadSizedSVG_RW(stream, width, height) : nullptr;
        if (stream) SDL_RWclose(stream);
        if (!surface && !missing.count(path)) {
            missing.insert(path);
            LogStream::Write(LogType::Error, "SVG: cannot read picture " + path + ": " + IMG_GetError());
        }
        return surface;
    });
}

} // namespace korvel
