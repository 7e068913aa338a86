#pragma once
// Start-up's screens and dialogs, as the app shows them: the navigator's switch time, the
// did-enter notification and the first screen of the interface the root built, the loading
// dialog, and the fader's colour.

#include "startup/IStartupHost.h"

namespace korvel {

class Interface;

class InterfaceStartupHost final : public IStartupHost {
public:
    explicit InterfaceStartupHost(Interface& ui) : ui(ui) {}

    void SetSceneChangeTime(std::function<float()> seconds) override;
    uint64_t SubscribeDidSceneEntered(SceneEntered handler) override;
    void UnsubscribeDidSceneEntered(uint64_t token) override;
    bool IsSceneChanging() const override;
    void SetFaderColor(Color color) override;
    void OpenLoadingPopup() override;
    bool LoadingPopupIsDone() const override;
    bool ChangeTo(const std::string& sceneName) override;
    void CloseLoadingPopup(std::function<void()> closed) override;

    // The game's five screens, each its one handler, in the navigator's order.
    static void AddScreens(Interface& interface);

private:
    Interface& ui;
};

} // namespace korvel
