/*
 * Computes the solved arrangement for a board size as a flat, row-by-row list. GetList picks the
 * order; each builder returns an empty list when a side is not positive, and otherwise holds 1 to
 * n - 1 and a single 0.
 */
#include "board/Generator.h"

#include <cstddef>

namespace korvel {

std::vector<int> Generator::GetList(int width, int height, int gameType) {
    if (gameType == 2) return Spiral(width, height);
    if (gameType == 1) return Snake(width, height);
    return Classic(width, height);
}

std::vector<int> Generator::Classic(int width, int height) {
    int n = width > 0 && height > 0 ? width * height : 0;
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i)
        order[static_cast<std::size_t>(i - 1)] = i == n ? 0 : i;
    return order;
}

std::vector<int> Generator::Snake(int width, int height) {
    int n = width > 0 && height > 0 ? width * height : 0;
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        int r = i / width;
        // Odd rows count backwards: with width 4, row 1 covers i = 4 to 7 and gets 12 - i, that is
        // 8, 7, 6, 5.
        int value = r % 2 == 0 ? i + 1 : width * (2 * r + 1) - i;
        // Turns n into 0, the blank. In a 4x4 board it lands at the bottom left, as the last row
        // runs backwards.
        order[static_cast<std::size_t>(i)] = value % n;
    }
    return order;
}

std::vector<int> Generator::Spiral(int width, int height) {
    int n = width > 0 && height > 0 ? width * height : 0;
    std::vector<int> order(static_cast<std::size_t>(n));
    if (n == 0) return order;
    int top = 0, bottom = height - 1, left = 0, right = width - 1;
    int counter = 1;
    auto put = [&](int r, int c) { order[static_cast<std::size_t>(r * width + c)] = counter++ % n; };
    // Each round walks the outer ring and then pulls in the four bounds. A 3x3 board becomes 1 2
    // 3, 8 0 4, 7 6 5.
    while (top <= bottom && left <= right) {
        for (int c = left; c <= right; ++c)
            put(top, c);
        ++top;
        for (int r = top; r <= bottom; ++r)
            put(r, right);
        --right;
        // Without this test a single remaining row would be walked again backwards, overwriting
        // its numbers; the left <= right test below does the same for a single column.
        if (top <= bottom) {
            for (int c = right; c >= left; --c)
                put(bottom, c);
            --bottom;
        }
        if (left <= right) {
            for (int r = bottom; r >= top; --r)
                put(r, left);
            ++left;
        }
    }
    return order;
}

} // namespace korvel
