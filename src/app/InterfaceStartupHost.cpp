#include "app/InterfaceStartupHost.h"

#include "startup/LoadingPopup.h"
#include "home/MainSceneHadler.h"
#include "home/SelectModePopup.h"
#include "daily/DailyAwardsSource.h"
#include "daily/DailyController.h"
#include "daily/DailySceneHandler.h"
#include "game/CompletionFlow.h"
#include "game/LeavePopup.h"
#include "game/PlaySceneHandler.h"
#include "game/TutorialGamePopup.h"
#include "records/AwardsSceneHandler.h"
#include "records/StatsSceneHandler.h"
#include "save/DataController.h"
#include "services/SettingsPopup.h"
#include "log/GameLog.h"
#include "themechooser/ChooseThemePopup.h"
#include "ui/GUISceneFader.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"

namespace korvel {

InterfaceStartupHost::InterfaceStartupHost(Engine& engine, InterfaceLayers layers)
    : engine(engine), layers(layers) {}

InterfaceStartupHost::~InterfaceStartupHost() = default;

Interface& InterfaceStartupHost::EnsureInterface() {
    if (!ui) {
        LoadingPopup::RegisterTemplate();
        SettingsPopup::RegisterTemplate();
        ChooseThemePopup::RegisterTemplate();
        ui = BuildInterface(engine, layers.screens, layers.navigationBar, layers.dialogs, layers.fader,
                            layers.overlay, {});
        WireGame(*ui);
    }
    return *ui;
}

void InterfaceStartupHost::AddScreens(Interface& interface) {
    interface.AddScreen<MainSceneHadler>();
    interface.AddScreen<PlaySceneHandler>();
    interface.AddScreen<DailySceneHandler>();
    interface.AddScreen<StatsSceneHandler>();
    interface.AddScreen<AwardsSceneHandler>();
}

// The game's screens, and the dialogs they open.
void InterfaceStartupHost::WireGame(Interface& interface) {
    AddScreens(interface);
    auto openSettings = [](const std::function<void(BasePopup&)>& setup) {
        Popup::OpenByType<SettingsPopup>([setup](SettingsPopup& popup) {
            if (setup) setup(popup);
        });
    };
    auto openTheme = [](const std::function<void(BasePopup&)>& setup) {
        Popup::OpenByType<ChooseThemePopup>([setup](ChooseThemePopup& popup) {
            if (setup) setup(popup);
        });
    };

    MainSceneHadler& home = *interface.Screen<MainSceneHadler>();
    home.openSettings = [openSettings] { openSettings({}); };
    home.openTheme = [openTheme] { openTheme({}); };
    // The back key on the home screen asks whether to quit the game.
    home.openLeaveDialog = [] { LeavePopup::Show(); };

    // A reset page and an expired day streak are kept at once.
    StatsSceneHandler& stats = *interface.Screen<StatsSceneHandler>();
    stats.openSettings = [openSettings] { openSettings({}); };
    stats.saveProgress = [] {
        if (DataController* data = DataController::Instance()) data->SaveData();
    };

    AwardsSceneHandler& awards = *interface.Screen<AwardsSceneHandler>();
    awards.openSettings = [openSettings] { openSettings({}); };
    awards.getDailyDate = [] {
        DailyController* daily = DailyController::Instance();
        return daily ? DailyAwardsSource::Collect(*daily) : std::vector<AwardYear>{};
    };

    PlaySceneHandler& play = *interface.Screen<PlaySceneHandler>();
    play.openSettings = openSettings;
    play.openTheme = openTheme;
    play.showComplete = [](std::shared_ptr<Level> level, std::function<void()> done) {
        CompletionFlow::ShowComplete(std::move(level), std::move(done));
    };
    // The settings dialog's tutorial row shows the game tutorial again.
    SettingsPopup::openTutorial = [] { TutorialGamePopup::Replay(); };
    // The result dialog's "new game" opens the new-game dialog again.
    CompletionFlow::openNewGame = [](std::function<void()> onStart) {
        Popup::OpenByType<SelectModePopup>([onStart](SelectModePopup& popup) { popup.Setup(true, onStart); });
    };
    // A daily win's award dialog goes on to the daily screen, which takes it over there.
    CompletionFlow::handOverDailyDialog =
        [screen = NodeRef(interface.Screen<DailySceneHandler>()->GetNode())](BasePopup& dialog,
                                                                             bool completed, int dayNumber) {
            Node* node = screen.Get();
            if (auto* daily = node ? node->Get<DailySceneHandler>() : nullptr)
                daily->TakeAwardDialog(dialog, completed, dayNumber);
            else
                dialog.CloseDialog(true);
        };
}

void InterfaceStartupHost::SetSceneChangeTime(std::function<float()> seconds) {
    EnsureInterface();
    GameScene::SceneChangeTime = std::move(seconds);
}

void InterfaceStartupHost::LoadDialogDatabase() {
    // The interface reads the dialog database (assets/popups.json) as it is built.
    EnsureInterface();
}

uint64_t InterfaceStartupHost::SubscribeDidSceneEntered(SceneEntered handler) {
    EnsureInterface();
    return GameScene::OnDidSceneEntered.Subscribe(std::move(handler));
}

void InterfaceStartupHost::UnsubscribeDidSceneEntered(uint64_t token) {
    GameScene::OnDidSceneEntered.Unsubscribe(token);
}

bool InterfaceStartupHost::IsSceneChanging() const {
    return GameScene::IsChanging();
}

void InterfaceStartupHost::SetFaderColor(Color color) {
    if (ui) ui->Fader().SetFaderColor(color);
}

void InterfaceStartupHost::OpenLoadingPopup() {
    EnsureInterface();
    Popup::OpenByType<LoadingPopup>([](LoadingPopup& popup) {
        popup.Setup();
        popup.Show();
    });
}

bool InterfaceStartupHost::LoadingPopupIsDone() const {
    LoadingPopup* popup = Popup::GetByType<LoadingPopup>();
    // A dialog that could not open holds nothing up.
    return !popup || popup->IsDone();
}

bool InterfaceStartupHost::ChangeTo(const std::string& sceneName) {
    EnsureInterface();
    return GameScene::ChangeTo(sceneName);
}

void InterfaceStartupHost::CloseLoadingPopup(std::function<void()> closed) {
    LoadingPopup* popup = Popup::GetByType<LoadingPopup>();
    if (!popup) {
        if (closed) closed();
        return;
    }
    popup->onClose.Subscribe(Owner(*popup), [closed] {
        if (closed) closed();
    });
    Popup::CloseByType<LoadingPopup>();
}

} // namespace korvel
