#include "platform/TextureCache.h"

#include "platform/LogStream.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <iterator>
#include <vector>

namespace korvel {

namespace {

// The band of lines (rows or columns) that are wholly opaque: how many lines lie before it
// and after it. No opaque line: an empty band in the middle. False when the opaque lines
// are not one band.
bool OpaqueBand(const std::vector<char>& full, int& before, int& after) {
    const int lines = static_cast<int>(full.size());
    int first = -1, last = -1;
    for (int i = 0; i < lines; ++i) {
        if (!full[i]) continue;
        if (last >= 0 && last != i - 1) return false;
        if (first < 0) first = i;
        last = i;
    }
    before = first < 0 ? lines / 2 : first;
    after = first < 0 ? lines - lines / 2 : lines - 1 - last;
    return true;
}

void FindCross(SDL_Surface* surface, TextureCache::Entry& entry) {
    const int w = surface->w, h = surface->h;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || w <= 0 || h <= 0) return;
    const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    // The colour of the middle pixel; a cross must be of that one colour.
    uint32_t middle = pixels[static_cast<size_t>(h / 2) * pitch + w / 2];
    if ((middle >> 24) != 0xFF) return;
    const uint32_t color = middle & 0xFFFFFFu;
    // Which rows and which columns are opaque in that colour from edge to edge, in one pass.
    const uint32_t opaque = 0xFF000000u | color;
    std::vector<char> fullRows(h), fullColumns(w, 1);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * pitch;
        char all = 1;
        for (int x = 0; x < w; ++x) {
            char is = row[x] == opaque;
            all &= is;
            fullColumns[x] &= is;
        }
        fullRows[y] = all;
    }
    int top = 0, bottom = 0, left = 0, right = 0;
    if (!OpaqueBand(fullRows, top, bottom) || !OpaqueBand(fullColumns, left, right)) return;
    // Small pictures, or ones mostly made of corners, are better copied whole.
    const long area = static_cast<long>(w) * h, corners = static_cast<long>(left + right) * (top + bottom);
    if (area < 4096 || 2 * corners > area) return;
    entry.crossLeft = left;
    entry.crossTop = top;
    entry.crossRight = right;
    entry.crossBottom = bottom;
    entry.crossColor = color;
}

} // namespace

TextureCache::TextureCache(std::string label, uint64_t maxIdleFrames, size_t maxBytes)
    : label(std::move(label)), maxIdleFrames(maxIdleFrames), maxBytes(maxBytes) {}

void TextureCache::Drop(std::unordered_map<std::string, Entry>::iterator it) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    bytes -= it->second.Bytes();
    entries.erase(it);
}

bool TextureCache::MakeRoom(size_t needed) {
    if (needed > maxBytes) return false;
    while (bytes + needed > maxBytes) {
        // Entries drawn this frame stay: their references may still be in use.
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->second.Bytes() > 0 && it->second.lastUsedFrame < frame &&
                (oldest == entries.end() || it->second.lastUsedFrame < oldest->second.lastUsedFrame))
                oldest = it;
        if (oldest == entries.end()) return false;
        Drop(oldest);
    }
    return true;
}

TextureCache::~TextureCache() {
    Clear();
}

const TextureCache::Entry& TextureCache::Get(SDL_Renderer* renderer, const std::string& key,
                                             const std::function<SDL_Surface*()>& make) {
    auto it = entries.find(key);
    if (it == entries.end()) {
        Entry entry;
        SDL_Surface* surface = make();
        // The texture's pixels and, at most, a kept copy of them.
        size_t cost = surface ? static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4 *
                                    (keepPixels ? 2 : 1)
                              : 0;
        if (surface && !MakeRoom(cost)) {
            if (!refusalLogged)
                LogStream::Write(LogType::Error, label + ": a texture of " + std::to_string(surface->w) + "x" +
                                                     std::to_string(surface->h) +
                                                     " finds no room in the budget of " +
                                                     std::to_string(maxBytes / (1024 * 1024)) + " MB; not drawn");
            refusalLogged = true;
            SDL_FreeSurface(surface);
            // Not remembered: it may find room in a later frame.
            static Entry none;
            none = Entry{};
            return none;
        }
        if (surface) {
            entry.texture = renderer ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
            entry.width = surface->w;
            entry.height = surface->h;
            if (entry.texture && findCross) FindCross(surface, entry);
            // A picture with an opaque cross is drawn by fills and corner copies, not from
            // its pixels: a big card would keep megabytes for nothing.
            if (entry.texture && keepPixels && entry.crossLeft < 0) {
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
        bytes += entry.Bytes();
        it = entries.emplace(key, std::move(entry)).first;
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
        if (frame > it->second.lastUsedFrame + maxIdleFrames)
            Drop(it++);
        else
            ++it;
    }
    KeepToBudget();
}

void TextureCache::KeepToBudget() {
    if (budget == 0 || bytes <= budget) return;
    // Oldest first; what the frame just ended drew stays (it is drawn again next frame).
    std::vector<std::pair<uint64_t, std::unordered_map<std::string, Entry>::iterator>> old;
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->second.lastUsedFrame + 1 < frame) old.emplace_back(it->second.lastUsedFrame, it);
    std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [used, it] : old) {
        if (bytes <= budget) break;
        Drop(it);
    }
}

void TextureCache::Clear() {
    for (auto& [key, entry] : entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries.clear();
    bytes = 0;
}

} // namespace korvel
