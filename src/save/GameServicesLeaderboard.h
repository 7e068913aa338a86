#pragma once
// The game-services platform's leaderboards handed to the records' leaderboard controller.
// The root installs it beside the platform it wraps, which must outlive it:
//   LeaderboardController::Install(std::make_unique<GameServicesLeaderboard>(platform));

#include "records/ILeaderboardServices.h"

namespace korvel {

class IGameServicesPlatform;

class GameServicesLeaderboard final : public ILeaderboardServices {
public:
    explicit GameServicesLeaderboard(IGameServicesPlatform* platform) : platform(platform) {}

    bool IsAvailable() override;
    bool IsAuthenticated() override;
    void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
    void ShowLeaderboardUI() override;

private:
    IGameServicesPlatform* platform;
};

} // namespace korvel
