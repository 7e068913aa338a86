#pragma once
// The application root, reduced to what the data owners need today: it owns them, the
// static facades and instance lookups forward to the current root's members, and it carries
// the flags that gate saving. The start-up sequence itself (localization, dialogs, remote
// configuration, advertising, the first screen) comes with the start-up work; this root
// offers `LoadSaveData` as the one step of it that exists so far.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/CurrentInstance.h"

namespace korvel {

class CloudSave;
class DailyController;
class DataController;
class Engine;
class GameServicesCloudController;
class GameServicesController;
class GameStats;
class IGameServicesPlatform;
class PlatformController;
class RecordController;
class WalletController;

class GameController {
public:
    // With no platform given, the desktop game services answer from the folder named by the
    // setting "cloud_dir" (not signed in without it).
    GameController();
    explicit GameController(std::unique_ptr<IGameServicesPlatform> platform);
    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // The newest live root of this run (or of this test); null when there is none.
    static GameController* Current();

    // Start-up has completed; saving is refused until then.
    static bool Loaded();
    static void SetLoaded(bool loaded);
    // Set by delete-my-data; saving stays blocked for the rest of the run.
    static bool BlockSave();
    // Stands in for the screen navigator's "switch in progress" until the navigator exists.
    static bool SceneChanging();
    static void SetSceneChanging(bool changing);

    // The sign-in and save-data steps of start-up: sign in, load the cloud slot and the local
    // file into the data owners, then mark the app loaded. `done` runs when the data is in.
    void LoadSaveData(std::function<void()> done = {});
    // Delete my data, without the parts that belong to other subsystems (settings, analytics,
    // logs, quitting): blocks saving, deletes the cloud slot and the local save file.
    void OnDeleteMyData();

    std::unique_ptr<IGameServicesPlatform> gameServices;
    std::unique_ptr<WalletController> walletController;
    std::unique_ptr<GameStats> gameStats;
    std::unique_ptr<RecordController> recordController;
    std::unique_ptr<DailyController> dailyController;
    std::unique_ptr<GameServicesController> gameServicesController;
    std::unique_ptr<GameServicesCloudController> gameServicesCloudController;
    std::unique_ptr<PlatformController> platformController;
    std::unique_ptr<DataController> dataController;

private:
    Engine* engine = nullptr;
    uint64_t pauseToken = 0;
    bool loaded = false;
    bool blockSave = false;
    bool sceneChanging = false;
    CurrentInstance<GameController> registration{this};
};

} // namespace korvel
