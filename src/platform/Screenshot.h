#pragma once
// A captured frame: read back from the renderer, checked pixel by pixel in tests, written
// as PNG by `shot` and `--screenshot`.

#include <cstdint>
#include <string>
#include <vector>

namespace korvel {

class Renderer;

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Screenshot {
public:
    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }
    // The pixel at (x, y); outside the picture a transparent black one.
    Pixel At(int x, int y) const;

    // The frame drawn so far on `renderer`; empty (and logged) when reading back fails.
    static Screenshot Capture(const Renderer& renderer);
    // Writes the picture as PNG; a failure is logged and answered false.
    bool SavePng(const std::string& path) const;

private:
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // ABGR8888 in memory order R, G, B, A
};

} // namespace korvel
