/*
 * Checks the helpers that walk and search a two-dimensional array. The small arrays hold values
 * that reveal their own cell, so the order of a walk can be read from the list of values it
 * collected. Two flags steer `ForEach2D`: the first skips null elements, the second picks
 * row-major (true) or column-major order. The actions get each element by reference, and the tests
 * also pin what happens when the array or the action is absent.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/Array2DExt.h"

namespace korvel {
namespace {

// Each value is row * 10 + column, so 12 is row 1, column 2. The values stay unique only up to ten
// columns.
Array2D<int> Numbered(int rows, int columns) {
    Array2D<int> array(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            array.At(r, c) = r * 10 + c;
    return array;
}

TEST(Array2DExt, ForEach2DVisitsRowMajorOrColumnMajor) {
    auto array = Numbered(2, 3);
    std::vector<int> rowMajor, columnMajor;
    std::vector<Coords> coords;
    Array2DExt::ForEach2D<int>(&array, Array2DExt::CellAction<int>([&](Coords c, int& v) {
        rowMajor.push_back(v);
        coords.push_back(c);
    }),
                               false, true);
    Array2DExt::ForEach2D<int>(
        &array, Array2DExt::ElementAction<int>([&](int& v) { columnMajor.push_back(v); }), false, false);
    EXPECT_EQ(rowMajor, (std::vector<int>{0, 1, 2, 10, 11, 12}));
    EXPECT_EQ(columnMajor, (std::vector<int>{0, 10, 1, 11, 2, 12}));
    // In a 2 x 3 array the fifth visit is the second row's middle cell: 4 = 1 * 3 + 1.
    EXPECT_EQ(coords[4], (Coords{1, 1}));
}

TEST(Array2DExt, ForEach2DReadsEachCellWhenVisited) {
    // The action writes ahead of the walk; the walk must see the new value, as the shuffle relies on.
    auto array = Numbered(1, 3);
    std::vector<int> seen;
    Array2DExt::ForEach2D<int>(&array, Array2DExt::CellAction<int>([&](Coords c, int& v) {
        seen.push_back(v);
        // The cell at column 0 is seen as 0 and sets column 1 to 99; that cell is then seen as 99
        // and sets column 2. A walk over a copy would collect 0, 1, 2 instead. The check keeps the
        // last column from writing outside the array.
        if (c.col + 1 < array.Columns()) array.At(c.row, c.col + 1) = 99;
    }),
                               false, true);
    EXPECT_EQ(seen, (std::vector<int>{0, 99, 99}));
}

TEST(Array2DExt, CheckIsNullSkipsAbsentElements) {
    int a = 1, b = 2;
    Array2D<int*> array(2, 2, nullptr);
    array.At(0, 1) = &a;
    array.At(1, 0) = &b;
    int visits = 0, nonNull = 0;
    Array2DExt::ForEach2D<int*>(&array, Array2DExt::ElementAction<int*>([&](int*& p) {
        ++visits;
        nonNull += p ? 1 : 0;
    }),
                                true, true);
    // Two of the four pointers are set. With the skip on, just those two are visited; with it off,
    // the walk below reaches all four cells.
    EXPECT_EQ(visits, 2);
    EXPECT_EQ(nonNull, 2);
    visits = 0;
    Array2DExt::ForEach2D<int*>(&array, Array2DExt::ElementAction<int*>([&](int*&) { ++visits; }), false,
                                true);
    EXPECT_EQ(visits, 4);

    // A `unique_ptr` can't be copied, so this also makes sure that the walk compiles for and
    // handles move-only elements.
    Array2D<std::unique_ptr<int>> owned(1, 2);
    owned.At(0, 1) = std::make_unique<int>(5);
    visits = 0;
    Array2DExt::ForEach2D<std::unique_ptr<int>>(
        &owned, Array2DExt::ElementAction<std::unique_ptr<int>>([&](std::unique_ptr<int>&) { ++visits; }),
        true, true);
    EXPECT_EQ(visits, 1);
}

TEST(Array2DExt, AbsentArrayOrActionDoesNothing) {
    auto array = Numbered(2, 2);
    // `FAIL()` sits inside the action, so even one call to it would fail the test.
    Array2DExt::ForEach2D<int>(nullptr, Array2DExt::ElementAction<int>([](int&) { FAIL(); }), false, true);
    Array2DExt::ForEach2D<int>(&array, Array2DExt::ElementAction<int>(), false, true);
    EXPECT_FALSE(Array2DExt::Find2D<int>(&array, Array2DExt::Predicate<int>()));
    EXPECT_FALSE(Array2DExt::Find2D<int>(nullptr, [](const int&) { return true; }));
}

TEST(Array2DExt, Find2DReturnsFirstMatchInRowMajorOrder) {
    auto array = Numbered(3, 3);
    // 2 (row 0) comes before 10 (row 1) in row-major order though 10 is in an earlier column.
    auto found = Array2DExt::Find2D<int>(&array, [](const int& v) { return v == 2 || v == 10; });
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (Coords{0, 2}));
    // No match gives an empty result, which reads as false.
    EXPECT_FALSE(Array2DExt::Find2D<int>(&array, [](const int& v) { return v < 0; }));
}

} // namespace
} // namespace korvel
