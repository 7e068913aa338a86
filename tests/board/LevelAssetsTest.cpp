/*
 * Checks the level texts default and daily themselves by running their lines through the game's
 * parser, board builder, shuffle and win check. Each test reads its text afresh, so nothing
 * carries over between tests. The default text must give one full square per difficulty. The daily
 * text is checked line by line for its shape, then as a sequence for repeats and rising size, and
 * at the end each puzzle is built and scrambled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>

#include "board/Board.h"
#include "board/LevelText.h"
#include "board/PlayableRegion.h"
#include "board/Shuffle.h"
#include "board/ShuffleStrength.h"
#include "board/WinCheck.h"

namespace korvel {
namespace {

// Reads in binary so that line endings reach LevelText unchanged. A file that can't be opened
// records a failure but doesn't stop here, because a fatal assertion needs a function returning
// void; the caller then gets a LevelText made from empty text.
LevelText ReadLevelText(const std::string& name) {
    std::ifstream file(std::string(KORVEL_SOURCE_ASSETS) + "/levels/" + name + ".txt", std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::stringstream text;
    text << file.rdbuf();
    return LevelText(name, text.str());
}

// Mirror, rotation or diagonal symmetry of the figure (holes and blocks both count).
bool IsSymmetric(const BoardCodes& b) {
    // Rows serves as the length of both axes, so the board must be square.
    int s = b.rows;
    // Compares each cell's code with that of its image and stops at the first difference. A block
    // must therefore land on a block, not just on some cell that isn't a hole.
    auto fixes = [&](auto map) {
        for (int r = 0; r < s; ++r)
            for (int c = 0; c < s; ++c) {
                auto [tr, tc] = map(r, c);
                if (b.At(r, c) != b.At(tr, tc)) return false;
            }
        return true;
    };
    // One symmetry is enough. On side 4 the five maps send cell (0,1) to (0,2), (3,1), (3,2),
    // (1,0) and (2,3). A quarter turn needs no map of its own, since a figure it leaves unchanged
    // is also unchanged by the half turn.
    return fixes([&](int r, int c) {
               return std::pair{r, s - 1 - c};
           }) ||
           fixes([&](int r, int c) {
               return std::pair{s - 1 - r, c};
           }) ||
           fixes([&](int r, int c) {
               return std::pair{s - 1 - r, s - 1 - c};
           }) ||
           fixes([&](int r, int c) {
               return std::pair{c, r};
           }) ||
           fixes([&](int r, int c) {
               return std::pair{s - 1 - c, s - 1 - r};
           });
}

// The figure a player sees: where the holes are, blocks counting as cells of the board, and
// the same figure however it is turned or mirrored (the least of its eight images).
std::vector<int> Figure(const BoardCodes& b) {
    int s = b.rows;
    // Holes become 1 and all other codes 0, so two boards that differ only in their blocks count
    // as the same figure.
    std::vector<int> holes(b.codes.size());
    for (size_t i = 0; i < holes.size(); ++i)
        holes[i] = b.codes[i] == CODE_HOLE;
    // Cell (r, c) moves to (c, s - 1 - r): on side 4, (0,1) goes to (1,3).
    auto turned = [s](const std::vector<int>& v) { // a quarter turn clockwise
        std::vector<int> out(v.size());
        for (int r = 0; r < s; ++r)
            for (int c = 0; c < s; ++c)
                out[static_cast<size_t>(c * s + (s - 1 - r))] = v[static_cast<size_t>(r * s + c)];
        return out;
    };
    // Takes its argument by value and reverses the rows of that copy, so the image being turned
    // stays intact for the next step.
    auto mirrored = [s](std::vector<int> v) {
        for (int r = 0; r < s; ++r)
            std::reverse(v.begin() + r * s, v.begin() + (r + 1) * s);
        return v;
    };
    // Four turns, each plain and mirrored, give the eight images. Taking the smallest in vector
    // order gives the same result whichever of the eight the board started as, so figures can be
    // compared with plain equality.
    std::vector<int> least = holes, image = holes;
    for (int turn = 0; turn < 4; ++turn, image = turned(image))
        least = std::min({least, image, mirrored(image)});
    least.push_back(s);
    return least;
}

TEST(LevelAssets, DefaultHoldsOneSquareOfPlayableCellsPerDifficulty) {
    auto text = ReadLevelText("default");
    // Fatal, because the loop below uses each difficulty as a line index.
    ASSERT_EQ(text.Count(), DIFFICULTY_COUNT);
    EXPECT_TRUE(text.Validate().empty());
    for (int d = 0; d < DIFFICULTY_COUNT; ++d) {
        auto codes = text.Parse(d);
        int side = DifficultySide(static_cast<Difficulty>(d));
        EXPECT_EQ(codes.rows, side) << "line " << d + 1;
        EXPECT_EQ(codes.columns, side) << "line " << d + 1;
        // Equality with the full square rules out holes and blocks.
        EXPECT_EQ(PlayableRegion::CountPlayable(codes), side * side) << "line " << d + 1;
        // One template serves all three game types: the type changes the numbering, and the new
        // board must count as solved in its own order. One cell is the blank, so side 3 gives 8
        // numbers.
        for (GameType type : {GameType::Classic, GameType::Snake, GameType::Spiral}) {
            Level level = text.GetLevel(d);
            level.gameType = type;
            level.difficulty = static_cast<Difficulty>(d);
            Board board = Board::FromLevel(level);
            EXPECT_EQ(board.numbers, side * side - 1);
            EXPECT_TRUE(WinCheck::IsSolvedOrdinary(board));
        }
    }
}

TEST(LevelAssets, EveryDailyPuzzleIsAConnectedPrettyFigure) {
    auto text = ReadLevelText("daily");
    ASSERT_GE(text.Count(), 400);
    auto errors = text.Validate();
    // The message is evaluated only when the check fails, so front() isn't called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    std::set<std::string> lines;
    int withBlocks = 0;
    for (int i = 0; i < text.Count(); ++i) {
        SCOPED_TRACE("daily line " + std::to_string(i + 1));
        auto codes = text.Parse(i);
        // Compares the text of the lines; turned or mirrored repeats are the next test's concern.
        EXPECT_TRUE(lines.insert(text.Line(i)).second) << "repeated";
        EXPECT_EQ(codes.rows, codes.columns);
        EXPECT_GE(codes.rows, 4);
        EXPECT_LE(codes.rows, 8);
        for (int code : codes.codes)
            EXPECT_TRUE(code == CODE_BLANK || code == CODE_HOLE || code == CODE_BLOCK);
        // The playable count includes the blank's cell, so 8 numbers take 9 playable cells.
        EXPECT_GE(PlayableRegion::CountPlayable(codes) - 1, 8) << "at least 8 numbers";
        EXPECT_TRUE(PlayableRegion::IsConnected(codes));
        EXPECT_TRUE(IsSymmetric(codes));
        // A square without holes is an ordinary game, not a figure.
        EXPECT_NE(std::count(codes.codes.begin(), codes.codes.end(), CODE_HOLE), 0) << "a plain square";
        withBlocks += PlayableRegion::CountBlocks(codes) > 0;
    }
    EXPECT_GT(withBlocks, text.Count() / 4);
}

TEST(LevelAssets, NoDailyFigureComesBackWithinAWeek) {
    auto text = ReadLevelText("daily");
    constexpr int WEEK = 7;
    std::vector<std::vector<int>> figures;
    for (int i = 0; i < text.Count(); ++i)
        figures.push_back(Figure(text.Parse(i)));
    for (int j = 0; j < text.Count(); ++j)
        for (int i = std::max(0, j - WEEK + 1); i < j; ++i)
            EXPECT_NE(figures[static_cast<size_t>(i)], figures[static_cast<size_t>(j)])
                << "lines " << i + 1 << " and " << j + 1 << " show the same figure";
}

// Over twenty seeds of the game's own shuffle, at most a quarter of a puzzle's numbers stay
// where they started: a figure whose neck the blank seldom passes would start half solved.
TEST(LevelAssets, TheShuffleScattersEveryDailyPuzzle) {
    auto text = ReadLevelText("daily");
    double worst = 0;
    for (int i = 0; i < text.Count(); ++i) {
        double share = ShuffleStrength::HomeShare(text.Parse(i));
        EXPECT_LE(share, 0.25) << "line " << i + 1 << " keeps " << share * 100 << " % of its numbers home";
        worst = std::max(worst, share);
    }
    // Puts the worst share in the test report even when the test passes, showing how close the
    // puzzles are to the limit.
    RecordProperty("worstHomeSharePercent", std::to_string(worst * 100));
}

// Sizes never shrink; within a size the weeks get harder: a week may have at most one
// number less on average than the week before, and each size has more numbers than the last.
TEST(LevelAssets, DailyPuzzlesRiseGentlyInSizeAndNumbers) {
    auto text = ReadLevelText("daily");
    std::vector<std::pair<int, std::vector<int>>> bands; // side, numbers of its lines
    for (int i = 0; i < text.Count(); ++i) {
        auto codes = text.Parse(i);
        // A change of side opens a new band. As the side may only grow, no side can come back
        // later as a second band.
        if (bands.empty() || bands.back().first != codes.rows) {
            ASSERT_TRUE(bands.empty() || codes.rows > bands.back().first)
                << "line " << i + 1 << " is smaller than the one before";
            bands.push_back({codes.rows, {}});
        }
        bands.back().second.push_back(PlayableRegion::CountPlayable(codes) - 1);
    }
    ASSERT_EQ(bands.size(), 5u) << "every side from 4 to 8";
    // Needs a non-empty range. That holds because a band gets its first number as soon as it is
    // opened and each week starts before the band's end.
    auto mean = [](auto from, auto to) { return double(std::accumulate(from, to, 0)) / double(to - from); };
    double previousBand = 0;
    for (const auto& [side, numbers] : bands) {
        double previousWeek = 0;
        // Weeks are counted from the band's first line, and the last may be short: 10 lines make
        // weeks of 7 and 3.
        for (size_t week = 0; week < numbers.size(); week += 7) {
            auto end = numbers.begin() + static_cast<std::ptrdiff_t>(std::min(week + 7, numbers.size()));
            double weekMean = mean(numbers.begin() + static_cast<std::ptrdiff_t>(week), end);
            // A mean of 12 may be followed by 11 but not by 10.9. The first week of a band is
            // compared with -1, so it can't fail.
            EXPECT_GE(weekMean, previousWeek - 1) << "side " << side << ", week " << week / 7 + 1;
            previousWeek = weekMean;
        }
        double bandMean = mean(numbers.begin(), numbers.end());
        EXPECT_GT(bandMean, previousBand) << "side " << side;
        previousBand = bandMean;
    }
}

TEST(LevelAssets, EveryDailyPuzzleBuildsAndScramblesUnsolved) {
    auto text = ReadLevelText("daily");
    // The fixed seed keeps a failure repeatable. One generator serves all lines in turn, so a
    // line's scramble can depend on the lines before it.
    SeededRandom random(2026);
    for (int i = 0; i < text.Count(); ++i) {
        Level level = text.GetLevel(i);
        level.mode = Mode::Daily;
        level.difficulty = Difficulty::None;
        level.levelNumber = i;
        Board board = Board::FromLevel(level);
        // Checked before scrambling, since otherwise an unsolved board afterwards would prove
        // nothing about the shuffle.
        ASSERT_TRUE(WinCheck::IsSolved(board)) << "line " << i + 1 << " is not built in order";
        Shuffle::Scramble(board, random);
        ASSERT_FALSE(WinCheck::IsSolved(board)) << "line " << i + 1;
    }
}

} // namespace
} // namespace korvel
