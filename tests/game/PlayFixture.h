#pragma once
// The play screen on the whole app: the root of a UiApp, started, with the play screen's
// handler as the root attached it to the "PlayScene" holder. Games are
// started the way the new-game dialog and continue start them: the level history's current
// level is set, then the app switches to "PlayScene".

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "board/BaseTile.h"
#include "board/KorvelData.h"
#include "board/Level.h"
#include "board/PuzzleController.h"
#include "startup/GameController.h"
#include "core/GameNotifications.h"
#include "core/Wallet.h"
#include "game/PlaySceneHandler.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "records/GameStats.h"
#include "ui/UiApp.h"

namespace korvel {

struct PlayFixture {
    UiApp ui;
    PlaySceneHandler* play = nullptr;
    int levelStarts = 0, dailyStarts = 0, levelEnds = 0, levelQuits = 0, dailyQuits = 0, saves = 0;
    EventToken tokens[6] = {};

    // `tutorialsSeen`: every tutorial counts as seen, so games start at once.
    // `appOptions`: the screen's shape, for one.
    explicit PlayFixture(const std::string& locale = "en", bool tutorialsSeen = true,
                         TestAppOptions appOptions = {})
        : ui(locale, {}, std::move(appOptions)) {
        ui.app.RunUntilWorkDone([] { return GameController::Loaded(); });
        play = ui.ui->Screen<PlaySceneHandler>();
        tokens[0] = GameNotifications::onLevelStart.Subscribe([this](const Level&) { ++levelStarts; });
        tokens[1] = GameNotifications::onDailyLevelStart.Subscribe([this](const Level&) { ++dailyStarts; });
        tokens[2] = GameNotifications::onLevelEnd.Subscribe([this](const Level&) { ++levelEnds; });
        tokens[3] = GameNotifications::onLevelQuit.Subscribe([this](const Level&) { ++levelQuits; });
        tokens[4] = GameNotifications::onDailyLevelQuit.Subscribe([this](const Level&) { ++dailyQuits; });
        tokens[5] = GameNotifications::onSave.Subscribe([this] { ++saves; });
        if (tutorialsSeen)
            for (const char* flag : {"tutorial.game.classic", "tutorial.game.snake", "tutorial.game.spiral",
                                     "tutorial.game.daily"})
                Wallet::Set(flag, 1);
    }
    ~PlayFixture() {
        GameNotifications::onLevelStart.Unsubscribe(tokens[0]);
        GameNotifications::onDailyLevelStart.Unsubscribe(tokens[1]);
        GameNotifications::onLevelEnd.Unsubscribe(tokens[2]);
        GameNotifications::onLevelQuit.Unsubscribe(tokens[3]);
        GameNotifications::onDailyLevelQuit.Unsubscribe(tokens[4]);
        GameNotifications::onSave.Unsubscribe(tokens[5]);
    }

    GameStats& Stats() { return *GameStats::Instance(); }
    PuzzleController& Board() { return *play->puzzleController; }

    // A fresh ordinary game of line `line` of the level text "default" (side line + 3).
    std::shared_ptr<Level> Fresh(int line, GameType type = GameType::Classic) {
        auto level = Stats().GetLevelByIndex(line, "default");
        level->gameType = type;
        level->difficulty = static_cast<Difficulty>(line);
        return level;
    }
    std::shared_ptr<Level> Daily(int line = 0) {
        auto level = Stats().GetLevelByIndex(line, "daily");
        level->mode = Mode::Daily;
        level->difficulty = Difficulty::Medium;
        return level;
    }
    // A classic 3 x 3 one slide from solved: tile 8 stands right of the blank's cell.
    std::shared_ptr<Level> OneMoveFromSolved() {
        auto level = Stats().GetLevelByIndex(0, "default");
        level->SetCurrentPuzzle(Level::Rows{"1,2,3", "4,5,6", "7,0,8"});
        level->SetRestored(true);
        return level;
    }

    // Makes `level` current (as the new-game dialog does) and enters the play screen.
    bool Play(std::shared_ptr<Level> level) {
        GameStats& stats = Stats();
        stats.currentLevel = level;
        stats.lastMode = level->mode;
        stats.lastType = level->gameType;
        stats.lastDifficulty = level->difficulty;
        return ui.Enter(GameScene::PLAY);
    }

    // One slide of a tile beside the blank, tapped as a player would. False when none moved.
    bool MoveOnce() {
        auto blank = Board().Model().FindBlank();
        if (!blank) return false;
        int before = Board().Moves();
        const auto& tiles = Board().GetNumberMatrix();
        for (Coords step : {Coords{0, 1}, Coords{0, -1}, Coords{1, 0}, Coords{-1, 0}}) {
            Coords at{blank->row + step.row, blank->col + step.col};
            if (!tiles.Contains(at.row, at.col) || tiles.At(at)->IsEmpty()) continue;
            ui.app.GetEngine().GetInput().Tap(tiles.At(at)->GetNode());
            ui.app.Step();
            if (Board().Moves() > before) break;
        }
        ui.app.Advance(0.3); // the slide ends
        return Board().Moves() > before;
    }

    // The play time of the game on the board (its session owns it).
    float Time() { return play->Session().level ? play->Session().time : -1; }
    std::string TextOf(const std::string& path) {
        Node* node = ui.app.Find(path);
        Text* text = node ? node->Get<Text>() : nullptr;
        return text ? text->text : "<none: " + path + ">";
    }
    size_t dialogsOpen() { return ui.app.App().State()["dialogs"].size(); }
    bool Switched() {
        return ui.app.RunUntil([] { return !GameScene::IsChanging(); }, 10);
    }
};

} // namespace korvel
