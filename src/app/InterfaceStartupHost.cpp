/*
 * Carries out start-up's requests on the real interface. Scene changes and their events go to
 * GameScene and the loading dialog is reached by its type through Popup, both static, so only the
 * fader colour needs the stored interface. The object keeps no progress of its own: each question
 * is answered from the current state.
 */
#include "app/InterfaceStartupHost.h"

#include "startup/LoadingPopup.h"
#include "ui/GUISceneFader.h"
#include "ui/GameScene.h"
#include "ui/Interface.h"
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
#include "ui/Popup.h"

namespace korvel {

// Static because the app calls it while building the interface, before a host exists. It must come
// before the screens are wired, as the wiring dereferences each screen it looks up.
void InterfaceStartupHost::AddScreens(Interface& interface) {
    interface.AddScreen<MainSceneHadler>();
    interface.AddScreen<PlaySceneHandler>();
    interface.AddScreen<DailySceneHandler>();
    interface.AddScreen<StatsSceneHandler>();
    interface.AddScreen<AwardsSceneHandler>();
}

// The function is called once, here, so a later change of its value is not followed. An empty one
// leaves the current time in place.
void InterfaceStartupHost::SetSceneChangeTime(std::function<float()> seconds) {
    if (seconds) GameScene::SetChangeTime(seconds());
}

// The event belongs to GameScene, so destroying this host does not end the subscription; the token
// must be handed back for that.
uint64_t InterfaceStartupHost::SubscribeDidSceneEntered(SceneEntered handler) {
    return GameScene::OnDidSceneEntered.Subscribe(std::move(handler));
}

void InterfaceStartupHost::UnsubscribeDidSceneEntered(uint64_t token) {
    GameScene::OnDidSceneEntered.Unsubscribe(token);
}

bool InterfaceStartupHost::IsSceneChanging() const {
    return GameScene::IsChanging();
}

void InterfaceStartupHost::SetFaderColor(Color color) {
    ui.Fader().SetFaderColor(color);
}

void InterfaceStartupHost::OpenLoadingPopup() {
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
    return GameScene::ChangeTo(sceneName);
}

void InterfaceStartupHost::CloseLoadingPopup(std::function<void()> closed) {
    LoadingPopup* popup = Popup::GetByType<LoadingPopup>();
    if (!popup) {
        if (closed) closed();
        return;
    }
    // Subscribed before the close is asked for, so a close that ends at once is still heard.
    // Without a dialog the callback runs straight away, so start-up is not left waiting.
    popup->onClose.Subscribe(Owner(*popup), [closed] {
        if (closed) closed();
    });
    Popup::CloseByType<LoadingPopup>();
}

} // namespace korvel
