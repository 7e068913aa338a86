#pragma once
// Textures made once and kept while they are drawn: shapes per pixel size, SVG sprites per
// pixel size, rendered strings per (text, font, size). An entry not drawn for a while is
// dropped, so an animation through many sizes does not pile textures up. Two limits hold the
// pixels: a soft budget (when set) drops, at each frame's end, the entries drawn longest ago
// until the cache fits it again, never one the frame just drew; and a hard ceiling whatever
// is asked for: a texture that finds no room under it, even after dropping every entry the
// frame has not drawn, is not made and draws nothing, logged once.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace korvel {

class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr; // null: the source draws nothing (remembered too)
        int width = 0, height = 0;
        uint64_t lastUsedFrame = 0;
        // With KeepPixels on: the texture's pixels as ARGB8888 (row after row), for drawing
        // straight into a software surface.
        std::vector<uint32_t> pixels;
        size_t Bytes() const {
            return (texture ? static_cast<size_t>(width) * height * 4 : 0) + pixels.size() * 4;
        }
        // With FindOpaqueCross on: every pixel outside the four corner boxes (crossLeft or
        // crossRight wide, crossTop or crossBottom high) is opaque and of the colour crossColor
        // (RGB), so the cross between the corners can be filled instead of blended texel by
        // texel (a rounded rect, a pill). crossLeft -1: no such cross, or one not worth it (a
        // small picture, or one mostly corners). An entry with a cross keeps no pixels.
        int crossLeft = -1, crossTop = 0, crossRight = 0, crossBottom = 0;
        uint32_t crossColor = 0;
    };

    static constexpr size_t DEFAULT_MAX_BYTES = 256u * 1024 * 1024;

    explicit TextureCache(std::string label, uint64_t maxIdleFrames = 300, size_t maxBytes = DEFAULT_MAX_BYTES);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry for `key`; on a miss `make` is asked for a surface, which becomes the texture
    // (a null surface is remembered as "draws nothing"). `make` runs once per key.
    const Entry& Get(SDL_Renderer* renderer, const std::string& key,
                     const std::function<SDL_Surface*()>& make);

    // The entry for `key` if it exists (marked as used), else null; never makes one.
    const Entry* Find(const std::string& key);

    // Called once per frame: drops the entries idle for longer than the limit.
    void EndFrame(uint64_t frame);
    // Entries made from now on keep a copy of their pixels.
    void KeepPixels(bool keep) { keepPixels = keep; }
    // Entries made from now on look for their opaque cross (see Entry).
    void FindOpaqueCross(bool find) { findCross = find; }
    // At the end of a frame, while the entries hold more bytes than this, the ones drawn
    // longest ago are dropped (never one drawn in the frame just ended). 0: no budget.
    void SetBudget(size_t bytes) { budget = bytes; }
    size_t Budget() const { return budget; }
    void Clear();
    size_t Count() const { return entries.size(); }
    // Bytes the entries hold (their textures' pixels and the copies kept), never above MaxBytes().
    size_t Bytes() const { return bytes; }
    size_t MaxBytes() const { return maxBytes; }
    // How many textures were made since the start (tests: nothing is made again while nothing changes).
    uint64_t MadeCount() const { return made; }

private:
    // Drops entries not drawn this frame, the longest unused first, until `needed` more bytes
    // fit; false when they still do not.
    bool MakeRoom(size_t needed);
    void Drop(std::unordered_map<std::string, Entry>::iterator it);

    std::string label;
    uint64_t maxIdleFrames;
    size_t maxBytes;
    size_t bytes = 0;
    bool refusalLogged = false;
    uint64_t frame = 0;
    uint64_t made = 0;
    bool keepPixels = false;
    bool findCross = false;
    size_t budget = 0;
    void KeepToBudget();
    std::unordered_map<std::string, Entry> entries;
};

} // namespace korvel
