#include "app/InterfaceStartupHost.h"

#include "core/LoadingPopup.h"
#include "ui/GUISceneFader.h"
#include "ui/GameScene.h"
#include "ui/Interface.h"
#include "ui/Popup.h"

namespace korvel {

void InterfaceStartupHost::SetSceneChangeTime(std::function<float()> seconds) {
    if (seconds) GameScene::SetChangeTime(seconds());
}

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
    popup->onClose.Subscribe(Owner(*popup), [closed] {
        if (closed) closed();
    });
    Popup::CloseByType<LoadingPopup>();
}

} // namespace korvel
