#pragma once
// The player's data owners and the game services they sign in to, made in the order
// start-up gives: counters store, level history, records, daily progress, the game
// services and their cloud slot, the platform, the save. Each registers itself as the
// current instance its facade and lookups forward to, and leaves when this goes. The app
// root owns one set; tools and tests without an app make their own.

#include <memory>

#include "platform/CurrentInstance.h"

namespace korvel {

class DailyController;
class DataController;
class GameServicesCloudController;
class GameServicesController;
class GameStats;
class IGameServicesPlatform;
class PlatformController;
class RecordController;
class WalletController;

struct DataOwners {
    // With no platform given, the desktop game services answer from the folder named by
    // the setting "cloud_dir" (not signed in without it).
    explicit DataOwners(std::unique_ptr<IGameServicesPlatform> platform = nullptr);
    ~DataOwners();
    DataOwners(const DataOwners&) = delete;
    DataOwners& operator=(const DataOwners&) = delete;

    // The newest live set of this run (or of this test); null when there is none.
    static DataOwners* Current();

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
    CurrentInstance<DataOwners> registration{this};
};

} // namespace korvel
