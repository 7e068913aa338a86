#pragma once
// The whole app headless with its interface, built by the root as `main` builds it and
// started: start-up has run, the home screen is shown and the loading dialog has gone. The
// root's interface, themes and layers are at hand under short names.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/KorvelApp.h"
#include "startup/GameController.h"
#include "startup/LoadingPopup.h"
#include "localization/Loc.h"
#include "platform/Node.h"
#include "support/TestApp.h"
#include "log/GameLog.h"
#include "themes/ThemeController.h"
#include "ui/GameScene.h"
#include "core/Wallet.h"
#include "ui/Interface.h"
#include "ui/Popup.h"

namespace korvel {

// Runs frames until start-up is over: the home screen entered and the loading dialog gone.
// Start-up waits for the remote configuration's availability answer, which the desktop
// service gives from another thread, so the bound is real time and each frame yields to it.
inline bool RunUntilStarted(TestApp& app, double realSeconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!(GameController::Loaded() && !Popup::GetByType<LoadingPopup>())) {
        if (std::chrono::steady_clock::now() > until) return false;
        app.Step();
        std::this_thread::yield();
    }
    return true;
}

// Logs go through while the app runs (the tests read them) and stop afterwards.
struct UiAppLogging {
    UiAppLogging() : was(GameLog::enabled) { GameLog::enabled = true; }
    ~UiAppLogging() { GameLog::enabled = was; }
    bool was;
};

class UiApp {
public:
    // `device` sets the device up before the interface is built on it (a notch).
    explicit UiApp(std::string locale = "en", InterfaceOptions options = {}, TestAppOptions appOptions = {},
                   std::function<void(Device&)> device = {})
        : app({}, WithInterface(std::move(locale), std::move(options), std::move(appOptions), std::move(device))) {
        started = RunUntilStarted(app);
        EXPECT_TRUE(started) << "start-up did not reach the home screen";
        ui = app.App().GetInterface();
        theme = ThemeController::Instance();
        KorvelApp& root = app.App();
        screens = &root.Screens();
        navigationBar = &root.NavigationBar();
        dialogs = &root.Dialogs();
        fader = &root.Fader();
        overlay = &root.Overlay();
        // The daily screen's first-entry tutorial has tests of its own; here it would stand
        // over every walk through the screens.
        Wallet::Set("tutorial.scene.daily", 1);
    }

    // Switches to `scene` and runs until the switch is over.
    bool Enter(const std::string& scene) {
        if (!GameScene::ChangeTo(scene)) return false;
        return app.RunUntil([] { return !GameScene::IsChanging(); }, 10);
    }

    UiAppLogging logging;
    TestApp app;
    bool started = false;
    Interface* ui = nullptr;
    ThemeController* theme = nullptr;
    Node* screens = nullptr;
    Node* navigationBar = nullptr;
    Node* dialogs = nullptr;
    Node* fader = nullptr;
    Node* overlay = nullptr;

private:
    static TestAppOptions WithInterface(std::string locale, InterfaceOptions options, TestAppOptions appOptions,
                                        std::function<void(Device&)> device) {
        appOptions.gameInterface = true;
        appOptions.locale = std::move(locale);
        appOptions.interface = std::move(options);
        if (device) appOptions.device = std::move(device);
        return appOptions;
    }
};

} // namespace korvel
