/*
 * Wires a set together at construction: the controllers receive raw pointers to services the set
 * itself owns, and a restart hook is installed on Level. The hook is static, so live sets share
 * it; it looks up the current GameStats when called and holds no set. Without a platform passed
 * in, a folder-backed one is made from the settings.
 */
#include "startup/DataOwners.h"

#include "board/Level.h"
#include "save/CloudSave.h"
#include "save/DataController.h"
#include "save/FolderGameServices.h"
#include "save/GameServicesCloudController.h"
#include "save/GameServicesController.h"
#include "save/IGameServicesPlatform.h"
#include "save/PlatformController.h"
#include "core/WalletController.h"
#include "daily/DailyController.h"
#include "platform/SettingsStore.h"
#include "records/GameStats.h"
#include "records/RecordController.h"

namespace korvel {

namespace {
std::unique_ptr<IGameServicesPlatform> DesktopGameServices() {
    SettingsStore* settings = SettingsStore::Current();
    std::string folder = settings ? settings->GetString(FolderGameServices::SETTING, "") : "";
    return std::make_unique<FolderGameServices>(folder);
}

// A restarted level becomes the level being played (the daily rules set theirs themselves).
void MakeRestartedLevelCurrent(Level& level) {
    GameStats* stats = GameStats::Instance();
    // The hook gets a plain reference, so the owning pointer to store is found by address among
    // the last levels. A level not listed there leaves currentLevel as it was.
    if (!stats || (stats->currentLevel && stats->currentLevel.get() == &level)) return;
    for (const auto& last : stats->lastLevelsByType)
        if (last && last.get() == &level) stats->currentLevel = last;
}
} // namespace

DataOwners::DataOwners(std::unique_ptr<IGameServicesPlatform> platform)
    : gameServices(platform ? std::move(platform) : DesktopGameServices()) {
    walletController = std::make_unique<WalletController>();
    gameStats = std::make_unique<GameStats>();
    recordController = std::make_unique<RecordController>();
    dailyController = std::make_unique<DailyController>();
    // The raw pointer stays valid through teardown: gameServices is declared first in the struct,
    // so it is destroyed after the controllers.
    gameServicesController = std::make_unique<GameServicesController>(gameServices.get());
    gameServicesCloudController = std::make_unique<GameServicesCloudController>(gameServices.get());
    platformController = std::make_unique<PlatformController>(
        gameServicesController.get(), CloudSave(gameServicesCloudController.get()), gameServices.get());
    dataController = std::make_unique<DataController>();
    Level::onPrepareForRestart = MakeRestartedLevelCurrent;
}

DataOwners::~DataOwners() {
    // The last set to go takes the level history's restart rule with it (the registration
    // goes after this body).
    if (CurrentInstance<DataOwners>::LiveCount() == 1) Level::onPrepareForRestart = nullptr;
}

DataOwners* DataOwners::Current() {
    return CurrentInstance<DataOwners>::Get();
}

} // namespace korvel
