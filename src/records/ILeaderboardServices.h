#pragma once
// The leaderboards of the game-services platform as the records see them. The app installs
// the platform's (see LeaderboardController::Install); until then the null one answers:
// nothing available, nobody signed in, every report refused.

#include <cstdint>
#include <functional>
#include <string>

namespace korvel {

class ILeaderboardServices {
public:
    virtual ~ILeaderboardServices() = default;
    virtual bool IsAvailable() = 0;
    virtual bool IsAuthenticated() = 0;
    // The answer says whether the platform took the score; it may come later.
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
    virtual void ShowLeaderboardUI() = 0;
};

class NullLeaderboardServices final : public ILeaderboardServices {
public:
    bool IsAvailable() override { return false; }
    bool IsAuthenticated() override { return false; }
    void ReportScore(int64_t, const std::string&, std::function<void(bool)> done) override {
        if (done) done(false);
    }
    void ShowLeaderboardUI() override {}
};

} // namespace korvel
