// Every screen and dialog of the playable game, in every language the game ships: no text
// runs out of its box (best fit and wrapping must make it fit) and every control a finger
// can press is at least a touch target big. The pictures of the same walk are taken by the
// shot tests; this walk checks what a person looking at them could miss in twelve languages.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/KorvelApp.h"
#include "app/ScriptRunner.h"
#include "board/Level.h"
#include "core/GameController.h"
#include "core/LoadingPopup.h"
#include "core/Wallet.h"
#include "game/TutorialGamePopup.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"
#include "platform/Toggle.h"
#include "records/GameStats.h"
#include "support/TestApp.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"
#include "ui/UiStyle.h"

namespace korvel {
namespace {

// A rounding pixel is not a fault.
constexpr float SLACK = 1;

struct Fault {
    std::string where, path, what;
};

std::string PathOf(const Node& node) {
    std::string path = node.name;
    for (const Node* up = node.Parent(); up && up->Parent(); up = up->Parent())
        path = up->name + "/" + path;
    return path;
}

bool Pressable(const Node& node) {
    if (const Button* button = node.Get<Button>()) return button->enabled && button->interactable;
    if (const Toggle* toggle = node.Get<Toggle>()) return toggle->enabled && toggle->interactable;
    return false;
}

// Walks the visible part of the tree under `node`.
void Check(const Node& node, const std::string& where, std::vector<Fault>& faults) {
    if (!node.IsVisible()) return;
    Rect rect = node.WorldRect();
    if (Pressable(node) &&
        (rect.width + SLACK < UiStyle::TOUCH_TARGET || rect.height + SLACK < UiStyle::TOUCH_TARGET))
        faults.push_back(
            {where, PathOf(node),
             "a target of " + std::to_string(int(rect.width)) + " x " + std::to_string(int(rect.height))});
    if (const Text* text = node.Get<Text>(); text && text->enabled && !text->text.empty()) {
        const TextLayout& layout = TextMeasure::LayoutIn(*text, {rect.width, rect.height});
        bool tooWide = layout.width > rect.width + SLACK;
        // Lines are taller than their letters: a label may be one line box taller than its
        // text, not more lines than fit.
        bool tooTall = layout.lines.size() > 1 && layout.height > rect.height + SLACK;
        if (tooWide || tooTall)
            faults.push_back({where, PathOf(node),
                              "\"" + text->text + "\" takes " + std::to_string(layout.width) + " x " +
                                  std::to_string(layout.height) + " in " + std::to_string(int(rect.width)) +
                                  " x " + std::to_string(int(rect.height))});
    }
    for (const auto& child : node.Children())
        Check(*child, where, faults);
}

class EveryScreen : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        TestAppOptions options;
        options.gameInterface = true;
        options.locale = GetParam();
        app = std::make_unique<TestApp>(TestApp::SceneBuilder{}, std::move(options));
        ASSERT_TRUE(
            app->RunUntil([] { return GameController::Loaded() && !Popup::GetByType<LoadingPopup>(); }, 10));
    }

    // Lets a dialog or a screen finish moving, then checks the whole tree.
    void Look(const std::string& where, double settle = 0.8) {
        app->Advance(settle);
        Check(app->Root(), where, faults);
    }
    bool Tap(const std::string& path) { return app->Tap(path); }
    bool TapTile(int number) {
        Node* tile = ScriptRunner::FindTile(app->Root(), number);
        if (!tile) return false;
        app->GetEngine().GetInput().Tap(*tile);
        app->Step();
        return true;
    }
    int Moves() {
        auto state = app->App().State();
        return state.contains("board") ? state["board"]["moves"].get<int>() : -1;
    }

    std::unique_ptr<TestApp> app;
    std::vector<Fault> faults;
};

TEST_P(EveryScreen, FitsItsTextsAndHasTargetsAFingerCanHit) {
    Look("home");
    ASSERT_TRUE(Tap("MainScene/safeArea/header/buttonTheme"));
    Look("theme chooser");
    app->Back();
    app->Advance(0.6);
    ASSERT_TRUE(Tap("MainScene/safeArea/header/buttonSettings"));
    Look("settings");
    app->Back();
    app->Advance(0.6);
    app->Back(); // home's back key asks before the app quits
    Look("quit");
    app->Back();
    app->Advance(0.6);

    for (int type = 0; type < 3; ++type) {
        std::string page = "new game, type " + std::to_string(type);
        ASSERT_TRUE(Tap("MainScene/safeArea/body/buttonNew"));
        Look(page);
        ASSERT_TRUE(Tap("SelectModePopup/safeArea/panel/content/buttonBigSize"));
        Look(page + ", large boards open");
        if (type == 2) break; // this one starts the game below
        app->Back();
        app->Advance(0.6);
        ASSERT_TRUE(Tap("MainScene/safeArea/body/typeArea/typeBlock/modeSnap/buttonNextType"));
        app->Advance(0.8);
    }
    // The spiral's first game: its tutorial, then the board.
    ASSERT_TRUE(Tap("SelectModePopup/safeArea/panel/content/smallSizes/modes[1]"));
    app->Advance(1.5);
    ASSERT_NE(Popup::GetByType<TutorialGamePopup>(), nullptr);
    Look("game tutorial");
    app->Back();
    Look("play 4 x 4");
    ASSERT_TRUE(Tap("PlayScene/safeArea/body/controls/buttonPause"));
    Look("pause");
    ASSERT_TRUE(Tap("PausePopup/safeArea/panel/content/buttonResume"));
    app->Advance(0.6);
    for (int number = 1; number <= 15 && Moves() < 1; ++number) {
        TapTile(number);
        app->Advance(0.3);
    }
    ASSERT_GE(Moves(), 1);
    ASSERT_TRUE(Tap("PlayScene/safeArea/header/buttonBack"));
    Look("leave");
    app->Back();
    app->Advance(0.6);

    // One slide from solved, to the result dialog after its reveal.
    Wallet::Set("tutorial.game.classic", 1);
    auto level = GameStats::Instance()->GetLevelByIndex(0, "default");
    level->SetCurrentPuzzle(Level::Rows{"1,2,3", "4,5,6", "7,0,8"});
    level->SetRestored(true);
    GameStats::Instance()->currentLevel = level;
    ASSERT_TRUE(GameScene::ChangeTo("PlayScene"));
    app->Advance(1.5);
    ASSERT_TRUE(TapTile(8));
    Look("result", 6);

    for (const Fault& fault : faults)
        ADD_FAILURE() << GetParam() << ", " << fault.where << ": " << fault.path << ": " << fault.what;
}

INSTANTIATE_TEST_SUITE_P(Locales, EveryScreen,
                         ::testing::Values("en", "de", "es", "fr", "it", "ja", "ko", "pt-BR", "ru", "tr",
                                           "zh-Hans", "zh-Hant"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
} // namespace korvel
