#include "platform/SoftwareBlend.h"
#include "platform/Threads.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Eight pixels at a time where the processor has AVX2 (picked at run time: the build
// itself targets plain x86-64).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KORVEL_AVX2 1
#include <immintrin.h>
#endif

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

#if defined(__SSE2__)
// Four pixels' channels times `factor` / 255, eight 16-bit products at a time.
inline __m128i Scale4(__m128i pixels, __m128i factor) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), factor);
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), factor);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_add_epi16(one, _mm_srli_epi16(lo, 8))), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_add_epi16(one, _mm_srli_epi16(hi, 8))), 8);
    return _mm_packus_epi16(lo, hi);
}
#endif

#if defined(KORVEL_AVX2)
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

__attribute__((target("avx2"))) inline __m256i Scale8(__m256i pixels, __m256i factor) {
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi16(1);
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(pixels, zero), factor);
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(pixels, zero), factor);
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_add_epi16(one, _mm256_srli_epi16(lo, 8))), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_add_epi16(one, _mm256_srli_epi16(hi, 8))), 8);
    return _mm256_packus_epi16(lo, hi); // unpacked and packed within each half: the order holds
}

// The whole pixels of a row by eight; returns how many it did.
__attribute__((target("avx2"))) int FillRowAvx2(uint32_t* row, int width, uint32_t keep, uint32_t add) {
    const __m256i keep16 = _mm256_set1_epi16(static_cast<short>(keep));
    const __m256i add8 = _mm256_set1_epi32(static_cast<int>(add));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        auto* at = reinterpret_cast<__m256i*>(row + x);
        _mm256_storeu_si256(at, _mm256_add_epi32(Scale8(_mm256_loadu_si256(at), keep16), add8));
    }
    return x;
}

__attribute__((target("avx2"))) int BlendOpaqueRowAvx2(uint32_t* out, const uint32_t* in, int width,
                                                       uint32_t alpha) {
    const __m256i keep16 = _mm256_set1_epi16(static_cast<short>(255 - alpha));
    const __m256i alpha16 = _mm256_set1_epi16(static_cast<short>(alpha));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        auto* at = reinterpret_cast<__m256i*>(out + x);
        __m256i s = Scale8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x)), alpha16);
        _mm256_storeu_si256(at, _mm256_add_epi32(Scale8(_mm256_loadu_si256(at), keep16), s));
    }
    return x;
}

// Sixteen products of two bytes divided by 255, truncated.
__attribute__((target("avx2"))) inline __m256i Div255(__m256i v) {
    const __m256i one = _mm256_set1_epi16(1);
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_add_epi16(one, _mm256_srli_epi16(v, 8))), 8);
}

__attribute__((target("avx2"))) int BlendModulatedRowAvx2(uint32_t* out, const uint32_t* in, int width,
                                                          uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i mod = _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);

    int x = 0;
    for (; x + 4 <= width; x += 4) {
        // Four pixels, sixteen 16-bit channels; each pixel's four in one quarter.
        __m256i s = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)));
        __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x)));
        s = Div255(_mm256_mullo_epi16(s, mod));
        __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
        __m256i premul =
            _mm256_or_si256(_mm256_andnot_si256(alphaLanes, sa), _mm256_and_si256(alphaLanes, full));
        s = Div255(_mm256_mullo_epi16(s, premul));
        d = Div255(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, sa)));
        __m256i packed = _mm256_packus_epi16(_mm256_add_epi16(s, d), _mm256_setzero_si256());
        // Packing works within each half: the two halves' low eight bytes are the pixels.
        __m256i ordered = _mm256_permute4x64_epi64(packed, 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm256_castsi256_si128(ordered));
    }
    return x;
}
#endif

} // namespace

static int BandsFor(int rows, long pixels) {
    // A band is worth its thread from about half a screen of pixels; four at most, and one
    // core of the machine left to the rest of the frame.
    static const int cores = static_cast<int>(std::thread::hardware_concurrency());
    int bands = static_cast<int>(std::min<long>(4, pixels / 500'000));
    bands = std::min({bands, std::max(2, cores - 1), rows});
    return std::max(1, bands);
}

void InBands(int rows, long pixels, const std::function<void(int, int)>& work) {
    // Without threads this one does every band.
    if constexpr (!HAS_THREADS) return work(0, rows);
    const int bands = BandsFor(rows, pixels);
    auto start = [rows, bands](int band) { return static_cast<int>(static_cast<long>(rows) * band / bands); };
    std::thread others[3];
    int made = 0;
    for (int band = 1; band < bands; ++band) {
        try {
            others[made] = std::thread(work, start(band), start(band + 1));
            ++made;
        } catch (const std::system_error&) {
            break; // no thread to be had: this one does the rest
        }
    }
    work(0, start(1));
    if (made + 1 < bands) work(start(made + 1), rows);
    for (int i = 0; i < made; ++i)
        others[i].join();
}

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
    if (a == 255) {
        for (int y = 0; y < height; ++y)
            std::fill_n(pixels + static_cast<long>(rect.y + y) * pitch + rect.x, width, add);
        return;
    }
    for (int y = 0; y < height; ++y) {
        uint32_t* row = pixels + static_cast<long>(rect.y + y) * pitch + rect.x;
        int x = 0;
#if defined(KORVEL_AVX2)
        if (HasAvx2()) x = FillRowAvx2(row, width, keep, add);
#endif
#if defined(__SSE2__)
        const __m128i keep16 = _mm_set1_epi16(static_cast<short>(keep));
        const __m128i add4 = _mm_set1_epi32(static_cast<int>(add));
        for (; x + 4 <= width; x += 4) {
            auto* at = reinterpret_cast<__m128i*>(row + x);
            _mm_storeu_si128(at, _mm_add_epi32(Scale4(_mm_loadu_si128(at), keep16), add4));
        }
#endif
        for (; x < width; ++x)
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
        int x = 0;
#if defined(KORVEL_AVX2)
        if (HasAvx2()) x = BlendOpaqueRowAvx2(out, in, width, alpha);
#endif
#if defined(__SSE2__)
        // The source's alpha is 255: scaled by `alpha` it is `alpha` itself.
        const __m128i keep16 = _mm_set1_epi16(static_cast<short>(keep));
        const __m128i alpha16 = _mm_set1_epi16(alpha);
        for (; x + 4 <= width; x += 4) {
            auto* at = reinterpret_cast<__m128i*>(out + x);
            __m128i s = Scale4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), alpha16);
            _mm_storeu_si128(at, _mm_add_epi32(Scale4(_mm_loadu_si128(at), keep16), s));
        }
#endif
        for (; x < width; ++x) {
            uint32_t s = (Scale(in[x], alpha) & 0x00FFFFFFu) | (uint32_t{alpha} << 24);
            out[x] = Scale(out[x], keep) + s;
        }
    }
}

namespace {

inline uint32_t BlendStraightPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t keep = 255 - a;
    auto channel = [&](int shift, uint32_t weight) {
        return ((((s >> shift) & 0xFF) * weight >> 8) + (((d >> shift) & 0xFF) * keep >> 8)) << shift;
    };
    return channel(0, a) | channel(8, a) | channel(16, a) | channel(24, 255);
}

#if defined(KORVEL_AVX2)
// Four pixels in 16-bit channels: the source weighed by its alpha (its alpha by 255), the
// destination by the rest, each product shifted down by 8.
__attribute__((target("avx2"))) inline __m256i BlendStraightHalf(__m256i s16, __m256i d16, __m256i spread,
                                                                 __m256i alphaLanes, __m256i full) {
    __m256i a16 = _mm256_shuffle_epi8(s16, spread);
    __m256i weight = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, a16), _mm256_and_si256(alphaLanes, full));
    __m256i keep = _mm256_sub_epi16(full, a16);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, weight), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d16, keep), 8));
}

__attribute__((target("avx2"))) int BlendStraightRowAvx2(uint32_t* out, const uint32_t* in, int width) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    // Each pixel's alpha byte spread over its four 16-bit lanes.
    const __m256i spread = _mm256_setr_epi8(6, -1, 6, -1, 6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6, -1,
                                            6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1);
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + x));
        __m256i sa = _mm256_and_si256(s, alphaMask);
        if (_mm256_testz_si256(sa, sa)) continue; // all clear
        __m256i lo = BlendStraightHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), spread,
                                       alphaLanes, full);
        __m256i hi = BlendStraightHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), spread,
                                       alphaLanes, full);
        __m256i blended = _mm256_packus_epi16(lo, hi);
        // Opaque texels are copied and clear ones leave the destination.
        __m256i opaque = _mm256_cmpeq_epi32(sa, alphaMask);
        __m256i clear = _mm256_cmpeq_epi32(sa, zero);
        blended = _mm256_blendv_epi8(blended, s, opaque);
        blended = _mm256_blendv_epi8(blended, d, clear);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), blended);
    }
    return x;
}
#endif

} // namespace

void BlendStraight(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
        uint32_t* __restrict out = dst + static_cast<long>(y) * dstPitch;
        const uint32_t* __restrict in = src + static_cast<long>(y) * srcPitch;
        int x = 0;
#if defined(KORVEL_AVX2)
        if (HasAvx2()) x = BlendStraightRowAvx2(out, in, width);
#endif
        for (; x < width; ++x)
            out[x] = BlendStraightPixel(in[x], out[x]);
    }
}

void BlendModulated(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int width, int height,
                    uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    for (int y = 0; y < height; ++y) {
        uint32_t* __restrict out = dst + static_cast<long>(y) * dstPitch;
        const uint32_t* __restrict in = src + static_cast<long>(y) * srcPitch;
        int x = 0;
#if defined(KORVEL_AVX2)
        if (HasAvx2()) x = BlendModulatedRowAvx2(out, in, width, r, g, b, a);
#endif
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
        // Channel order in memory: b, g, r, a.
        const __m128i mod = _mm_set_epi16(a, r, g, b, a, r, g, b);
        const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        auto div255 = [&](__m128i v) {
            return _mm_srli_epi16(_mm_add_epi16(v, _mm_add_epi16(one, _mm_srli_epi16(v, 8))), 8);
        };
        for (; x + 2 <= width; x += 2) {
            // Two pixels, eight 16-bit channels.
            __m128i s = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + x)), zero);
            __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + x)), zero);
            s = div255(_mm_mullo_epi16(s, mod));
            // Each pixel's alpha in all four of its lanes; the premultiply leaves alpha itself.
            __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
            __m128i premul = _mm_or_si128(_mm_andnot_si128(alphaLanes, sa), _mm_and_si128(alphaLanes, full));
            s = div255(_mm_mullo_epi16(s, premul));
            d = div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, sa)));
            __m128i result = _mm_packus_epi16(_mm_add_epi16(s, d), zero);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), result);
        }
#endif
        for (; x < width; ++x) {
            uint32_t p = in[x], q = out[x];
            uint32_t sb = MulDiv255(p & 0xFF, b), sg = MulDiv255((p >> 8) & 0xFF, g);
            uint32_t sr = MulDiv255((p >> 16) & 0xFF, r), sa = MulDiv255(p >> 24, a);
            sb = MulDiv255(sb, sa);
            sg = MulDiv255(sg, sa);
            sr = MulDiv255(sr, sa);
            uint32_t keep = 255 - sa;
            uint32_t db = sb + MulDiv255(q & 0xFF, keep), dg = sg + MulDiv255((q >> 8) & 0xFF, keep);
            uint32_t dr = sr + MulDiv255((q >> 16) & 0xFF, keep), da = sa + MulDiv255(q >> 24, keep);
            out[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
        }
    }
}

namespace {

// Where each output pixel of one axis samples the source: SDL's steps. A padded pixel (before
// the first source centre or after the last) takes one source pixel, unblended.
struct AxisSteps {
    std::vector<int> index;    // the first of the two source pixels
    std::vector<int> frac;     // the second one's weight, 0 … 127 of 128
    int before = 0, after = 0; // padded pixels at either end
};

AxisSteps StepsOf(int source, int output) {
    AxisSteps steps;
    const int step = static_cast<int>((static_cast<uint32_t>(source) << 16) / static_cast<uint32_t>(output));
    // The first output centre (0.5) on the source, rounded as SDL rounds it, back at the pixel's origin.
    int position = static_cast<int>((static_cast<int64_t>(step) * 32768 + 0x8000) >> 16) - 32768;
    steps.index.resize(output);
    steps.frac.resize(output);
    for (int i = 0; i < output; ++i, position += step) {
        if (position < 0) {
            ++steps.before;
            steps.index[i] = 0;
            steps.frac[i] = 0;
        } else if ((position >> 16) > source - 2) {
            ++steps.after;
            steps.index[i] = source - 2;
            steps.frac[i] = 128; // all of the last pixel
        } else {
            steps.index[i] = position >> 16;
            steps.frac[i] = (position >> 9) & 127;
        }
    }
    return steps;
}

// Each channel of two source rows blended, weight f (of 128) on the second, kept at 7 bits
// more than a channel: SDL's SSE2 stretch rounds only once, after the column pass too.
void BlendRows(const uint32_t* first, const uint32_t* second, int f, uint16_t* out, int width) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep = _mm_set1_epi16(static_cast<short>(128 - f)),
                  take = _mm_set1_epi16(static_cast<short>(f));
    for (; x + 4 <= width; x += 4) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + x));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + x));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), keep),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), take));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), keep),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), take));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * x + 8), hi);
    }
#endif
    for (; x < width; ++x)
        for (int c = 0; c < 4; ++c)
            out[4 * x + c] = static_cast<uint16_t>(((first[x] >> (8 * c)) & 0xFF) * (128 - f) +
                                                   ((second[x] >> (8 * c)) & 0xFF) * f);
}

// The column pass: two blended source pixels (at `a` and `b`, four channels each) with
// weight f on the second, down to 8 bits.
inline uint32_t BlendColumns(const uint16_t* a, const uint16_t* b, int f) {
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c)
        out |= ((static_cast<uint32_t>(a[c]) * (128 - f) + static_cast<uint32_t>(b[c]) * f) >> 14) << (8 * c);
    return out;
}

// Whether the columns widen by a whole power of two, k: half a period padded at either end,
// then each pair of neighbours spread over k pixels with the same k weights.
bool EvenWidening(const AxisSteps& steps, int source, int output, int& k) {
    if (output % source != 0) return false;
    k = output / source;
    if (k < 2 || k > 64 || (k & (k - 1)) != 0 || steps.before != k / 2 || steps.after != k / 2) return false;
    for (int i = steps.before; i < output - steps.after; ++i) {
        int offset = i - steps.before;
        if (steps.index[i] != offset / k || steps.frac[i] != steps.frac[steps.before + offset % k])
            return false;
    }
    return true;
}

} // namespace

namespace {

// Output rows [from, to) of a stretch; every row depends only on the source, so bands of
// rows can be made side by side.
void StretchRows(const uint32_t* src, int srcWidth, int srcHeight, uint32_t* dst, int dstWidth, int dstHeight,
                 const AxisSteps& rows, const AxisSteps& columns, bool even, int k, int from, int to) {
    std::vector<uint16_t> line(static_cast<size_t>(srcWidth) * 4);
    auto at = [&](int i) { return line.data() + 4 * i; };
    for (int y = from; y < to; ++y) {
        uint32_t* out = dst + static_cast<size_t>(y) * dstWidth;
        // A padded row takes one source row as it is.
        const bool padded = y < rows.before || y >= dstHeight - rows.after;
        if (y > from && padded && (y < rows.before || y > dstHeight - rows.after)) {
            // The same source row as the output row above: the same pixels.
            std::copy_n(out - dstWidth, dstWidth, out);
            continue;
        }
        const int sourceRow = padded ? (y < rows.before ? 0 : srcHeight - 1) : rows.index[y];
        const uint32_t* first = src + static_cast<size_t>(sourceRow) * srcWidth;
        BlendRows(first, padded ? first : first + srcWidth, padded ? 0 : rows.frac[y], line.data(), srcWidth);
        if (!even) {
            for (int x = 0; x < dstWidth; ++x) {
                int i = columns.index[x];
                out[x] = BlendColumns(at(i), at(i + 1), columns.frac[x]);
            }
            continue;
        }
        const int half = k / 2;
        std::fill_n(out, half, BlendColumns(at(0), at(1), 0));
        std::fill_n(out + dstWidth - half, half, BlendColumns(at(srcWidth - 2), at(srcWidth - 1), 128));
        uint32_t* put = out + half;
        int j = 0;
#if defined(__SSE2__)
        // One pixel per multiply-add: (a * (128 - f) + b * f) >> 14 on four 32-bit lanes.
        __m128i weights[64];
        for (int m = 0; m < k; ++m) {
            const int f = columns.frac[half + m];
            weights[m] =
                _mm_set_epi16(static_cast<short>(f), static_cast<short>(128 - f), static_cast<short>(f),
                              static_cast<short>(128 - f), static_cast<short>(f), static_cast<short>(128 - f),
                              static_cast<short>(f), static_cast<short>(128 - f));
        }
        if (k >= 4) {
            for (; j + 1 < srcWidth; ++j, put += k) {
                __m128i pair =
                    _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at(j))),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at(j + 1))));
                for (int m = 0; m < k; m += 4) {
                    __m128i p0 = _mm_srli_epi32(_mm_madd_epi16(pair, weights[m]), 14);
                    __m128i p1 = _mm_srli_epi32(_mm_madd_epi16(pair, weights[m + 1]), 14);
                    __m128i p2 = _mm_srli_epi32(_mm_madd_epi16(pair, weights[m + 2]), 14);
                    __m128i p3 = _mm_srli_epi32(_mm_madd_epi16(pair, weights[m + 3]), 14);
                    __m128i four = _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(put + m), four);
                }
            }
        }
#endif
        for (; j + 1 < srcWidth; ++j, put += k)
            for (int m = 0; m < k; ++m)
                put[m] = BlendColumns(at(j), at(j + 1), columns.frac[half + m]);
    }
}

} // namespace

bool StretchLinear(const uint32_t* src, int srcWidth, int srcHeight, uint32_t* dst, int dstWidth,
                   int dstHeight) {
    if (!src || !dst || srcWidth < 2 || srcHeight < 2 || dstWidth <= 0 || dstHeight <= 0) return false;
    const AxisSteps rows = StepsOf(srcHeight, dstHeight), columns = StepsOf(srcWidth, dstWidth);
    int k = 0;
    const bool even = EvenWidening(columns, srcWidth, dstWidth, k);
    // A still over the screen is millions of pixels, made in the frame that first shows it.
    InBands(dstHeight, static_cast<long>(dstWidth) * dstHeight, [&](int first, int end) {
        StretchRows(src, srcWidth, srcHeight, dst, dstWidth, dstHeight, rows, columns, even, k, first, end);
    });
    return true;
}

} // namespace korvel::SoftwareBlend
