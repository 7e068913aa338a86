#pragma once
// Blending straight into ARGB8888 pixels, for the software surface of the headless
// renderer. The arithmetic is the software renderer's own (channel products divided by 255
// and truncated, colours premultiplied before the blend), so a picture comes out bit for
// bit as if the renderer had drawn it; what differs is the speed: two channels per 32-bit
// word and loops the compiler turns into vector code.

#include <cstdint>
#include <functional>

namespace korvel::SoftwareBlend {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Runs `work(first, end)` over rows [0, rows): in bands at once, the first on this thread,
// the others on threads of their own, one band per half a screen of pixels, up to four and
// no more than the machine's cores less one (but two on a two-core machine); what no thread
// can be had for, this thread does. The bands must not write to each other's rows.
void InBands(int rows, long pixels, const std::function<void(int, int)>& work);

// The rect inside `bounds`; empty (w or h 0) when they do not meet.
PixelRect Intersect(const PixelRect& a, const PixelRect& bounds);

// Blends one colour (straight alpha `a`, 1 … 255: 255 paints it) over `rect` of a surface of
// `pitch` pixels a row.
void FillRect(uint32_t* pixels, int pitch, const PixelRect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Blends one colour over `rect` with an alpha of its own for each column (`alphas[i]` for
// column rect.x + i, 0 leaves it as it is): the same pixels as a one-pixel-wide FillRect per
// column, row after row instead of column after column.
void FillColumns(uint32_t* pixels, int pitch, const PixelRect& rect, const uint8_t* alphas, uint8_t r, uint8_t g,
                 uint8_t b);

// Blends opaque source pixels faded by `alpha` (1 … 254) over the destination, same size,
// no colour change: `width` x `height` pixels, each side with its own pitch (pixels).
void BlendOpaque(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int width, int height,
                 uint8_t alpha);

// An opaque copy faded by `alpha` (255: copied) with one colour blended over it (straight
// alpha `a`, 1 … 255), row after row: the pixels of BlendOpaque (or a copy) and then FillRect
// over the same rect, in one pass over the destination instead of two.
void BlendOpaqueThenFill(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int width, int height,
                         uint8_t alpha, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Blends source pixels with their own alpha, modulated by a colour (r, g, b, a), over the
// destination, same size: as a tinted or faded copy is blended (the tint and fade first,
// then the source premultiplied by its alpha).
void BlendModulated(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int width, int height,
                    uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Blends source pixels with their own alpha over the destination, same size, untinted and
// unfaded: as SDL's software blitter blends them (an opaque texel copied, a clear one
// skipped, the rest each channel as (s * a >> 8) + (d * (255 - a) >> 8), alpha included with
// the source's weighed by 255).
void BlendStraight(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int width, int height);

// Stretches `src` (srcWidth x srcHeight, packed rows) over `dst` (dstWidth x dstHeight,
// packed rows) bilinearly, with the fixed-point steps and truncations of SDL's linear
// stretch (16.16 positions, 7-bit weights, the column pass on rows blended first), so the
// pixels are the same; a whole power-of-two widening goes eight channels at a time. False
// (nothing written) for a side under 2 pixels.
bool StretchLinear(const uint32_t* src, int srcWidth, int srcHeight, uint32_t* dst, int dstWidth,
                   int dstHeight);
// The output rows [firstRow, endRow) of the same stretch, the same pixels as the whole one
// makes there: a big stretch spread over frames.
bool StretchLinearRows(const uint32_t* src, int srcWidth, int srcHeight, uint32_t* dst, int dstWidth,
                       int dstHeight, int firstRow, int endRow);

} // namespace korvel::SoftwareBlend
