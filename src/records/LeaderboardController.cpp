/*
 * Sends scores to whichever leaderboard services are installed and reports their answers. The
 * installed services and the common board's id are shared by the whole process through
 * function-local statics, so the static methods and the single instance see the same state. Calls
 * pass through Services, which supplies a null object before anything is installed.
 */
#include "records/LeaderboardController.h"

#include "core/GameNotifications.h"
#include "log/GameLog.h"

namespace korvel {

namespace {

// A function-local static is built on first use, so Install can run during start-up whatever the
// order of static initialisation.
std::unique_ptr<ILeaderboardServices>& Installed() {
    static std::unique_ptr<ILeaderboardServices> services;
    return services;
}

std::string& CommonId() {
    static std::string id;
    return id;
}

} // namespace

LeaderboardController* LeaderboardController::Instance() {
    static LeaderboardController instance;
    return &instance;
}

void LeaderboardController::Install(std::unique_ptr<ILeaderboardServices> services) {
    // The earlier services are destroyed here, so a reference obtained from Services must not be
    // kept across this call.
    Installed() = std::move(services);
}

void LeaderboardController::SetCommonLeaderboard(std::string id) {
    CommonId() = std::move(id);
}

const std::string& LeaderboardController::CommonLeaderboard() {
    return CommonId();
}

ILeaderboardServices& LeaderboardController::Services() {
    static NullLeaderboardServices none;
    return Installed() ? *Installed() : none;
}

void LeaderboardController::ShowLeaderboardUI() {
    ILeaderboardServices& services = Services();
    if (services.IsAvailable() && services.IsAuthenticated()) services.ShowLeaderboardUI();
}

void LeaderboardController::PostScoreToCommon(int64_t score) {
    // Without an id there is no board to post to; the score is logged as an error and dropped.
    if (CommonId().empty()) {
        GameLog::Error(GameLog::SERVICES(), "PostScore", score, "no LEADERBOARD_ID in the game information");
        return;
    }
    PostScore(score, CommonId());
}

void LeaderboardController::PostScore(int64_t score, const std::string& leaderboardId) {
    ILeaderboardServices& services = Services();
    // A score that arrives while signed out is dropped without a log line, and it is not queued
    // for later.
    if (!services.IsAvailable() || !services.IsAuthenticated()) return;
    // The answer can come after the services were replaced: it carries what it needs.
    services.ReportScore(score, leaderboardId, [score, leaderboardId](bool success) {
        GameLog::Print(GameLog::SERVICES(), "PostScore", score, "Value", score, "Lid", leaderboardId, "Result",
                       success);
        GameNotifications::RaisePostScore(leaderboardId, score);
    });
}

} // namespace korvel
