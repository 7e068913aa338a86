// The play screen through the whole interface: entering a game, the timer, back and the
// leave question, the tutorial, the pause dialog, a solved board and the app going to the
// background.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/PuzzleControllerLayout.h"
#include "core/TimeUtils.h"
#include "game/LeavePopup.h"
#include "game/PausePopup.h"
#include "game/PlayFixture.h"
#include "game/TutorialGameBoard.h"
#include "game/TutorialGamePopup.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "records/RecordController.h"
#include "support/PixelProbe.h"
#include "themes/ThemeController.h"
#include "themes/ThemeDataColors.h"
#include "ui/AlertPopup.h"
#include "ui/Popup.h"
#include "ui/UIController.h"
#include "ui/UiStyle.h"

namespace korvel {
namespace {

// Adds the outline band on both sides to the side FittedBoardSide returns and holds the sum
// against the shorter side of the area. The sum may pass the room by no more than 0.01 and fall
// short of it by no more than 0.5, so a board that spills over and one that wastes space both
// fail.
TEST(BoardFit, TheBoardAndItsOutlineBandFillTheRoomAndNoMore) {
    struct Case {
        Vec2 area;
        int lines;
    };
    // The areas are taller than wide, wider than tall, very small and of no width, because the
    // shorter side must decide each time: 984 x 1300 leaves a room of 984, and 1344 x 1320 one of
    // 1320. Three and ten lines are the smallest and largest counts tried.
    const Case cases[] = {{{984, 1300}, 3},   {{984, 1300}, 4}, {{984, 1300}, 10}, {{1344, 1320}, 3},
                          {{1344, 1320}, 10}, {{120, 90}, 3},   {{40, 40}, 10},    {{0, 500}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area.x) + " x " + std::to_string(c.area.y) + ", " +
                     std::to_string(c.lines));
        float side = FittedBoardSide(c.area, c.lines);
        float room = std::min(c.area.x, c.area.y);
        // With no room the side must be exactly 0. The band check below is skipped, since there is
        // no board to draw a band around.
        if (room <= 0) {
            EXPECT_EQ(side, 0);
            continue;
        }
        // The band's width depends on the size of one cell, side / lines, so a board with fewer
        // lines can have another band at the same side. It therefore has to be worked out from the
        // fitted side and not taken as a constant.
        float drawn = side + 2 * BoardOutlineBand(side / float(c.lines));
        EXPECT_LE(drawn, room + 0.01f) << "the band stays inside the room";
        EXPECT_GE(drawn, room - 0.5f) << "and the board is as large as that allows";
    }
}

// The outline as drawn: the union of its shown pictures, each as its piece's node cuts it,
// on the canvas.
Rect OutlineBounds(PuzzleController& board) {
    Rect bounds;
    // Tells the first piece from the later ones. Merging the first with the empty bounds would
    // pull the union towards wherever a default Rect lies. When no piece is shown the default Rect
    // is returned, so a caller must check the width before it trusts the result.
    bool any = false;
    board.outlineHolder->Visit([&](Node& node) {
        if (!node.IsVisible()) return false;
        if (node.Get<Image>() && (node.name == "fill" || node.name == "arc")) {
            // A picture can be larger than the part of it on show, as with a corner's whole ring
            // of which the parent shows a quarter. Intersecting the two leaves what is seen: a
            // picture from 0 to 100 in a parent from 0 to 50 counts as 0 to 50.
            Rect r = node.WorldRect(), cut = node.Parent()->WorldRect();
            float left = std::max(r.Left(), cut.Left()), right = std::min(r.Right(), cut.Right());
            float bottom = std::max(r.Bottom(), cut.Bottom()), top = std::min(r.Top(), cut.Top());
            if (any) {
                // Grows the union by the smaller left and bottom and the larger right and top. The
                // canvas runs y up, so top is the greater value.
                left = std::min(left, bounds.Left()), right = std::max(right, bounds.Right());
                bottom = std::min(bottom, bounds.Bottom()), top = std::max(top, bounds.Top());
            }
            bounds = {left, bottom, right - left, top - bottom};
            any = true;
        }
        return true;
    });
    return bounds;
}

// Measures the four gaps around the drawn outline on the canvas, not the board's own node, because
// the band lies outside the cells and would otherwise go unnoticed when it ran into the margin or
// the controls.
TEST(PlayScreen, OnEveryShapeTheBoardsOutlineKeepsThePageMarginsAndAGroupsGapFromFiguresAndControls) {
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{1080, 1920}, Shape{1080, 2400}, Shape{1536, 2048}})
        for (int line : {0, 1, 7}) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + ", line " +
                         std::to_string(line));
            TestAppOptions options;
            // The size must be in the options before the fixture is built, since its constructor
            // starts the whole app with them.
            options.engine.screenWidth = shape.width;
            options.engine.screenHeight = shape.height;
            PlayFixture f("en", true, options);
            ASSERT_TRUE(f.Play(f.Fresh(line)));
            f.ui.app.Advance(0.3);
            Rect canvas = f.ui.app.Root().WorldRect();
            Rect outline = OutlineBounds(f.Board());
            ASSERT_GT(outline.width, 0);
            // The pause button's parent stands for the row of controls, so the gap is taken from
            // the row's top edge and not from one button.
            Rect controls = f.play->buttonPause->GetNode().Parent()->WorldRect();
            Node* figures = f.ui.app.Find("PlayScene")->Find("figures");
            ASSERT_NE(figures, nullptr);
            // Each gap is written so that it is positive when the two parts are apart and negative
            // when they overlap. With y running up, the gap below is the outline's bottom less the
            // controls' top.
            float left = outline.Left() - canvas.Left(), right = canvas.Right() - outline.Right();
            float below = outline.Bottom() - controls.Top(),
                  above = figures->WorldRect().Bottom() - outline.Top();
            EXPECT_GE(left, UiStyle::MARGIN - 1);
            EXPECT_GE(right, UiStyle::MARGIN - 1);
            EXPECT_GE(below, UiStyle::GROUP - 1) << "from the controls";
            EXPECT_GE(above, UiStyle::GROUP - 1) << "from the time and moves";
            EXPECT_NEAR(left, right, 1) << "centred";
            // One direction has to be used up, the other may have space to spare. If the left gap
            // is MARGIN + 0.5 and the gap below is GROUP + 300, the smaller surplus is 0.5 and the
            // board passes; surpluses of 20 and 300 would mean it could have been larger.
            EXPECT_LT(std::min(left - UiStyle::MARGIN, below - UiStyle::GROUP), 2) << "and as large as fits";
        }
}

// Where the outline's outer edge lies along a scan of `length` pixels from (x, y) by
// (dx, dy), in pixels from the start: each pixel counts by how little of it the outline
// covers, judged from its colour between the page's and the outline's.
float EdgeAlong(const Screenshot& shot, int x, int y, int dx, int dy, int length, Color page, Color line) {
    // The sum works as a position finer than a pixel: three page pixels, one half covered and two
    // fully covered give 3 + 0.5 + 0 = 3.5. The scan must end inside the band, as page or tile
    // colour beyond it would be added to the result.
    float along = 0;
    for (int i = 0; i < length; ++i) {
        Pixel p = shot.At(x + i * dx, y + i * dy);
        float got[3] = {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f}, from[3] = {page.r, page.g, page.b},
              to[3] = {line.r, line.g, line.b};
        // Projects the pixel's colour on the line from the page colour to the outline colour. dot
        // / norm is 0 at the page's colour, 1 at the outline's and 0.5 halfway, whichever of the
        // two is the lighter.
        float dot = 0, norm = 0;
        for (int c = 0; c < 3; ++c) {
            dot += (got[c] - from[c]) * (to[c] - from[c]);
            norm += (to[c] - from[c]) * (to[c] - from[c]);
        }
        // The clamp keeps a colour beyond either end from counting as less than nothing or more
        // than a whole pixel. If page and outline have the same colour, norm is 0 and each pixel
        // counts as uncovered, which avoids a division by zero.
        along += 1 - std::clamp(norm > 0 ? dot / norm : 0.0f, 0.0f, 1.0f);
    }
    return along;
}

// Works on the captured pixels, because the sides and the arcs are separate pictures: their nodes
// can line up on the canvas while rounding to pixels still leaves a step where they meet.
TEST(PlayScreen, TheOutlinesCornerArcsMeetItsSidesWithoutAStep) {
    struct Shape {
        int width, height;
    };
    for (Shape shape : {Shape{1536, 2048}, Shape{1080, 2400}})
        for (int theme : {3, 0})
            for (int line : {1, 7}) {
                SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + ", theme " +
                             std::to_string(theme) + ", line " + std::to_string(line));
                TestAppOptions options;
                options.engine.screenWidth = shape.width;
                options.engine.screenHeight = shape.height;
                PlayFixture f("en", true, options);
                ThemeController::RaiseOnThemeChanged(theme);
                ASSERT_TRUE(f.Play(f.Fresh(line)));
                f.ui.app.Advance(0.3);
                Screenshot shot = f.ui.app.Capture();
                Rect canvas = f.ui.app.Root().WorldRect();
                Color page = ThemeController::Instance()->GetBaseColor("background");
                Color outline = ThemeDataColors::OutlineColor();
                // Counted so that the test can't pass by finding no arcs and comparing nothing.
                int arcs = 0;
                f.Board().outlineHolder->Visit([&](Node& node) {
                    if (!node.IsVisible()) return false;
                    if (node.name != "arc") return true;
                    ++arcs;
                    // Turns the ring's rectangle from canvas units into pixels of the picture. The
                    // scans below need whole pixels, so the centre is rounded and the outer radius
                    // cut to an integer.
                    DrawRect r = InShot(shot, canvas, node.WorldRect());
                    int cx = int(std::lround(r.x + r.w / 2)), cy = int(std::lround(r.y + r.h / 2));
                    int outer = int(r.w / 2);
                    // From three pixels outside the band to its middle.
                    float band = node.Get<Image>()->ringThickness * r.w / node.WorldRect().width;
                    // The band is scaled from canvas units to pixels first. A thickness of 6 on a
                    // ring 100 units wide and drawn 150 pixels wide is 9 pixels, so the scan is 3
                    // + 4 = 7 long and ends before the band's inner edge. The least length is 4,
                    // which keeps one pixel past the start margin even for a very thin band.
                    int length = 3 + std::max(1, int(band / 2));
                    Rect box = node.Parent()->WorldRect(); // the quarter shown
                    // Which corner this is follows from where the shown quarter lies against the
                    // ring's centre, so one piece of code serves all four.
                    bool left = box.Center().x < node.WorldRect().Center().x;
                    bool up = box.Center().y > node.WorldRect().Center().y; // the canvas runs y up
                    // Each scan starts three pixels outside the ring and runs inwards. For a left
                    // corner with its centre at 200 and a radius of 50 it starts at 147 and steps
                    // right. In the picture y runs down, so an upper corner starts at a smaller y.
                    int scanX = left ? cx - outer - 3 : cx + outer + 3,
                        scanY = up ? cy - outer - 3 : cy + outer + 3;
                    // Across the join of the side and the arc: the side's rows (columns) and the
                    // arc's first two keep one edge (a ring's leaves its tangent slowly); a
                    // step moves it a whole pixel.
                    for (int d = -2; d <= 2; ++d) {
                        // The five rows around the ring's centre straddle the place where the
                        // straight side ends and the arc begins.
                        float side = EdgeAlong(shot, scanX, cy + d, left ? 1 : -1, 0, length, page, outline);
                        // The reference row lies six pixels from the centre on the side away from
                        // the arc, well on the straight part: below the centre for an upper
                        // corner, above it for a lower one.
                        float sideAt = EdgeAlong(shot, scanX, cy + (up ? 6 : -6), left ? 1 : -1, 0, length,
                                                 page, outline);
                        // 0.4 leaves room for the arc's slight bend and for edge smoothing but is
                        // well under the 1 that a shift of a whole pixel would give.
                        EXPECT_NEAR(side, sideAt, 0.4f) << "the upright side at row " << cy + d;
                        // The same comparison turned by a quarter: columns scanned up or down,
                        // with the reference six columns towards the middle of the level side.
                        float top = EdgeAlong(shot, cx + d, scanY, 0, up ? 1 : -1, length, page, outline);
                        float topAt = EdgeAlong(shot, cx + (left ? 6 : -6), scanY, 0, up ? 1 : -1, length,
                                                page, outline);
                        EXPECT_NEAR(top, topAt, 0.4f) << "the level side at column " << cx + d;
                    }
                    return true;
                });
                EXPECT_EQ(arcs, 4) << "a plain board's four corners";
            }
}

// Fractions are dropped, not rounded to the nearest second, as 3599.4 shows. Only a value a hair
// below the next second is taken up to it: 59.9996 reads 01:00, so small float errors don't show a
// second too few. Negative and NaN input read as zero, and forceLong shows the hours even when
// there are none.
TEST(TimeFormatter, ReadsAsMinutesAndSecondsAndHoursOnceThereAreAny) {
    struct Case {
        double seconds;
        bool forceLong;
        const char* text;
    };
    const Case cases[] = {
        {0, false, "00:00"},      {75.4, false, "01:15"},         {59.9996, false, "01:00"},
        {3599.4, false, "59:59"}, {3600, false, "1:00:00"},       {3725, false, "1:02:05"},
        {5, true, "0:00:05"},     {86400 + 65, false, "01:05"}, // whole days are not shown
        {-3, false, "00:00"},     {std::nan(""), false, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeUtils::TimeFormatter(c.seconds, c.forceLong), c.text) << c.seconds;
}

struct StartCase {
    const char* name;
    // When set, the level comes from Daily() and the case's type is not used to build it.
    bool daily;
    GameType type;
    // The Wallet key of the count for this kind, which must rise together with the total.
    const char* counter;
};

TEST(PlayScreen, AFreshGameIsAnnouncedAndCountedAndAContinuedOneOnlyAnnounced) {
    const StartCase cases[] = {{"classic", false, GameType::Classic, "stats.game.classic"},
                               {"snake", false, GameType::Snake, "stats.game.snake"},
                               {"spiral", false, GameType::Spiral, "stats.game.spiral"},
                               {"daily", true, GameType::Classic, "stats.game.daily"}};
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case starts the event counts at 0, so the checks below can expect
        // exact numbers of announcements.
        PlayFixture f;
        auto level = c.daily ? f.Daily() : f.Fresh(1, c.type);
        // Read before the game starts, because the Wallet checks compare the growth and not the
        // absolute count.
        int total = Wallet::GetCount("stats.game.total", 0), typed = Wallet::GetCount(c.counter, 0);
        ASSERT_TRUE(f.Play(level));
        EXPECT_EQ(GameScene::SceneName(), GameScene::PLAY);
        EXPECT_EQ(c.daily ? f.dailyStarts : f.levelStarts, 1);
        EXPECT_EQ(c.daily ? f.levelStarts : f.dailyStarts, 0);
        EXPECT_EQ(Wallet::GetCount("stats.game.total", 0), total + 1);
        EXPECT_EQ(Wallet::GetCount(c.counter, 0), typed + 1);
        EXPECT_EQ(RecordController::Instance()->TryGetOrAddRecord(*level).GamesStarted, 1);
        EXPECT_TRUE(f.play->levelLoaded);
        EXPECT_TRUE(f.play->isTimerActive);
        EXPECT_GT(f.Board().Size().row, 0);
        // The second half looks the game up with GetLastLevel by its type, the way an ordinary
        // game is continued; a daily game is kept with its day instead.
        if (c.daily) continue;

        // Left untouched and continued later: announced again, counted no more.
        f.ui.app.Back();
        ASSERT_TRUE(f.Switched());
        auto stored = f.Stats().GetLastLevel(c.type);
        ASSERT_TRUE(stored);
        // This has to come before Play: the start that follows must be taken as a continued game,
        // which raises the announcements to 2 and leaves the total, the kind's count and
        // GamesStarted as they were.
        stored->ActivateRestorted();
        ASSERT_TRUE(f.Play(stored));
        EXPECT_EQ(f.levelStarts, 2);
        EXPECT_EQ(Wallet::GetCount("stats.game.total", 0), total + 1);
        EXPECT_EQ(Wallet::GetCount(c.counter, 0), typed + 1);
        EXPECT_EQ(RecordController::Instance()->TryGetOrAddRecord(*stored).GamesStarted, 1);
    }
}

TEST(PlayScreen, WithoutALevelTheErrorIsLoggedAndTheScreenStillShowsWithAWayBack) {
    PlayFixture f;
    f.Stats().currentLevel.reset();
    // Enters the screen directly, since the fixture's Play reads the mode, type and difficulty
    // from the level and can't be given none.
    ASSERT_TRUE(f.ui.Enter(GameScene::PLAY));
    EXPECT_TRUE(f.ui.app.LogContains("Level is null!"));
    EXPECT_EQ(f.levelStarts, 0);
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
    ASSERT_TRUE(f.Switched());
    EXPECT_EQ(GameScene::SceneName(), GameScene::MAIN);
}

// Leaving is only put to the player when there is a move to lose. An untouched game goes back to
// the screen it came from, the daily one for a daily game, with one save and no quit event of
// either kind.
TEST(PlayScreen, BackOnAnUntouchedBoardLeavesAtOnceWithoutAQuitAndKeepsTheGame) {
    for (bool daily : {false, true}) {
        SCOPED_TRACE(daily ? "daily" : "classic");
        PlayFixture f;
        // The test holds the level itself, so it can still be looked at after the screen has
        // cleared currentLevel.
        auto level = daily ? f.Daily() : f.Fresh(1);
        ASSERT_TRUE(f.Play(level));
        int saves = f.saves;
        ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
        EXPECT_FALSE(Popup::GetByType<LeavePopup>());
        EXPECT_EQ(f.saves, saves + 1);
        ASSERT_TRUE(f.Switched());
        EXPECT_EQ(GameScene::SceneName(), daily ? GameScene::DAILY : GameScene::MAIN);
        EXPECT_EQ(f.levelQuits + f.dailyQuits, 0);
        EXPECT_FALSE(f.Stats().currentLevel);
        if (daily) {
            EXPECT_TRUE(level->CurrentPuzzle()); // kept in its day
        } else {
            auto stored = f.Stats().GetLastLevel(GameType::Classic);
            ASSERT_TRUE(stored);
            // No tile was moved, so the stored position must equal the start.
            EXPECT_EQ(stored->CurrentPuzzle(), level->StartPuzzle());
        }
    }
}

// Goes through the three ways out of the question in one game: continue, the back key and quit.
// The time read when the question opens is the reference for both checks, that it stands while the
// dialog is open and runs after it has closed.
TEST(PlayScreen, BackAfterAMoveAsksAndTheTimerStandsWhileTheQuestionIsOpen) {
    PlayFixture f;
    ASSERT_TRUE(f.Play(f.Fresh(1)));
    ASSERT_TRUE(f.MoveOnce());
    EXPECT_EQ(f.TextOf("PlayScene/movesText"), "1");
    EXPECT_EQ(f.play->Session().Moves(), 1);

    // Continue: the question goes and the time runs on.
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
    ASSERT_TRUE(Popup::GetByType<LeavePopup>());
    f.ui.app.Step(); // the title's lookup
    EXPECT_EQ(f.TextOf("LeavePopup/titleText"), "Leave this game?");
    float asked = f.Time();
    f.ui.app.Advance(2);
    EXPECT_FLOAT_EQ(f.Time(), asked);
    ASSERT_TRUE(f.ui.app.Tap("LeavePopup/buttonContinue"));
    f.ui.app.Advance(0.5);
    EXPECT_FALSE(Popup::GetByType<LeavePopup>());
    EXPECT_GT(f.Time(), asked + 0.1f);

    // The back key on the question closes it like continue: the time runs on.
    f.ui.app.Advance(0.6); // the back key's debounce
    f.ui.app.Back();
    ASSERT_TRUE(Popup::GetByType<LeavePopup>());
    // The wait is needed a second time, or the next back press would fall within the debounce of
    // the one that opened the question.
    f.ui.app.Advance(0.6);
    asked = f.Time();
    f.ui.app.Back();
    f.ui.app.Advance(0.5);
    EXPECT_FALSE(Popup::GetByType<LeavePopup>());
    EXPECT_EQ(GameScene::SceneName(), GameScene::PLAY);
    EXPECT_GT(f.Time(), asked);

    // Quit: one quit event, home, the dialog gone, the game kept with its move.
    f.ui.app.Advance(0.6);
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
    f.ui.app.Advance(0.5);
    ASSERT_TRUE(f.ui.app.Tap("LeavePopup/buttonQuit"));
    // The tap still lands on the button while the dialog closes, so Tap returns true; that only
    // one quit follows is checked by the count below.
    ASSERT_TRUE(f.ui.app.Tap("LeavePopup/buttonQuit")); // a second press quits nothing more
    ASSERT_TRUE(f.Switched());
    f.ui.app.Step();
    EXPECT_EQ(f.levelQuits, 1);
    EXPECT_EQ(GameScene::SceneName(), GameScene::MAIN);
    EXPECT_FALSE(Popup::GetByType<LeavePopup>());
    auto stored = f.Stats().GetLastLevel(GameType::Classic);
    ASSERT_TRUE(stored);
    // The move made before the question was asked is still there, so quitting puts the game aside
    // and does not throw it away.
    EXPECT_EQ(stored->moves, 1);
    EXPECT_FALSE(f.play->isTimerActive);
}

TEST(PlayScreen, TheFirstGameOfEachKindShowsItsTutorialAndTheTimerStartsWhenItCloses) {
    // One fixture serves all the cases, so the flags set along the way stay set. That lets each
    // case show that its own flag is still 0 after the other kinds were seen, and the last game
    // show that a seen tutorial is skipped.
    PlayFixture f("en", false);
    struct Case {
        const char* name;
        bool daily;
        GameType type;
        const char* flag;
        const char* icon;
        bool byBackKey;
    };
    const Case cases[] = {
        {"classic", false, GameType::Classic, "tutorial.game.classic", "art/type_classic.svg", false},
        {"snake", false, GameType::Snake, "tutorial.game.snake", "art/type_snake.svg", true},
        {"spiral", false, GameType::Spiral, "tutorial.game.spiral", "art/type_spiral.svg", false},
        {"daily", true, GameType::Classic, "tutorial.game.daily", "art/daily.svg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wallet::GetCount(c.flag, 0), 0);
        ASSERT_TRUE(f.Play(c.daily ? f.Daily() : f.Fresh(0, c.type)));
        auto* tutorial = Popup::GetByType<TutorialGamePopup>();
        ASSERT_TRUE(tutorial);
        // The flag is set as soon as the tutorial is shown, before it is closed.
        EXPECT_EQ(Wallet::GetCount(c.flag, 0), 1);
        EXPECT_EQ(tutorial->typeIcon->sprite, c.icon);
        EXPECT_FALSE(f.play->isTimerActive);
        f.ui.app.Advance(2);
        // Two seconds pass behind the open tutorial and none of them may count as play time.
        EXPECT_FLOAT_EQ(f.Time(), 0);
        ASSERT_TRUE(tutorial->board);
        EXPECT_FALSE(tutorial->board->tile.empty());
        if (c.byBackKey)
            f.ui.app.Back();
        else
            ASSERT_TRUE(f.ui.app.Tap("TutorialGamePopup/buttonOk"));
        f.ui.app.Advance(0.5);
        EXPECT_FALSE(Popup::GetByType<TutorialGamePopup>());
        EXPECT_TRUE(f.play->isTimerActive);
        EXPECT_GT(f.Time(), 0.1f);
        // No tile was moved, so back leaves at once and no question has to be answered before the
        // next case.
        ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonBack"));
        ASSERT_TRUE(f.Switched());
    }
    // The second classic game goes straight to play.
    ASSERT_TRUE(f.Play(f.Fresh(0)));
    EXPECT_FALSE(Popup::GetByType<TutorialGamePopup>());
    EXPECT_TRUE(f.play->isTimerActive);
}

TEST(Tutorial, ShowsTheTypeAndBothSentencesAndPulsesItsTilesInTargetOrder) {
    PlayFixture f("en", false);
    // Opened directly by its key, with no game started, so only the dialog itself is tested.
    Popup::OpenByType<TutorialGamePopup>([](TutorialGamePopup& p) { p.Setup("game_type_snake"); });
    f.ui.app.Advance(0.5);
    EXPECT_EQ(f.TextOf("TutorialGamePopup/titleText"), "Snake");
    EXPECT_EQ(f.TextOf("TutorialGamePopup/infoText"),
              "Here the numbers wind across the board like a snake. Fill the first row from left to "
              "right, the next one from right to left, and so on.");
    // The snake's second row runs right to left: its first tile is 4 at the right end.
    auto* board = Popup::GetByType<TutorialGamePopup>()->board;
    // Nine cells less the blank.
    ASSERT_EQ(board->tile.size(), 8u);
    EXPECT_EQ(board->tile[3]->FindChild("label")->Get<Text>()->text, "4");
    // Index 3 holds tile 4 and index 4 holds tile 5. In the snake's second row 4 must stand to the
    // right of 5, where the classic order would have it on the left.
    EXPECT_GT(board->tile[3]->WorldRect().x, board->tile[4]->WorldRect().x);
    // Tiles pulse one after another, and the loop comes round again.
    float peak1 = 0, peak8 = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        // A pulse lasts only part of the loop, so the largest scale over 240 frames is kept.
        // Looking at a single frame could miss it. The first and the last tile together show that
        // the pulse runs through the whole row of tiles.
        f.ui.app.Step();
        peak1 = std::max(peak1, board->tile[0]->localScale.y);
        peak8 = std::max(peak8, board->tile[7]->localScale.y);
    }
    EXPECT_GT(peak1, 1.1f);
    EXPECT_GT(peak8, 1.1f);
    EXPECT_EQ(TutorialGameBoard::Template(3),
              (std::vector<std::string>{"1,2,3,-1", "4,-2,5,6", "7,8,9,10", "-1,11,12,0"}));

    // An unknown kind: no flag, the classic board, no sentences.
    EXPECT_EQ(TutorialGamePopup::FindKind("game_type_other"), nullptr);
    Level level;
    // The mode alone is enough to find the daily tutorial's flag. It still reads as unseen because
    // the fixture was built without the seen flags and only the snake tutorial was opened.
    level.mode = Mode::Daily;
    EXPECT_FALSE(TutorialGamePopup::IsTutorialComplete(level));
    Wallet::Set("tutorial.game.daily", 1);
    EXPECT_TRUE(TutorialGamePopup::IsTutorialComplete(level));
}

// After a full stop of the Latin kind the sentences are joined by a space, after a full-width mark
// by a line break. An empty sentence adds no separator, so the other one stands without a stray
// space or break.
TEST(Tutorial, TheTwoSentencesAreSetTheWayTheLanguageSetsThem) {
    struct Case {
        const char* first;
        const char* second;
        const char* joined;
    };
    const Case cases[] = {
        {"Slide the tiles.", "Row by row.", "Slide the tiles. Row by row."},
        {"並べましょう。", "左から右へ。", "並べましょう。\n左から右へ。"},
        {"排列！", "一行一行。", "排列！\n一行一行。"},
        {"どうぞ？", "はい。", "どうぞ？\nはい。"},
        {"", "Row by row.", "Row by row."},
        {"Slide the tiles.", "", "Slide the tiles."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TutorialGamePopup::JoinSentences(c.first, c.second), c.joined) << c.first;

    // On screen: no space after the Japanese full stop, each phrase on a line of its own.
    PlayFixture f("ja", false);
    Popup::OpenByType<TutorialGamePopup>([](TutorialGamePopup& p) { p.Setup("game_type_classic"); });
    f.ui.app.Advance(0.5);
    std::string text = f.TextOf("TutorialGamePopup/infoText");
    EXPECT_NE(text.find("\u3002"), std::string::npos) << text;
    EXPECT_EQ(text.find("\u3002 "), std::string::npos) << text;
    // Two breaks make three lines. Counting single chars is sound here, as no byte of a longer
    // UTF-8 character equals a line break.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
}

TEST(PlayScreen, TheTimeReadsInHoursFromTheFirstHourOn) {
    PlayFixture f;
    ASSERT_TRUE(f.Play(f.Fresh(1)));
    // Half a second short of the hour: one frame later the text must still read 59:59, which also
    // shows that it is not rounded up. That frame and the half second after it carry the time just
    // past 3600.
    f.play->Session().time = 3599.5f;
    f.ui.app.Step();
    EXPECT_EQ(f.TextOf("PlayScene/timerText"), "59:59");
    f.ui.app.Advance(0.5);
    EXPECT_EQ(f.TextOf("PlayScene/timerText"), "1:00:00");
}

TEST(PlayScreen, TheAppInTheBackgroundStopsTheTimerAndSavesAndGoesOnWhenBack) {
    PlayFixture f;
    ASSERT_TRUE(f.Play(f.Fresh(1)));
    ASSERT_TRUE(f.MoveOnce());
    int saves = f.saves;
    f.ui.app.GetEngine().SetPaused(true);
    // Checked with no frame in between, because an app sent to the background may get no further
    // frame: the save has to happen within the call itself.
    EXPECT_EQ(f.saves, saves + 1);
    auto stored = f.Stats().GetLastLevel(GameType::Classic);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->moves, 1);
    float paused = f.Time();
    f.ui.app.Advance(1);
    // Frames go on being stepped here while the app is paused, so it is the play time that stands
    // still and not the clock of the test.
    EXPECT_FLOAT_EQ(f.Time(), paused);
    f.ui.app.GetEngine().SetPaused(false);
    f.ui.app.Advance(1);
    EXPECT_GT(f.Time(), paused + 0.5f);
}

TEST(PlayScreen, SettingsAndThemeStopTheTimerWhileTheirDialogIsOpen) {
    PlayFixture f;
    int opened = 0;
    // The settings and theme dialogs are stood in for by the alert dialog.
    auto stand_in = [&opened](const std::function<void(BasePopup&)>& setup) {
        ++opened;
        Popup::OpenByType<AlertPopup>([setup](AlertPopup& p) { setup(p); });
    };
    f.play->openSettings = stand_in;
    f.play->openTheme = stand_in;
    ASSERT_TRUE(f.Play(f.Fresh(1)));
    for (const char* button : {"PlayScene/buttonSettings", "PlayScene/buttonTheme"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(f.ui.app.Tap(button));
        ASSERT_TRUE(Popup::GetByType<AlertPopup>());
        float open = f.Time();
        f.ui.app.Advance(1);
        EXPECT_FLOAT_EQ(f.Time(), open);
        ASSERT_TRUE(f.ui.app.Tap("AlertPopup/buttonClick"));
        f.ui.app.Advance(1);
        EXPECT_GT(f.Time(), open + 0.5f);
    }
    EXPECT_EQ(opened, 2);
}

// Restart needs two presses in the same pause. The first only changes the question, the second
// starts the game over; resuming in between keeps the board, and the next pause begins unasked
// again.
TEST(PlayScreen, PauseShowsTheGameSoFarAndRestartPlaysItAgainFromItsStart) {
    PlayFixture f;
    ASSERT_TRUE(f.Play(f.Fresh(1)));
    ASSERT_TRUE(f.MoveOnce());
    auto level = f.Stats().currentLevel;
    // Taken before the restart, to compare the board with it afterwards.
    auto start = level->StartPuzzle();
    int total = Wallet::GetCount("stats.game.total", 0);

    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonPause"));
    ASSERT_TRUE(Popup::GetByType<PausePopup>());
    EXPECT_EQ(f.TextOf("PausePopup/movesText"), "1");
    EXPECT_EQ(f.TextOf("PausePopup/timerText"), f.TextOf("PlayScene/timerText"));
    float paused = f.Time();
    f.ui.app.Advance(1);
    EXPECT_FLOAT_EQ(f.Time(), paused);
    EXPECT_EQ(f.TextOf("PausePopup/gameText"), "Classic");
    ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonResume"));
    f.ui.app.Advance(1);
    EXPECT_GT(f.Time(), paused + 0.5f);

    // Restart asks once before it throws the game away; resuming then keeps it.
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonPause"));
    f.ui.app.Advance(0.5);
    ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonRestart"));
    f.ui.app.Advance(0.5);
    ASSERT_TRUE(Popup::GetByType<PausePopup>());
    EXPECT_TRUE(Popup::GetByType<PausePopup>()->AskingRestart());
    EXPECT_EQ(f.TextOf("PausePopup/titleText"), "Restart this game?");
    // The log line is written only by a confirmed restart, so its absence shows that the first
    // press did nothing to the game.
    EXPECT_FALSE(f.ui.app.LogContains("Restart Game"));
    EXPECT_EQ(f.Board().Moves(), 1);
    ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonResume"));
    f.ui.app.Advance(0.5);
    EXPECT_FALSE(Popup::GetByType<PausePopup>());
    EXPECT_EQ(f.Board().Moves(), 1);

    // Asked again and confirmed: the game starts over.
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonPause"));
    f.ui.app.Advance(0.5);
    EXPECT_FALSE(Popup::GetByType<PausePopup>()->AskingRestart()) << "a new pause asks again";
    ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonRestart"));
    ASSERT_TRUE(f.ui.app.Tap("PausePopup/buttonRestart"));
    f.ui.app.Advance(0.5);
    EXPECT_TRUE(f.ui.app.LogContains("Restart Game"));
    EXPECT_FALSE(Popup::GetByType<PausePopup>());
    EXPECT_EQ(f.Board().Moves(), 0);
    EXPECT_EQ(f.Board().Model().GetPuzzleData(), *start);
    EXPECT_EQ(f.TextOf("PlayScene/movesText"), "0");
    EXPECT_TRUE(f.play->isTimerActive);
    // The half second stepped since the confirmation is all the time there may be; a time carried
    // over from before the restart would be larger.
    EXPECT_LT(f.Time(), 0.6f);
    // The restart is announced like a start, though it isn't counted as a new game.
    EXPECT_EQ(f.levelStarts, 2);
    EXPECT_EQ(Wallet::GetCount("stats.game.total", 0), total); // a replay is no new game
}

TEST(PlayScreen, ASolvedBoardStopsTheTimeRecordsTheWinAndIgnoresEveryControl) {
    PlayFixture f;
    int settings = 0, completions = 0;
    std::shared_ptr<Level> completed;
    f.play->openSettings = [&](const std::function<void(BasePopup&)>&) { ++settings; };
    f.play->openTheme = [&](const std::function<void(BasePopup&)>&) { ++settings; };
    // Stands in for the result dialog and reports itself done at once, so the screen's work after
    // a win runs through without a dialog to close. The level is kept because currentLevel is
    // cleared by then.
    f.play->showComplete = [&](std::shared_ptr<Level> level, std::function<void()> done) {
        ++completions;
        completed = level;
        done();
    };
    auto level = f.OneMoveFromSolved();
    ASSERT_TRUE(f.Play(level));
    int won = RecordController::Instance()->TryGetOrAddRecord(*level).GamesWon;
    // The blank is at row 2, column 1, and MoveOnce tries the cell to its right first. That is
    // tile 8, so its first tap slides 8 left and solves the board.
    ASSERT_TRUE(f.MoveOnce());
    ASSERT_TRUE(f.Board().Solved());
    EXPECT_FALSE(f.play->isTimerActive);
    // The win is in the record as soon as the board is solved, before the celebration ends.
    EXPECT_EQ(RecordController::Instance()->TryGetOrAddRecord(*level).GamesWon, won + 1);
    float solvedAt = f.Time();

    // During the celebration the whole interface takes no taps; the controls do nothing
    // even when called.
    EXPECT_FALSE(UIController::IsBlocksRaycasts());
    // These calls go past the blocked interface straight to the handler, so they test its own
    // check for a finished game. If that were lost, a dialog could open or the screen change in
    // the middle of the celebration.
    f.play->OnClickSettings();
    f.play->OnClickTheme();
    f.play->OnClickPause();
    f.play->OnClickBack();
    f.ui.app.Back();
    EXPECT_EQ(settings, 0);
    EXPECT_EQ(f.ui.app.App().State()["dialogs"].size(), 0u);
    EXPECT_EQ(GameScene::SceneName(), GameScene::PLAY);

    ASSERT_TRUE(f.ui.app.RunUntil([&] { return completions > 0; }, 5));
    EXPECT_EQ(completed, level);
    EXPECT_EQ(f.levelEnds, 1);
    // The level carries the time at which the board was solved, without the seconds of the
    // celebration.
    EXPECT_FLOAT_EQ(level->time, solvedAt);
    EXPECT_TRUE(UIController::IsBlocksRaycasts());
    EXPECT_FALSE(f.Stats().currentLevel);
    // A finished game must not be offered again to continue.
    EXPECT_FALSE(f.Stats().GetLastLevel(GameType::Classic));
    // A second end of the celebration starts no second completion.
    PuzzleController::onGameCompleted.Raise();
    EXPECT_EQ(completions, 1);
    // The interface takes taps again and the press lands, but the handler still refuses it, since
    // the game on the screen is over.
    ASSERT_TRUE(f.ui.app.Tap("PlayScene/buttonSettings"));
    EXPECT_EQ(settings, 0);
}

// The same dialog as in a game, but on the main screen it has another title, saves when it opens,
// and its quit ends the app where in a game it leads home.
TEST(LeaveDialog, FromHomeSavesWhenOpenAndQuitEndsTheApp) {
    PlayFixture f;
    ASSERT_TRUE(f.ui.Enter(GameScene::MAIN));
    int saves = f.saves;
    LeavePopup::Show();
    LeavePopup::Show(); // already open: nothing more
    f.ui.app.Advance(0.5);
    EXPECT_EQ(f.dialogsOpen(), 1u);
    EXPECT_EQ(f.TextOf("LeavePopup/titleText"), "Quit Korvel?");
    // One save for two calls of Show: the second finds the dialog open and must neither stack
    // another nor save again.
    EXPECT_EQ(f.saves, saves + 1);
    ASSERT_TRUE(f.ui.app.Tap("LeavePopup/buttonContinue"));
    f.ui.app.Advance(0.5);
    EXPECT_FALSE(Popup::GetByType<LeavePopup>());
    EXPECT_TRUE(f.ui.app.LogContains("Continue"));
    // Continue only closes the dialog, so the app must not be on its way out before the second
    // round presses quit.
    EXPECT_FALSE(f.ui.app.GetEngine().IsQuitting());

    LeavePopup::Show();
    f.ui.app.Advance(0.5);
    ASSERT_TRUE(f.ui.app.Tap("LeavePopup/buttonQuit"));
    EXPECT_TRUE(f.ui.app.GetEngine().IsQuitting());
}

} // namespace
} // namespace korvel
