#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "board/Board.h"
#include "board/LevelText.h"
#include "board/PlayableRegion.h"
#include "board/Shuffle.h"
#include "board/WinCheck.h"

namespace korvel {
namespace {

LevelText ReadLevelText(const std::string& name) {
    std::ifstream file(std::string(KORVEL_SOURCE_ASSETS) + "/levels/" + name + ".txt", std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::stringstream text;
    text << file.rdbuf();
    return LevelText(name, text.str());
}

// Mirror, rotation or diagonal symmetry of the figure (holes and blocks both count).
bool IsSymmetric(const BoardCodes& b) {
    int s = b.rows;
    auto fixes = [&](auto map) {
        for (int r = 0; r < s; ++r)
            for (int c = 0; c < s; ++c) {
                auto [tr, tc] = map(r, c);
                if (b.At(r, c) != b.At(tr, tc)) return false;
            }
        return true;
    };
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

TEST(LevelAssets, DefaultHoldsOneSquareOfPlayableCellsPerDifficulty) {
    auto text = ReadLevelText("default");
    ASSERT_EQ(text.Count(), DIFFICULTY_COUNT);
    EXPECT_TRUE(text.Validate().empty());
    for (int d = 0; d < DIFFICULTY_COUNT; ++d) {
        auto codes = text.Parse(d);
        int side = DifficultySide(static_cast<Difficulty>(d));
        EXPECT_EQ(codes.rows, side) << "line " << d + 1;
        EXPECT_EQ(codes.columns, side) << "line " << d + 1;
        EXPECT_EQ(PlayableRegion::CountPlayable(codes), side * side) << "line " << d + 1;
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
    EXPECT_TRUE(errors.empty()) << errors.front();

    std::set<std::string> lines;
    int withHoles = 0, withBlocks = 0;
    for (int i = 0; i < text.Count(); ++i) {
        SCOPED_TRACE("daily line " + std::to_string(i + 1));
        auto codes = text.Parse(i);
        EXPECT_TRUE(lines.insert(text.Line(i)).second) << "repeated";
        EXPECT_EQ(codes.rows, codes.columns);
        EXPECT_GE(codes.rows, 4);
        EXPECT_LE(codes.rows, 8);
        for (int code : codes.codes)
            EXPECT_TRUE(code == CODE_BLANK || code == CODE_HOLE || code == CODE_BLOCK);
        EXPECT_GE(PlayableRegion::CountPlayable(codes), 1);
        EXPECT_GE(PlayableRegion::CountPlayable(codes) - 1, 8) << "at least 8 numbers";
        EXPECT_TRUE(PlayableRegion::IsConnected(codes));
        EXPECT_TRUE(IsSymmetric(codes));
        withHoles += PlayableRegion::CountPlayable(codes) + PlayableRegion::CountBlocks(codes) <
                     codes.rows * codes.columns;
        withBlocks += PlayableRegion::CountBlocks(codes) > 0;
    }
    EXPECT_GT(withHoles, text.Count() * 3 / 4);
    EXPECT_GT(withBlocks, text.Count() / 4);
}

TEST(LevelAssets, DailyPuzzlesRiseGentlyInSizeAndNumbers) {
    auto text = ReadLevelText("daily");
    int previousSide = 0, previousNumbers = 0;
    std::vector<std::pair<int, double>> bandMeans; // side, mean numbers
    int bandCount = 0;
    double bandSum = 0;
    for (int i = 0; i < text.Count(); ++i) {
        auto codes = text.Parse(i);
        int numbers = PlayableRegion::CountPlayable(codes) - 1;
        ASSERT_GE(codes.rows, previousSide) << "line " << i + 1 << " is smaller than the one before";
        if (codes.rows != previousSide) {
            if (bandCount > 0) bandMeans.emplace_back(previousSide, bandSum / bandCount);
            bandCount = 0;
            bandSum = 0;
        } else
            EXPECT_GE(numbers, previousNumbers)
                << "line " << i + 1 << " has fewer numbers than the one before";
        previousSide = codes.rows;
        previousNumbers = numbers;
        ++bandCount;
        bandSum += numbers;
    }
    bandMeans.emplace_back(previousSide, bandSum / bandCount);
    ASSERT_EQ(bandMeans.size(), 5u) << "every side from 4 to 8";
    for (size_t b = 1; b < bandMeans.size(); ++b)
        EXPECT_GT(bandMeans[b].second, bandMeans[b - 1].second);
}

TEST(LevelAssets, EveryDailyPuzzleBuildsAndScramblesUnsolved) {
    auto text = ReadLevelText("daily");
    SeededRandom random(2026);
    for (int i = 0; i < text.Count(); ++i) {
        Level level = text.GetLevel(i);
        level.mode = Mode::Daily;
        level.difficulty = Difficulty::None;
        level.levelNumber = i;
        Board board = Board::FromLevel(level);
        ASSERT_TRUE(WinCheck::IsSolved(board)) << "line " << i + 1 << " is not built in order";
        Shuffle::Scramble(board, random);
        ASSERT_FALSE(WinCheck::IsSolved(board)) << "line " << i + 1;
    }
}

} // namespace
} // namespace korvel
