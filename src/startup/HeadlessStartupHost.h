#pragma once
// The start-up host with no screens or dialogs to show: the loading dialog has appeared and
// closed as soon as it is asked to, and a switch enters its screen at once. The app uses it
// until the navigator and the dialog framework take these calls over; tests use it to run
// the whole start-up in a few frames.

#include <map>

#include "startup/IStartupHost.h"

namespace korvel {

class HeadlessStartupHost : public IStartupHost {
public:
    void SetSceneChangeTime(std::function<float()> seconds) override { sceneChangeTime = std::move(seconds); }
    uint64_t SubscribeDidSceneEntered(SceneEntered handler) override;
    void UnsubscribeDidSceneEntered(uint64_t token) override { handlers.erase(token); }
    bool IsSceneChanging() const override { return false; }
    void SetFaderColor(Color color) override { faderColor = color; }

    void OpenLoadingPopup() override { ++loadingOpened; }
    bool LoadingPopupIsDone() const override { return true; }
    bool ChangeTo(const std::string& sceneName) override;
    void CloseLoadingPopup(std::function<void()> closed) override;

    // What start-up asked for, for the tests.
    std::function<float()> sceneChangeTime;
    Color faderColor = Color::Clear();
    std::string sceneName;
    int loadingOpened = 0;
    int loadingClosed = 0;

protected:
    // Tells every did-enter subscriber that the screen was entered.
    void RaiseDidSceneEntered(const std::string& name);

private:
    std::map<uint64_t, SceneEntered> handlers;
    uint64_t nextToken = 1;
};

} // namespace korvel
