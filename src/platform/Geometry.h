/*
 * Small value types for points, rectangles, colours and affine transforms, with the arithmetic
 * that layout and drawing need. Operations return new values, apart from the compound assignments
 * of Vec2 and the inverse, which is written to an output argument. Interpolation works channel by
 * channel on top of the scalar Lerp. Nothing here clamps, so results outside the usual ranges are
 * passed on as they are.
 */
#pragma once
// Plain 2D value types of the reference canvas. The canvas is 1080 x 1920 reference pixels
// with its origin at the bottom-left corner and y growing upward, like the anchors: an
// anchor of (0, 0) is the bottom-left of the parent, (1, 1) its top-right.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace korvel {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // `s` must not be zero; there is no check.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Multiplies component by component, for scales that differ between the axes.
    constexpr Vec2 Scaled(Vec2 o) const { return {x * o.x, y * o.y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

// Stored as the bottom-left corner plus a size, so moving `x` or `y` shifts the whole rect and
// keeps its size.
struct Rect {
    float x = 0; // left
    float y = 0; // bottom
    float width = 0;
    float height = 0;

    constexpr float Left() const { return x; }
    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y; }
    constexpr float Top() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the border shared by two touching rects is in
    // both.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Compares the floats exactly, without a tolerance.
    constexpr bool operator==(const Rect&) const = default;
};

// Channels run from 0 to 1 with alpha kept separate; the default is opaque white.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB or 0xRRGGBBAA when hasAlpha.
    static constexpr Color FromHex(uint32_t hex, bool hasAlpha = false) {
        // Moves RGB up a byte and fills in full alpha, so both forms unpack alike: 0xFF8000
        // becomes 0xFF8000FF, which is (1, 0.502, 0, 1).
        if (!hasAlpha) hex = (hex << 8) | 0xFF;
        return {((hex >> 24) & 0xFF) / 255.0f, ((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f,
                (hex & 0xFF) / 255.0f};
    }
};

// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    // The defaults form the identity transform.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: applies o first, then this.
    constexpr Affine operator*(const Affine& o) const {
        // Order matters: Translate({10, 0}) * Scale({2, 2}) takes (1, 1) to (12, 2), while the
        // reverse product takes it to (22, 2).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Returns false and leaves `out` untouched when the transform flattens the plane, as a scale
    // of 0 does. `out` must be another object than this one, because its fields are written while
    // a, b, c and d are still being read.
    bool Invert(Affine& out) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        float inv = 1.0f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        // The inverse shift is the original shift run through the inverted matrix and negated, so
        // it needs the `out` values set just above.
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    static constexpr Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise degrees (y up).
    static Affine Rotate(float degrees) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        // At 90 degrees this maps (1, 0) to (0, 1).
        return {cs, sn, -sn, cs, 0, 0};
    }
};

inline float Lerp(float a, float b, float t) {
    // `t` is not limited to 0..1: Lerp(0, 10, 1.5) gives 15.
    return a + (b - a) * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

} // namespace korvel
