#pragma once
// The home screen on the whole app: its handler as the root installed it on its screen, and helpers to give a game type an unfinished game.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/Level.h"
#include "startup/GameController.h"
#include "home/MainSceneHadler.h"
#include "home/SelectModePopup.h"
#include "core/Wallet.h"
#include "platform/Text.h"
#include "records/GameStats.h"
#include "ui/Popup.h"
#include "ui/UiApp.h"

namespace korvel {

// An unfinished ordinary game of `type` at `difficulty`, its board moved on from the start.
inline std::shared_ptr<Level> UnfinishedGame(GameType type, Difficulty difficulty, float time, int moves) {
    auto level = GameStats::Instance()->GetLevelByIndex(static_cast<int>(difficulty), "default");
    level->mode = Mode::Game;
    level->gameType = type;
    level->difficulty = difficulty;
    level->time = time;
    level->moves = moves;
    Level::Rows start = level->puzzle, current(level->puzzle.rbegin(), level->puzzle.rend());
    level->SetStartPuzzle(start);
    level->SetCurrentPuzzle(current);
    GameStats::Instance()->lastLevelsByType[static_cast<size_t>(type)] = level;
    return level;
}

class HomeTest : public ::testing::Test {
protected:
    explicit HomeTest(std::string locale = "en", TestAppOptions options = {})
        : ui(locale, {}, std::move(options)) {
        home = ui.ui->Screen<MainSceneHadler>();
        EXPECT_NE(home, nullptr);
        EXPECT_TRUE(ui.app.RunUntilWorkDone([] { return GameController::Loaded(); }));
        // A game started from home goes straight to the board: no game tutorial over it.
        for (const char* flag :
             {"tutorial.game.classic", "tutorial.game.snake", "tutorial.game.spiral", "tutorial.game.daily"})
            Wallet::Set(flag, 1);
    }

    GameStats& Stats() { return *GameStats::Instance(); }
    std::string TextAt(const std::string& path) {
        Node* node = ui.app.Find(path);
        Text* text = node ? node->Get<Text>() : nullptr;
        return text ? text->text : "<none: " + path + ">";
    }
    bool Visible(const std::string& path) {
        Node* node = ui.app.Find(path);
        return node && node->IsVisible();
    }
    // Taps and lets the dialog or the pager finish moving.
    bool TapAndSettle(const std::string& path, double seconds = 0.6) {
        bool tapped = ui.app.Tap(path);
        ui.app.Advance(seconds);
        return tapped;
    }
    SelectModePopup* OpenNewGame() {
        EXPECT_TRUE(TapAndSettle("MainScene/buttonNew"));
        return Popup::GetByType<SelectModePopup>();
    }
    bool InPlay() {
        return ui.app.RunUntil(
            [] { return !GameScene::IsChanging() && GameScene::SceneName() == GameScene::PLAY; }, 10);
    }

    UiApp ui;
    MainSceneHadler* home = nullptr;
};

} // namespace korvel
