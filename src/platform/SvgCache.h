#pragma once
// SVG sprites from files, rasterised by SDL_image at the pixel size they are drawn at and
// cached per size. A missing or broken file is logged once and draws nothing.

#include "platform/TextureCache.h"

#include <set>
#include <string>
#include <unordered_map>

namespace korvel {

class SvgCache {
public:
    // A picture's text past this size is refused: the game's own are a few kilobytes.
    static constexpr size_t MAX_SOURCE_BYTES = 4 * 1024 * 1024;

    SvgCache();

    // The texture of `path` at width x height pixels; its texture is null when the file is
    // missing or does not parse. `grey`: the picture's colours turned to their grey (kept
    // apart from the coloured one, under the id GreyId(path)).
    const TextureCache::Entry& Get(SDL_Renderer* renderer, const std::string& path, int width, int height,
                                   bool grey = false);
    // The cache key of `path` (or of a GreyId) at a pixel size.
    static std::string Key(const std::string& path, int width, int height);
    // What the grey picture of `path` is cached and found under.
    static std::string GreyId(const std::string& path) { return path + "#grey"; }
    // The entry of `path` at that size if it was made (marked as used), else null.
    const TextureCache::Entry* Find(const std::string& path, int width, int height);
    // The entry of `path` made last at any size, if it is still kept; null otherwise.
    const TextureCache::Entry* Latest(const std::string& path);

    // Where sprite names are looked up: "back" → <assets>/art/back.svg, "art/medal.svg" →
    // <assets>/art/medal.svg; an absolute path stays as it is.
    const std::string& AssetsFolder() const { return assetsFolder; }
    std::string Resolve(const std::string& name) const;

    TextureCache& Textures() { return textures; }
    const TextureCache& Textures() const { return textures; }

private:
    const std::string* Source(const std::string& path);
    std::string assetsFolder;
    TextureCache textures{"SVG"};
    std::unordered_map<std::string, std::string> sources; // file text by path
    std::set<std::string> missing;                        // reported once each
    std::unordered_map<std::string, std::string> latest;  // the key made last, by path
};

} // namespace korvel
