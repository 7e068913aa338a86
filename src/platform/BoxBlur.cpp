#include "platform/BoxBlur.h"

#include "platform/SoftwareBlend.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvel {

namespace {

// Two 8-bit channels per 32-bit word, each in a 16-bit lane, so one add sums two channels.
constexpr uint32_t EVEN = 0x00FF00FFu;

uint32_t Divided(uint32_t sumEven, uint32_t sumOdd, uint32_t scale) {
    // Each 16-bit lane divided by the window: multiplied by 2^16 / window and shifted.
    uint32_t b = ((sumEven & 0xFFFF) * scale) >> 16, r = ((sumEven >> 16) * scale) >> 16;
    uint32_t g = ((sumOdd & 0xFFFF) * scale) >> 16, a = ((sumOdd >> 16) * scale) >> 16;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// One horizontal box pass over a row.
void BoxRow(const uint32_t* line, uint32_t* out, int count, int radius, uint32_t scale) {
    uint32_t sumEven = 0, sumOdd = 0; // lanes: (B, R) and (G, A), each up to 255 * window
    auto at = [&](int i) { return line[std::clamp(i, 0, count - 1)]; };
    for (int i = -radius; i <= radius; ++i) {
        uint32_t p = at(i);
        sumEven += p & EVEN;
        sumOdd += (p >> 8) & EVEN;
    }
    for (int i = 0; i < count; ++i) {
        out[i] = Divided(sumEven, sumOdd, scale);
        // Away from the ends no clamping is needed.
        uint32_t in = i + radius + 1 < count ? line[i + radius + 1] : line[count - 1];
        uint32_t gone = i - radius >= 0 ? line[i - radius] : line[0];
        // Lane arithmetic may borrow across lanes in between; the sums it ends at are exact.
        sumEven += (in & EVEN) - (gone & EVEN);
        sumOdd += ((in >> 8) & EVEN) - ((gone >> 8) & EVEN);
    }
}

// One vertical box pass, row by row: a running sum per column, so memory is read in order.
void BoxColumns(const uint32_t* src, uint32_t* out, int width, int height, int radius, uint32_t scale,
                std::vector<uint32_t>& sumEven, std::vector<uint32_t>& sumOdd) {
    auto row = [&](int y) { return src + static_cast<size_t>(std::clamp(y, 0, height - 1)) * width; };
    sumEven.assign(width, 0);
    sumOdd.assign(width, 0);
    for (int y = -radius; y <= radius; ++y) {
        const uint32_t* r = row(y);
        for (int x = 0; x < width; ++x) {
            sumEven[x] += r[x] & EVEN;
            sumOdd[x] += (r[x] >> 8) & EVEN;
        }
    }
    for (int y = 0; y < height; ++y) {
        uint32_t* dst = out + static_cast<size_t>(y) * width;
        const uint32_t *in = row(y + radius + 1), *gone = row(y - radius);
        int x = 0;
#if defined(__SSE2__)
        // Four columns at a time: each 16-bit lane of a sum is one channel's, so the division
        // is a high multiply per lane, the same as Divided.
        const __m128i even = _mm_set1_epi32(static_cast<int>(EVEN)),
                      scale16 = _mm_set1_epi16(static_cast<short>(scale));
        for (; x + 4 <= width; x += 4) {
            auto* e = reinterpret_cast<__m128i*>(sumEven.data() + x);
            auto* o = reinterpret_cast<__m128i*>(sumOdd.data() + x);
            __m128i se = _mm_loadu_si128(e), so = _mm_loadu_si128(o);
            __m128i pixels =
                _mm_or_si128(_mm_mulhi_epu16(se, scale16), _mm_slli_epi16(_mm_mulhi_epu16(so, scale16), 8));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), pixels);
            __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
            __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(gone + x));
            se = _mm_add_epi32(se, _mm_sub_epi32(_mm_and_si128(p, even), _mm_and_si128(q, even)));
            so = _mm_add_epi32(so, _mm_sub_epi32(_mm_and_si128(_mm_srli_epi32(p, 8), even),
                                                 _mm_and_si128(_mm_srli_epi32(q, 8), even)));
            _mm_storeu_si128(e, se);
            _mm_storeu_si128(o, so);
        }
#endif
        for (; x < width; ++x) {
            dst[x] = Divided(sumEven[x], sumOdd[x], scale);
            sumEven[x] += (in[x] & EVEN) - (gone[x] & EVEN);
            sumOdd[x] += ((in[x] >> 8) & EVEN) - ((gone[x] >> 8) & EVEN);
        }
    }
}

// The average of two pixels, channel by channel (rounded down), in a few word operations.
inline uint32_t Average(uint32_t a, uint32_t b) {
    return (a & b) + (((a ^ b) & 0xFEFEFEFEu) >> 1);
}

// One row of a halving: each output pixel the average of a 2 x 2 block of the rows `top`
// and `bottom` (an odd last column is left out).
void HalveRow(const uint32_t* top, const uint32_t* bottom, int outWidth, uint32_t* dst) {
    int x = 0;
#if defined(__SSE2__)
    // Four output pixels at a time, the same rounding: the byte average rounded up, less
    // the odd bit it rounded.
    const __m128i one = _mm_set1_epi8(1);
    auto average = [&](__m128i a, __m128i b) {
        return _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
    };
    // Even and odd pixels of eight neighbours apart.
    auto pairs = [&](const uint32_t* p) {
        __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        __m128 b = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)));
        return average(_mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))),
                       _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))));
    };
    for (; x + 4 <= outWidth; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                         average(pairs(top + 2 * x), pairs(bottom + 2 * x)));
#endif
    for (; x < outWidth; ++x)
        dst[x] = Average(Average(top[2 * x], top[2 * x + 1]), Average(bottom[2 * x], bottom[2 * x + 1]));
}

} // namespace

void BoxBlur::Downsample(const uint32_t* src, int width, int height, int factor, std::vector<uint32_t>& out,
                         int& outWidth, int& outHeight) {
    factor = std::clamp(factor, 1, 16); // 16 x 16 x 255 still fits a 16-bit lane
    if (factor > 1 && (factor & (factor - 1)) == 0 && width >= factor && height >= factor && src) {
        // Halving again and again reads the big picture once and is several times faster;
        // done a band of `factor` rows at a time, the halves in between stay small and warm.
        int levels = 0;
        while ((1 << levels) < factor)
            ++levels;
        outWidth = width >> levels;
        outHeight = height >> levels;
        out.resize(static_cast<size_t>(outWidth) * outHeight);
        SoftwareBlend::InBands(
            outHeight, static_cast<long>(width) * height, [&](int firstRow, int endRow) {
                std::vector<uint32_t> band(static_cast<size_t>(factor / 2) * (width / 2));
                for (int oy = firstRow; oy < endRow; ++oy) {
                    const uint32_t* from = src + static_cast<size_t>(oy) * factor * width;
                    int w = width;
                    for (int level = 1, rows = factor / 2; level <= levels; ++level, rows /= 2) {
                        // Halved in place: row r of this level only reads rows 2r and 2r + 1 of the last.
                        const int half = w / 2;
                        const bool last = level == levels;
                        for (int r = 0; r < rows; ++r) {
                            uint32_t* to = last ? out.data() + static_cast<size_t>(oy) * outWidth
                                                : band.data() + static_cast<size_t>(r) * (width / 2);
                            const size_t stride =
                                level == 1 ? static_cast<size_t>(width) : static_cast<size_t>(width / 2);
                            HalveRow(from + 2 * r * stride, from + (2 * r + 1) * stride, half, to);
                        }
                        from = band.data();
                        w = half;
                    }
                }
            });
        return;
    }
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
    std::vector<uint32_t> scratch(pixels.size()), sumEven, sumOdd;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y)
            BoxRow(pixels.data() + static_cast<size_t>(y) * width,
                   scratch.data() + static_cast<size_t>(y) * width, width, radius, scale);
        BoxColumns(scratch.data(), pixels.data(), width, height, radius, scale, sumEven, sumOdd);
    }
}

} // namespace korvel
