#pragma once
// The whole screens-and-dialogs framework headless: the app root of a TestApp with the
// authored themes and string tables, and the interface built on the root's five layers
// with the app's dialog list (unless the options give their own).

#include <functional>
#include <memory>
#include <string>

#include "app/DialogList.h"
#include "app/KorvelApp.h"
#include "localization/Loc.h"
#include "platform/LocalizationTables.h"
#include "platform/Node.h"
#include "support/TestApp.h"
#include "telemetry/GameLog.h"
#include "themes/ThemeController.h"
#include "ui/GameScene.h"
#include "ui/Interface.h"

namespace korvel {

class UiApp {
public:
    // `beforeBuild` sees the app before the interface is built on it (a device's safe area).
    explicit UiApp(std::string locale = "en", InterfaceOptions options = {}, TestAppOptions appOptions = {},
                   std::function<void(TestApp&)> beforeBuild = {})
        : app(
              [this, locale, options, beforeBuild](TestApp& a) {
                  if (beforeBuild) beforeBuild(a);
                  Build(a, locale, options);
              },
              std::move(appOptions)) {}
    ~UiApp() {
        ui.reset();
        Loc::MAIN_TABLE.clear();
        GameLog::enabled = wasLogging;
    }

    // Switches to `scene` and runs until the switch is over.
    bool Enter(const std::string& scene) {
        if (!GameScene::ChangeTo(scene)) return false;
        return app.RunUntil([] { return !GameScene::IsChanging(); }, 10);
    }

    // Declared before the app: its scene builder fills them while the app is made.
    std::unique_ptr<LocalizationTables> tables;
    std::unique_ptr<ThemeController> theme;
    std::unique_ptr<Interface> ui;
    Node* screens = nullptr;
    Node* navigationBar = nullptr;
    Node* dialogs = nullptr;
    Node* fader = nullptr;
    Node* overlay = nullptr;
    bool wasLogging = false;
    TestApp app;

private:
    void Build(TestApp& a, const std::string& locale, const InterfaceOptions& options) {
        wasLogging = GameLog::enabled;
        GameLog::enabled = true;
        tables = std::make_unique<LocalizationTables>(std::string(KORVEL_SOURCE_ASSETS) + "/loc");
        tables->Initialize(locale);
        Loc::MAIN_TABLE = "Korvel";
        theme = std::make_unique<ThemeController>(ThemeController::AuthoredThemes());
        KorvelApp& root = a.App();
        screens = &root.Screens();
        navigationBar = &root.NavigationBar();
        dialogs = &root.Dialogs();
        fader = &root.Fader();
        overlay = &root.Overlay();
        InterfaceOptions withDialogs = options;
        if (withDialogs.dialogs.empty()) withDialogs.dialogs = DialogList({});
        ui = BuildInterface(a.GetEngine(), *screens, *navigationBar, *dialogs, *fader, *overlay, withDialogs);
    }
};

} // namespace korvel
