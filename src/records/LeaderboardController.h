#pragma once
// Posts scores to the game-services platform's leaderboards and opens its leaderboard
// view. A score goes out only while the platform is there and the player signed in; its
// answer, whatever it is, is logged and announced on the event hub (analytics listens).

#include <cstdint>
#include <memory>
#include <string>

#include "records/ILeaderboardServices.h"

namespace korvel {

class LeaderboardController {
public:
    // Made on first use; lives for the run.
    static LeaderboardController* Instance();

    // The platform's leaderboards (null: the null object again) and the app's configured
    // board ("LEADERBOARD_ID" of the game information).
    static void Install(std::unique_ptr<ILeaderboardServices> services);
    static void SetCommonLeaderboard(std::string id);
    static const std::string& CommonLeaderboard();

    static void ShowLeaderboardUI();
    void PostScoreToCommon(int64_t score);
    void PostScore(int64_t score, const std::string& leaderboardId);

private:
    static ILeaderboardServices& Services();
};

} // namespace korvel
