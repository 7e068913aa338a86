#pragma once
// Posting scores to the game services' leaderboard and opening its view.

#include <cstdint>
#include <string>

namespace korvel {

class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;

    // Posts to the app's configured leaderboard; nothing happens when not signed in.
    virtual void PostScoreToCommon(int64_t score) = 0;
    virtual void PostScore(int64_t score, const std::string& leaderboardId) = 0;
    virtual void ShowLeaderboardUI() = 0;
};

} // namespace korvel
