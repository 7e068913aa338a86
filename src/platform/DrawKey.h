#pragma once
// A fingerprint of what a subtree draws (placements, colours, pictures, texts), built without
// drawing it: equal keys on two frames mean the same pixels, so a subtree whose key holds
// can be shown from pixels kept of an earlier frame instead of being drawn again.

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/RendererTypes.h"

namespace korvel {

class DrawKey {
public:
    void Add(uint64_t v) {
        // 64-bit FNV-1a over the value's bytes, folded a word at a time.
        hash ^= v;
        hash *= 0x100000001b3ull;
        hash ^= hash >> 29;
    }
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    void Add(bool v) { Add(static_cast<uint64_t>(v ? 1 : 2)); }
    void Add(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Add(static_cast<uint64_t>(bits) | (uint64_t{0xF1} << 40));
    }
    void Add(const std::string& s) {
        Add(static_cast<uint64_t>(s.size()) | (uint64_t{0x57} << 48));
        uint64_t word = 0;
        size_t i = 0;
        for (; i + 8 <= s.size(); i += 8) {
            std::memcpy(&word, s.data() + i, 8);
            Add(word);
        }
        word = 0;
        if (i < s.size()) {
            std::memcpy(&word, s.data() + i, s.size() - i);
            Add(word);
        }
    }
    void Add(const DrawRect& r) {
        Add(r.x), Add(r.y), Add(r.w), Add(r.h);
    }
    void Add(const DrawColor& c) {
        Add(c.r), Add(c.g), Add(c.b), Add(c.a);
    }
    void Add(const DrawTurn& t) {
        Add(t.degrees);
        if (t.degrees != 0) Add(t.pivotX), Add(t.pivotY);
    }
    void Add(const DrawPlacement& p) {
        Add(p.rect), Add(p.scaleX), Add(p.scaleY), Add(p.turn);
    }
    uint64_t Value() const { return hash; }

private:
    uint64_t hash = 0xcbf29ce484222325ull;
};

} // namespace korvel
