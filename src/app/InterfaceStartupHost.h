#pragma once
// Start-up's screens and dialogs, as the app shows them: the interface (navigator, dialogs,
// back key, bar, the five screens) on the app root's layers, the loading dialog, the switch
// to the first screen. The interface is built at the first call, when the root has made the
// themes and string tables it draws with.

#include <memory>

#include "startup/IStartupHost.h"
#include "ui/Interface.h"

namespace korvel {

class Engine;

class InterfaceStartupHost final : public IStartupHost {
public:
    InterfaceStartupHost(Engine& engine, InterfaceLayers layers);
    ~InterfaceStartupHost() override;

    // Null until start-up's first call.
    Interface* GetInterface() const { return ui.get(); }
    // Builds the interface now (the root calls it once its themes and tables exist).
    Interface& EnsureInterface();

    void SetSceneChangeTime(std::function<float()> seconds) override;
    void LoadDialogDatabase() override;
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
    void WireGame(Interface& interface);
    Engine& engine;
    InterfaceLayers layers;
    std::unique_ptr<Interface> ui;
};

} // namespace korvel
