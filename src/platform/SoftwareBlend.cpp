#include "platform/SoftwareBlend.h"

#include <algorithm>

namespace korvel::SoftwareBlend {

namespace {

// Two 8-bit channels in the low bytes of each 16-bit half of `pair`, each multiplied by
// `factor` and divided by 255 (truncated): (v + 1 + (v >> 8)) >> 8 is v / 255 for every
// product of two bytes, and no half carries into the other.
inline uint32_t ScalePair(uint32_t pair, uint32_t factor) {
    uint32_t v = pair * factor;
    v += 0x00010001u + ((v >> 8) & 0x00FF00FFu);
    return (v >> 8) & 0x00FF00FFu;
}

// A pixel's four channels times `factor` / 255.
inline uint32_t Scale(uint32_t pixel, uint32_t factor) {
    return ScalePair(pixel & 0x00FF00FFu, factor) | (ScalePair((pixel >> 8) & 0x00FF00FFu, factor) << 8);
}

inline uint32_t MulDiv255(uint32_t a, uint32_t b) {
    return a * b / 255;
}

} // namespace

PixelRect Intersect(const PixelRect& a, const PixelRect& bounds) {
    int left = std::max(a.x, bounds.x), top = std::max(a.y, bounds.y);
    int right = std::min(a.x + a.w, bounds.x + bounds.w), bottom = std::min(a.y + a.h, bounds.y + bounds.h);
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

void FillRect(uint32_t* pixels, int pitch, const PixelRect& rect, uint8_t r, uint8_t g, uint8_t b,
              uint8_t a) {
    // The colour premultiplied once; every channel of the destination keeps (255 - a) / 255
    // of itself. No channel can overflow: (255 - a) * d / 255 + c * a / 255 <= 255.
    const uint32_t keep = 255u - a;
    const uint32_t add =
        (uint32_t{a} << 24) | (MulDiv255(r, a) << 16) | (MulDiv255(g, a) << 8) | MulDiv255(b, a);
    // Plain locals: the loop must not reread the rect through a pointer that could alias
    // the pixels, or it will not vectorise.
    const int width = rect.w, height = rect.h;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = pixels + static_cast<long>(rect.y + y) * pitch + rect.x;
        for (int x = 0; x < width; ++x)
            row[x] = Scale(row[x], keep) + add;
    }
}

void BlendOpaque(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int width, int height,
                 uint8_t alpha) {
    // An opaque source faded by `alpha` is a source of that alpha: premultiplied by it,
    // over the destination kept by (255 - alpha).
    const uint32_t keep = 255u - alpha;
    for (int y = 0; y < height; ++y) {
        uint32_t* __restrict out = dst + static_cast<long>(y) * dstPitch;
        const uint32_t* __restrict in = src + static_cast<long>(y) * srcPitch;
        for (int x = 0; x < width; ++x) {
            uint32_t s = (Scale(in[x], alpha) & 0x00FFFFFFu) | (uint32_t{alpha} << 24);
            out[x] = Scale(out[x], keep) + s;
        }
    }
}

} // namespace korvel::SoftwareBlend
