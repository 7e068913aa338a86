#include "platform/BoxBlur.h"

#include <algorithm>
#include <cstddef>

namespace korvel {

namespace {

// Two 8-bit channels per 32-bit word, each in a 16-bit lane, so one add sums two channels.
constexpr uint32_t EVEN = 0x00FF00FFu;

// One box pass along a line of `count` pixels `stride` apart, from `line` into `out`.
void BoxLine(const uint32_t* line, uint32_t* out, int count, int stride, int radius, uint32_t scale) {
    uint32_t sumEven = 0, sumOdd = 0; // lanes: (B, R) and (G, A), each up to 255 * window
    auto at = [&](int i) { return line[static_cast<std::ptrdiff_t>(std::clamp(i, 0, count - 1)) * stride]; };
    for (int i = -radius; i <= radius; ++i) {
        uint32_t p = at(i);
        sumEven += p & EVEN;
        sumOdd += (p >> 8) & EVEN;
    }
    for (int i = 0; i < count; ++i) {
        // Divide each 16-bit lane by the window: multiply by 2^16 / window and shift.
        uint32_t b = ((sumEven & 0xFFFF) * scale) >> 16, r = ((sumEven >> 16) * scale) >> 16;
        uint32_t g = ((sumOdd & 0xFFFF) * scale) >> 16, a = ((sumOdd >> 16) * scale) >> 16;
        out[static_cast<std::ptrdiff_t>(i) * stride] = (a << 24) | (r << 16) | (g << 8) | b;
        uint32_t in = at(i + radius + 1), gone = at(i - radius);
        sumEven += (in & EVEN) - (gone & EVEN);
        sumOdd += ((in >> 8) & EVEN) - ((gone >> 8) & EVEN);
    }
}

} // namespace

void BoxBlur::Downsample(const uint32_t* src, int width, int height, int factor, std::vector<uint32_t>& out,
                         int& outWidth, int& outHeight) {
    factor = std::clamp(factor, 1, 16); // 16 x 16 x 255 still fits a 16-bit lane
    outWidth = std::max(1, width / factor);
    outHeight = std::max(1, height / factor);
    out.assign(static_cast<size_t>(outWidth) * outHeight, 0);
    if (width <= 0 || height <= 0 || !src) return;
    int blockW = std::min(factor, width), blockH = std::min(factor, height);
    uint32_t count = static_cast<uint32_t>(blockW * blockH);
    uint32_t scale = (65536u + count - 1) / count;
    std::vector<uint32_t> sumEven(outWidth), sumOdd(outWidth);
    for (int oy = 0; oy < outHeight; ++oy) {
        std::fill(sumEven.begin(), sumEven.end(), 0);
        std::fill(sumOdd.begin(), sumOdd.end(), 0);
        for (int dy = 0; dy < blockH; ++dy) {
            const uint32_t* row = src + static_cast<size_t>(oy * blockH + dy) * width;
            for (int ox = 0; ox < outWidth; ++ox) {
                const uint32_t* p = row + ox * blockW;
                uint32_t e = 0, o = 0;
                for (int dx = 0; dx < blockW; ++dx) {
                    e += p[dx] & EVEN;
                    o += (p[dx] >> 8) & EVEN;
                }
                sumEven[ox] += e;
                sumOdd[ox] += o;
            }
        }
        uint32_t* dst = out.data() + static_cast<size_t>(oy) * outWidth;
        for (int ox = 0; ox < outWidth; ++ox) {
            uint32_t e = sumEven[ox], o = sumOdd[ox];
            uint32_t b = std::min(255u, ((e & 0xFFFF) * scale) >> 16),
                     r = std::min(255u, ((e >> 16) * scale) >> 16);
            uint32_t g = std::min(255u, ((o & 0xFFFF) * scale) >> 16),
                     a = std::min(255u, ((o >> 16) * scale) >> 16);
            dst[ox] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

void BoxBlur::Blur(std::vector<uint32_t>& pixels, int width, int height, int radius, int passes) {
    if (radius <= 0 || passes <= 0 || width <= 0 || height <= 0) return;
    if (pixels.size() < static_cast<size_t>(width) * height) return;
    radius = std::min(radius, 127); // the window's sum must stay inside a 16-bit lane
    uint32_t window = static_cast<uint32_t>(2 * radius + 1);
    uint32_t scale = (65536u + window - 1) / window; // rounded up, so white stays white
    std::vector<uint32_t> scratch(pixels.size());
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y)
            BoxLine(pixels.data() + static_cast<size_t>(y) * width,
                    scratch.data() + static_cast<size_t>(y) * width, width, 1, radius, scale);
        for (int x = 0; x < width; ++x)
            BoxLine(scratch.data() + x, pixels.data() + x, height, width, radius, scale);
    }
}

} // namespace korvel
