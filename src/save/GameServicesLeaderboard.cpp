/*
 * Forwards leaderboard calls to the wrapped platform and stands in for a null one: it then reads
 * as unavailable and signed out, and a reported score is answered false at once.
 */
#include "save/GameServicesLeaderboard.h"

#include "save/IGameServicesPlatform.h"

namespace korvel {

bool GameServicesLeaderboard::IsAvailable() {
    return platform && platform->IsAvailable();
}

bool GameServicesLeaderboard::IsAuthenticated() {
    return platform && platform->IsAuthenticated();
}

void GameServicesLeaderboard::ReportScore(int64_t score, const std::string& leaderboardId,
                                          std::function<void(bool)> done) {
    if (!platform) {
        if (done) done(false);
        return;
    }
    // Wrapped because the platform may call its callback unchecked, while done may be empty.
    platform->ReportScore(score, leaderboardId, [done = std::move(done)](bool success) {
        if (done) done(success);
    });
}

void GameServicesLeaderboard::ShowLeaderboardUI() {
    if (platform) platform->ShowLeaderboardUI();
}

} // namespace korvel
