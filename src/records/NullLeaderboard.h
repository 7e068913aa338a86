#pragma once
// No leaderboard: scores go nowhere and there is no view to open.

#include "records/ILeaderboard.h"

namespace korvel {

class NullLeaderboard final : public ILeaderboard {
public:
    void PostScoreToCommon(int64_t) override {}
    void PostScore(int64_t, const std::string&) override {}
    void ShowLeaderboardUI() override {}
};

} // namespace korvel
