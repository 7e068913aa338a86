/*
 * Builds the app's data owners in a fixed order, loads their saved state and answers static
 * questions from the current root. Start-up goes through LoadSaveData, which chains platform
 * initialisation into the data load and raises the loaded flag in the last callback. The static
 * getters look the root up on each call and give false when there is none; the setters then do
 * nothing.
 */
#include "core/GameController.h"

#include "core/CloudSave.h"
#include "core/DataController.h"
#include "core/FolderGameServices.h"
#include "core/GameServicesCloudController.h"
#include "core/GameServicesController.h"
#include "core/PlatformController.h"
#include "core/UserDataIO.h"
#include "core/WalletController.h"
#include "daily/DailyController.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "records/GameStats.h"
#include "records/RecordController.h"
#include "telemetry/GameLog.h"

namespace korvel {

namespace {
std::unique_ptr<IGameServicesPlatform> DesktopGameServices() {
    SettingsStore* settings = SettingsStore::Current();
    std::string folder = settings ? settings->GetString(FolderGameServices::SETTING, "") : "";
    return std::make_unique<FolderGameServices>(folder);
}

// A restarted level becomes the level being played (the daily rules set theirs themselves).
void MakeRestartedLevelCurrent(Level& level) {
    // The level comes in as a plain reference, so the list is searched by address for the shared
    // pointer to it. A level that is not in the list leaves currentLevel unchanged.
    GameStats* stats = GameStats::Instance();
    if (!stats || (stats->currentLevel && stats->currentLevel.get() == &level)) return;
    for (const auto& last : stats->lastLevelsByType)
        if (last && last.get() == &level) stats->currentLevel = last;
}
} // namespace

GameController::GameController() : GameController(nullptr) {}

GameController::GameController(std::unique_ptr<IGameServicesPlatform> platform)
    : gameServices(platform ? std::move(platform) : DesktopGameServices()) {
    // Created in the order start-up gives: store, history, records, daily, services, saving.
    walletController = std::make_unique<WalletController>();
    gameStats = std::make_unique<GameStats>();
    recordController = std::make_unique<RecordController>();
    dailyController = std::make_unique<DailyController>();
    // The services controllers keep working on the platform object owned by gameServices. That
    // member is declared first, so it is filled before this body runs and destroyed after them.
    gameServicesController = std::make_unique<GameServicesController>(gameServices.get());
    gameServicesCloudController = std::make_unique<GameServicesCloudController>(gameServices.get());
    platformController = std::make_unique<PlatformController>(
        gameServicesController.get(), CloudSave(gameServicesCloudController.get()), gameServices.get());
    dataController = std::make_unique<DataController>();
    Level::onPrepareForRestart = MakeRestartedLevelCurrent;
    // A paused app saves (the guard decides whether it may).
    if ((engine = Engine::Current()))
        pauseToken = engine->onApplicationPause.Subscribe(
            [this](bool paused) { dataController->OnApplicationPause(paused); });
}

GameController::~GameController() {
    // The engine may be destroyed before this root, so its event is touched only while the engine
    // is still live.
    if (CurrentInstance<Engine>::IsLive(engine)) engine->onApplicationPause.Unsubscribe(pauseToken);
    // The registration goes after this body: the last root leaves when only this one is live.
    if (CurrentInstance<GameController>::LiveCount() == 1) Level::onPrepareForRestart = nullptr;
}

GameController* GameController::Current() {
    return CurrentInstance<GameController>::Get();
}

bool GameController::Loaded() {
    GameController* root = Current();
    return root && root->loaded;
}
void GameController::SetLoaded(bool value) {
    if (GameController* root = Current()) root->loaded = value;
}
bool GameController::BlockSave() {
    GameController* root = Current();
    return root && root->blockSave;
}
bool GameController::SceneChanging() {
    GameController* root = Current();
    return root && root->sceneChanging;
}
void GameController::SetSceneChanging(bool value) {
    if (GameController* root = Current()) root->sceneChanging = value;
}

void GameController::LoadSaveData(std::function<void()> done) {
    // Lowered first, so a repeated load makes Loaded() false until the new data is in.
    loaded = false;
    // The sign-in result is only logged: the data load follows either way. Both callbacks use this
    // root, so it has to outlive them.
    platformController->Init([this, done](bool signedIn) {
        GameLog::Print(GameLog::LOADING(), "Platform", "Done", signedIn);
        dataController->WaitLoadGameData([this, done] {
            GameLog::Print(GameLog::LOADING(), "Complete");
            // Set before `done` runs, so code started from there already sees Loaded() as true.
            loaded = true;
            if (done) done();
        });
    });
}

void GameController::OnDeleteMyData() {
    GameLog::Print(GameLog::UI(), "Button", "Delete");
    // Raised before anything is deleted, so a save that checks BlockSave() cannot put the old data
    // back.
    blockSave = true;
    if (SettingsStore* settings = SettingsStore::Current()) {
        settings->DeleteAll();
        settings->Save();
    }
    platformController->GetCloud().DeleteData();
    UserDataIO(DataController::FolderName(), "data").DeleteContents();
}

} // namespace korvel
