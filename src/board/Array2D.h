/*
 * Keeps a grid in one flat vector that the At overloads reach through Index, with Coords carrying
 * a row and column together. At does not check its range, so a caller unsure of a position must
 * ask Contains first.
 */
#pragma once
// A two-dimensional array indexed [row, column], stored row by row.

#include <cstddef>
#include <vector>

namespace korvel {

struct Coords {
    int row = 0;
    int col = 0;
    bool operator==(const Coords&) const = default;
};

template <class T> class Array2D {
public:
    Array2D() = default;
    // Cells are value-initialised: numbers start at 0 and pointers at null.
    Array2D(int rows, int columns)
        : rowCount(rows), columnCount(columns), cells(static_cast<size_t>(rows * columns)) {}
    Array2D(int rows, int columns, const T& fill)
        : rowCount(rows), columnCount(columns), cells(static_cast<size_t>(rows * columns), fill) {}

    int Rows() const { return rowCount; }
    int Columns() const { return columnCount; }
    bool Contains(int row, int col) const {
        return row >= 0 && row < rowCount && col >= 0 && col < columnCount;
    }

    T& At(int row, int col) { return cells[Index(row, col)]; }
    const T& At(int row, int col) const { return cells[Index(row, col)]; }
    T& At(Coords c) { return At(c.row, c.col); }
    const T& At(Coords c) const { return At(c.row, c.col); }

    const std::vector<T>& Cells() const { return cells; }

private:
    // With 4 columns, row 2, column 1 lies at 2 * 4 + 1 = 9. Column 4 of row 1 would give 8, the
    // start of row 2.
    size_t Index(int row, int col) const { return static_cast<size_t>(row * columnCount + col); }

    int rowCount = 0;
    int columnCount = 0;
    std::vector<T> cells;
};

} // namespace korvel
