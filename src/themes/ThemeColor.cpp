/*
 * Converts colours between hex text and float channels from 0 to 1. Each channel is a byte divided
 * by 255, so text that parses comes back as the same bytes, in upper case and with alpha written
 * out.
 */
#include "themes/ThemeColor.h"

#include <cmath>
#include <cstdio>

namespace korvel {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<ThemeColor> ParseThemeColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 1, so the seven-character form is opaque. "#FF8000" gives 1, 128 / 255
    // (about 0.502), 0 and 1.
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i] = float(hi * 16 + lo) / 255.0f;
    }
    return ThemeColor{parts[0], parts[1], parts[2], parts[3]};
}

std::string ThemeColorHex(const ThemeColor& color) {
    // Values outside 0 to 1 are clamped before scaling, so each channel fits two digits; 0.5
    // becomes 127.5, rounds to 128 and prints as 80.
    auto byte = [](float v) { return int(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f)); };
    // Room for "#", eight digits and the terminating zero.
    char out[10];
    std::snprintf(out, sizeof out, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return out;
}

} // namespace korvel
