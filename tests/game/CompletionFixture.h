#pragma once
// The completion flow on the whole interface, from the play screen: a fresh app, a flow
// over a scriptable advertising driver and rating prompt (as quiet as the null objects
// until a test says otherwise), and what its tests look at (the saves written so far,
// the end of a screen switch, the end of a result dialog's reveal, where looks go).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "startup/GameController.h"
#include "game/BaseWinPopup.h"
#include "game/CompletionFlow.h"
#include "game/ShowComplete.h"
#include "platform/FontLibrary.h"
#include "support/FakePlayerServices.h"
#include "ui/GameScene.h"
#include "ui/UiApp.h"

namespace korvel {

class CompletionFixture : public ::testing::Test {
protected:
    explicit CompletionFixture(TestAppOptions options = {}) : ui("en", {}, std::move(options)) {}

    void SetUp() override {
        ASSERT_TRUE(ui.app.RunUntilWorkDone([] { return GameController::Loaded(); }));
        ASSERT_TRUE(ui.Enter(GameScene::PLAY));
    }

    int Saves() const {
        auto lines = ui.app.LogLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Save Game Data") != std::string::npos;
        }));
    }
    bool SwitchedTo(const std::string& scene) {
        return ui.app.RunUntil([] { return !GameScene::IsChanging(); }, 10) &&
               GameScene::SceneName() == scene;
    }
    // The reveal and the opening are over, and the back key's debounce has passed.
    bool RevealEnded(const BaseWinPopup* popup) {
        if (!ui.app.RunUntil([popup] { return !popup->IsCircleTweening() && !popup->IsOpening(); }, 5))
            return false;
        ui.app.Advance(0.6);
        return true;
    }
    void FinishReveal(const BaseWinPopup* popup) { ASSERT_TRUE(RevealEnded(popup)); }

    // Text is measured while the interface is built; with no library of its own to use, the
    // measuring would make a process-wide one that stays registered after the test.
    struct Fonts : FontLibrary {
        Fonts() { LoadInterfaceFonts(); }
    } fonts;
    UiApp ui;
    FakeAdvertising ads;
    FakeRatingPrompt rating;
    CompletionFlow completion{ads, rating};
    std::shared_ptr<ShowComplete> flow;
};

// <build>/looks/<name>.png, the folder made when missing.
inline std::string LooksFile(const std::string& name) {
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    std::filesystem::create_directories(folder);
    return folder + "/" + name + ".png";
}

} // namespace korvel
