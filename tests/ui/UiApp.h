#pragma once
// The whole screens-and-dialogs framework headless: a TestApp with the app root's five
// layer nodes (named as the root names them), the authored themes and string tables, and
// the interface built on the layers, with dialogs searched before screens.

#include <memory>
#include <string>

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
    explicit UiApp(std::string locale = "en", InterfaceOptions options = {})
        : app([this, locale, options](TestApp& a) { Build(a, locale, options); }) {}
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
        Node& root = a.Root();
        for (auto [slot, name] : {std::pair{&screens, "screens"},
                                  {&navigationBar, "navigationBar"},
                                  {&dialogs, "dialogs"},
                                  {&fader, "fader"},
                                  {&overlay, "overlay"}}) {
            *slot = &root.AddChild(name);
            (*slot)->Stretch();
        }
        ui = BuildInterface(a.GetEngine(), *screens, *navigationBar, *dialogs, *fader, *overlay, options);
        Interface* built = ui.get();
        a.GetEngine().SetFindOrder([built] { return built->FindOrder(); });
    }
};

} // namespace korvel
