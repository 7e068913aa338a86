#pragma once
// Textures made once and kept while they are drawn: shapes per pixel size, SVG sprites per
// pixel size, rendered strings per (text, font, size). An entry not drawn for a while is
// dropped, and with a budget set the ones drawn longest ago go as soon as the cache holds
// more bytes than the budget, so an animation through many sizes does not pile textures up.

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

    explicit TextureCache(std::string label, uint64_t maxIdleFrames = 300);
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
    // Bytes the entries hold: their textures' pixels and the copies kept.
    size_t Bytes() const { return bytes; }
    void Clear();
    size_t Count() const { return entries.size(); }
    // How many textures were made since the start (tests: nothing is made again while nothing changes).
    uint64_t MadeCount() const { return made; }

private:
    std::string label;
    uint64_t maxIdleFrames;
    uint64_t frame = 0;
    uint64_t made = 0;
    bool keepPixels = false;
    bool findCross = false;
    size_t budget = 0;
    size_t bytes = 0;
    void Drop(std::unordered_map<std::string, Entry>::iterator it);
    void KeepToBudget();
    std::unordered_map<std::string, Entry> entries;
};

} // namespace korvel
