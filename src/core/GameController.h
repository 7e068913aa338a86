#pragma once
// The application root, reduced to what the data owners need today: it owns them, the
// static facades forward to the current root's instances, and it carries the flags that
// gate saving. The start-up sequence itself (localization, dialogs, sign-in, remote
// configuration, the first screen) comes with the start-up work.

#include <memory>

namespace korvel {

class WalletController;

class GameController {
public:
    GameController();
    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // The root of this run (or of this test); null when there is none.
    static GameController* Current();

    // Start-up has completed; saving is refused until then.
    static bool Loaded();
    static void SetLoaded(bool loaded);
    // Set by delete-my-data; saving stays blocked for the rest of the run.
    static bool BlockSave();
    // Stands in for the screen navigator's "switch in progress" until the navigator exists.
    static bool SceneChanging();
    static void SetSceneChanging(bool changing);

    std::unique_ptr<WalletController> walletController;

private:
    GameController* previous = nullptr;
    bool loaded = false;
    bool blockSave = false;
    bool sceneChanging = false;
};

} // namespace korvel
