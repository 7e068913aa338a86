#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "board/BoardText.h"
#include "board/Generator.h"
#include "board/Shuffle.h"
#include "board/WinCheck.h"
#include "log/GameLog.h"

namespace korvel {
namespace {

// Hands out the given numbers in turn, then repeats the last one.
class ScriptedRandom : public IRandom {
public:
    explicit ScriptedRandom(std::deque<int> values) : values(std::move(values)) {}
    int Range(int, int) override {
        int value = values.front();
        if (values.size() > 1) values.pop_front();
        ++draws;
        return value;
    }
    std::deque<int> values;
    int draws = 0;
};

enum : int { STAY = 0, DOWN = 1, UP = 2, RIGHT = 3, LEFT = 4 };

Board Stored(const char* line, bool daily = true) {
    return Board::FromCodes(BoardText::ParseLevelLine(line), daily, GameType::Classic, false);
}

Board Fresh(const char* line, bool daily, GameType type = GameType::Classic) {
    return Board::FromCodes(BoardText::ParseLevelLine(line), daily, type, true);
}

TEST(GetValidMove, FirstStepIsFreeAndRecorded) {
    Board board = Stored("1,2,3|4,0,5|6,7,8");
    ScriptedRandom random({UP});
    Shuffle shuffle(board.matrix, random);
    EXPECT_EQ(shuffle.LastMove(), (Step{-1, -1}));
    EXPECT_EQ(shuffle.GetValidMove(1, 1), (Step{-1, 0}));
    EXPECT_EQ(shuffle.LastMove(), (Step{-1, 0}));
}

TEST(GetValidMove, NeverLeavesTheBoardNorEntersAHole) {
    // Corner blank: up and left lie outside, right is a hole; only down (or staying) remains.
    Board board = Stored("0,-1,1|2,3,4");
    ScriptedRandom random({UP, LEFT, RIGHT, DOWN});
    Shuffle shuffle(board.matrix, random);
    EXPECT_EQ(shuffle.GetValidMove(0, 0), (Step{1, 0}));
    EXPECT_EQ(random.draws, 4);

    // And with a fair source from every cell of a holed board, over many draws.
    Board holed = Stored("0,1,-1,2|3,-1,4,5|-1,6,7,8");
    SeededRandom seeded(7);
    Shuffle fair(holed.matrix, seeded);
    for (int i = 0; i < 2000; ++i)
        for (int r = 0; r < holed.Rows(); ++r)
            for (int c = 0; c < holed.Columns(); ++c) {
                if (holed.matrix.At(r, c).IsEmpty()) continue;
                Step step = fair.GetValidMove(r, c);
                ASSERT_TRUE(holed.matrix.Contains(r + step.row, c + step.col)) << r << "," << c;
                ASSERT_FALSE(holed.matrix.At(r + step.row, c + step.col).IsEmpty()) << r << "," << c;
            }
}

TEST(GetValidMove, BoxedInGivesTheNullStepWithoutRecordingIt) {
    Board board = Stored("0,1,-1|-1,-1,-1|-1,2,-1");
    ScriptedRandom random({RIGHT});
    Shuffle shuffle(board.matrix, random);
    EXPECT_EQ(shuffle.GetValidMove(0, 0), (Step{0, 1}));
    EXPECT_EQ(shuffle.GetValidMove(2, 1), Shuffle::NULL_STEP);
    EXPECT_EQ(shuffle.LastMove(), (Step{0, 1}));
    EXPECT_EQ(random.draws, 1) << "a boxed-in blank draws nothing";
}

TEST(GetValidMove, NeverReversesTheLastStepExceptAfterANullStep) {
    struct Case {
        const char* name;
        std::deque<int> draws;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"UpAfterDownRejected", {DOWN, UP, UP, LEFT}, {{1, 0}, {0, -1}}},
        {"NullThenReverseAllowed", {DOWN, STAY, UP}, {{1, 0}, {0, 0}, {-1, 0}}},
        {"NullCannotFollowNull", {STAY, STAY, RIGHT}, {{0, 0}, {0, 1}}},
        {"LeftAfterRightRejected", {RIGHT, LEFT, DOWN}, {{0, 1}, {1, 0}}},
    };
    for (const auto& c : cases) {
        Board board = Stored("1,2,3|4,0,5|6,7,8");
        ScriptedRandom random(c.draws);
        Shuffle shuffle(board.matrix, random);
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(shuffle.GetValidMove(1, 1), c.steps[i]) << c.name << " step " << i;
    }

    // With a fair source over a long walk: no step is the reverse of the one before unless that was null.
    Board board = Fresh("0,0,0,0|0,0,0,0|0,0,0,0|0,0,0,0", false);
    SeededRandom seeded(11);
    Shuffle shuffle(board.matrix, seeded);
    Step previous = shuffle.LastMove();
    for (int i = 0; i < 5000; ++i) {
        auto blank = *board.FindBlank();
        Step step = shuffle.GetValidMove(blank.row, blank.col);
        if (!(previous == Shuffle::NULL_STEP))
            ASSERT_FALSE(step.row == -previous.row && step.col == -previous.col) << i;
        else
            ASSERT_FALSE(step == Shuffle::NULL_STEP) << i;
        board.Swap(blank.row, blank.col, blank.row + step.row, blank.col + step.col);
        previous = step;
    }
}

TEST(GetValidMove, AStuckSourceDoesNotHang) {
    Board board = Stored("1,2|0,3");
    ScriptedRandom random({DOWN}); // always outside the board
    Shuffle shuffle(board.matrix, random);
    Step step = shuffle.GetValidMove(1, 0);
    EXPECT_EQ(random.draws, Shuffle::MAX_DRAWS);
    EXPECT_EQ(step, Shuffle::NULL_STEP);
}

TEST(ShuffleSort, ReadsTheMatrixLiveSoABlankMovedAheadIsMetAgain) {
    Board board = Stored("0,1,2");
    ScriptedRandom random({RIGHT, LEFT, RIGHT, STAY});
    Shuffle shuffle(board.matrix, random);
    std::vector<std::string> calls;
    shuffle.Sort([&](int r, int c, int nr, int nc, bool fast) {
        EXPECT_TRUE(fast);
        calls.push_back(std::to_string(r) + std::to_string(c) + ">" + std::to_string(nr) +
                        std::to_string(nc));
        board.Swap(r, c, nr, nc);
    });
    // Right, met again: left is the reverse, right again, met again at the end: only staying is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"00>01", "01>02", "02>02"}));
    EXPECT_EQ(BoardText::JoinLevelLine(board.GetPuzzleData()), "1,2,0");
}

TEST(ShuffleSort, AStepLeftOrUpIsNotMetAgainInThePass) {
    Board board = Stored("1,0|2,3");
    ScriptedRandom random({LEFT, RIGHT});
    Shuffle shuffle(board.matrix, random);
    int calls = 0;
    shuffle.Sort([&](int r, int c, int nr, int nc, bool) {
        ++calls;
        board.Swap(r, c, nr, nc);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(BoardText::JoinLevelLine(board.GetPuzzleData()), "0,1|2,3");
}

// What every cell shows, with each hole given its own mark so it counts as a fixed point.
std::vector<int> Cells(const Board& board) {
    std::vector<int> cells;
    for (const auto& tile : board.matrix.Cells())
        cells.push_back(tile.IsEmpty() ? -100 - static_cast<int>(cells.size()) : tile.index);
    return cells;
}

// Parity of the permutation taking every cell's tile to its cell in the target.
int PermutationParity(const std::vector<int>& cells, const std::vector<int>& target) {
    size_t n = target.size();
    std::vector<size_t> goal(n);
    for (size_t i = 0; i < n; ++i)
        goal[i] = static_cast<size_t>(std::find(target.begin(), target.end(), cells[i]) - target.begin());
    std::vector<bool> seen(n, false);
    int parity = 0;
    for (size_t i = 0; i < n; ++i) {
        if (seen[i]) continue;
        size_t length = 0;
        for (size_t j = i; !seen[j]; j = goal[j]) {
            seen[j] = true;
            ++length;
        }
        parity ^= static_cast<int>((length + 1) % 2);
    }
    return parity;
}

// On a grid every move is one exchange and takes the blank to a cell of the other colour, so a
// board is reachable only if its permutation parity equals the parity of the blank's distance
// from its target cell (on a full board of even side: the parity rule with the blank's row).
bool Reachable(const std::vector<int>& cells, const std::vector<int>& target, int columns) {
    auto blank = static_cast<int>(std::find(cells.begin(), cells.end(), 0) - cells.begin());
    auto home = static_cast<int>(std::find(target.begin(), target.end(), 0) - target.begin());
    int distance = std::abs(blank / columns - home / columns) + std::abs(blank % columns - home % columns);
    return PermutationParity(cells, target) == distance % 2;
}

TEST(Scramble, AShuffledBoardIsAlwaysReachable) {
    // The check itself must tell: one exchange of two numbers makes a board unreachable.
    EXPECT_FALSE(Reachable({2, 1, 3, 4, 5, 6, 7, 8, 0}, Generator::Classic(3, 3), 3));
    EXPECT_TRUE(Reachable({1, 2, 3, 4, 5, 6, 7, 0, 8}, Generator::Classic(3, 3), 3));

    for (int side : {3, 4, 5, 6, 10})
        for (GameType type : {GameType::Classic, GameType::Snake, GameType::Spiral})
            for (uint32_t seed = 1; seed <= 12; ++seed) {
                Board board = Fresh(BoardText::SquareTemplate(side).c_str(), false, type);
                SeededRandom random(seed);
                Shuffle::Scramble(board, random);
                ASSERT_TRUE(Reachable(Cells(board), board.solvedGrid, side))
                    << side << " type " << int(type) << " seed " << seed;
                ASSERT_FALSE(WinCheck::IsSolvedOrdinary(board));
            }

    // A daily board with holes: the colour argument holds on any part of a grid.
    const char* holed = "-1,0,0,0,-1|0,0,0,0,0|0,0,-1,0,0|0,0,0,0,0|-1,0,0,0,-1";
    const auto target = Cells(Fresh(holed, true));
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Board board = Fresh(holed, true);
        SeededRandom random(seed);
        Shuffle::Scramble(board, random);
        ASSERT_TRUE(Reachable(Cells(board), target, 5)) << "seed " << seed;
        ASSERT_NE(Cells(board), target);
    }
}

TEST(Scramble, AFreshBoardNeverStartsSolved) {
    // Small boards come out of one walk solved now and then; those are walked again.
    int walkedAgain = 0;
    for (uint32_t seed = 0; seed < 400; ++seed) {
        for (const char* line : {"0,0|0,0", "0,0,0"}) {
            Board board = Fresh(line, true);
            SeededRandom random(seed);
            int walks = Shuffle::Scramble(board, random);
            ASSERT_FALSE(WinCheck::IsSolved(board)) << line << " seed " << seed;
            walkedAgain += walks > 1 ? 1 : 0;
        }
        Board easy = Fresh("0,0|0,0", false);
        SeededRandom random(seed);
        Shuffle::Scramble(easy, random);
        ASSERT_FALSE(WinCheck::IsSolved(easy)) << "2x2 seed " << seed;
    }
    EXPECT_GT(walkedAgain, 0) << "no walk ended solved, so the retry was never exercised";
}

TEST(Scramble, ABoardThatCannotBeScrambledStillLoadsAfterBoundedWalks) {
    Board board = Fresh("0,-1,0", true); // the blank is walled in by the hole
    SeededRandom random(3);
    bool wasEnabled = GameLog::enabled;
    GameLog::enabled = true;
    std::vector<std::string> lines;
    int token = LogStream::Subscribe([&](const LogMessage& m) { lines.push_back(m.text); });
    EXPECT_EQ(Shuffle::Scramble(board, random), Shuffle::MAX_WALKS);
    LogStream::Unsubscribe(token);
    GameLog::enabled = wasEnabled;
    EXPECT_EQ(lines, (std::vector<std::string>{"[GAME] Board cannot be scrambled, it starts solved "}));
    EXPECT_TRUE(WinCheck::IsSolved(board));
    EXPECT_EQ(BoardText::JoinLevelLine(board.GetPuzzleData()), "1,-1,0");
}

TEST(Scramble, SameSeedSameBoardAndCallbackIsUsed) {
    auto scrambled = [](uint32_t seed, int* calls) {
        Board board = Fresh("0,0,0,0|0,0,0,0|0,0,0,0|0,0,0,0", false, GameType::Snake);
        SeededRandom random(seed);
        Shuffle::Scramble(board, random, [&](int r, int c, int nr, int nc, bool fast) {
            if (calls) ++*calls;
            EXPECT_TRUE(fast);
            board.Swap(r, c, nr, nc);
        });
        return board.GetPuzzleData();
    };
    int calls = 0;
    EXPECT_EQ(scrambled(42, &calls), scrambled(42, nullptr));
    EXPECT_NE(scrambled(42, nullptr), scrambled(43, nullptr));
    EXPECT_GE(calls, 160);
}

} // namespace
} // namespace korvel
