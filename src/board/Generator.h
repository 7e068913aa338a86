#pragma once
// Target orders: the numbers as they stand on the solved board, row by row, 0 for the blank.

#include <vector>

namespace korvel {

class Generator {
public:
    // Spiral for game type 2, Snake for 1, Classic for any other value (a daily challenge passes 3).
    static std::vector<int> GetList(int width, int height, int gameType);

    // 1 … n−1 row by row, the blank last.
    static std::vector<int> Classic(int width, int height);
    // Rows alternate direction; the blank takes the place of n.
    static std::vector<int> Snake(int width, int height);
    // Clockwise inward from the top left; the last cell of the spiral is the blank.
    static std::vector<int> Spiral(int width, int height);
};

} // namespace korvel
