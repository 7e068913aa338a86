#pragma once
// A fast blur for captured stills: shrink by a whole factor (box average), then a few
// passes of a separable box blur, which together come close to a Gaussian. Pixels are
// ARGB8888, row after row; each channel is treated alike.

#include <cstdint>
#include <vector>

namespace korvel {

class BoxBlur {
public:
    // Averages factor x factor blocks of `src` (width x height) into `out`, whose size is
    // the source's divided by the factor, rounded down (at least 1 x 1). Factor 1 copies.
    static void Downsample(const uint32_t* src, int width, int height, int factor, std::vector<uint32_t>& out,
                           int& outWidth, int& outHeight);
    // Blurs in place: `passes` passes, each a horizontal and a vertical box of 2*radius+1
    // pixels (edges repeat the border pixel). Radius 0 or no passes leave it as it is.
    static void Blur(std::vector<uint32_t>& pixels, int width, int height, int radius, int passes);
};

} // namespace korvel
