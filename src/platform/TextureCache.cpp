#include "platform/TextureCache.h"

#include "platform/LogStream.h"

#include <SDL2/SDL.h>

namespace korvel {

TextureCache::TextureCache(std::string label, uint64_t maxIdleFrames)
    : label(std::move(label)), maxIdleFrames(maxIdleFrames) {}

TextureCache::~TextureCache() {
    Clear();
}

const TextureCache::Entry& TextureCache::Get(SDL_Renderer* renderer, const std::string& key,
                                             const std::function<SDL_Surface*()>& make) {
    auto it = entries.find(key);
    if (it == entries.end()) {
        Entry entry;
        if (SDL_Surface* surface = make()) {
            entry.texture = renderer ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
            entry.width = surface->w;
            entry.height = surface->h;
            if (entry.texture && keepPixels) {
                entry.pixels.resize(static_cast<size_t>(surface->w) * surface->h);
                if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                                      surface->pitch, SDL_PIXELFORMAT_ARGB8888, entry.pixels.data(),
                                      surface->w * 4) != 0)
                    entry.pixels.clear(); // drawn through SDL then
            }
            if (entry.texture)
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            else
                LogStream::Write(LogType::Error, label + ": texture failed: " + SDL_GetError());
            SDL_FreeSurface(surface);
        }
        ++made;
        it = entries.emplace(key, entry).first;
    }
    it->second.lastUsedFrame = frame;
    return it->second;
}

const TextureCache::Entry* TextureCache::Find(const std::string& key) {
    auto it = entries.find(key);
    if (it == entries.end()) return nullptr;
    it->second.lastUsedFrame = frame;
    return &it->second;
}

void TextureCache::EndFrame(uint64_t frameNumber) {
    frame = frameNumber;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame > it->second.lastUsedFrame + maxIdleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [key, entry] : entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries.clear();
}

} // namespace korvel
