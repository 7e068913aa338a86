#pragma once
// The browser build's games-platform bridge: the page's JavaScript (Module.korvelGames,
// web/page.js) answers each request with a promise. Answers that arrive between frames wait
// here until the next frame hands them over (DeliverAnswers, called by the page's loop
// before the frame runs), so the game sees them on its own thread, inside a frame, as it
// sees web answers.

#include "platform/GameServicesBridge.h"

namespace korvel {

class PageGameServices final : public GameServicesBridge {
public:
    bool IsAvailable() override;
    void SignIn(bool mayPrompt, SignInDone done) override;
    void ReadSlot(const std::string& name, SlotDone done) override;
    void WriteSlot(const std::string& name, const BridgeSlot& slot, Done done) override;
    void DeleteSlot(const std::string& name, Done done) override;
    void SubmitScore(const std::string& leaderboardId, int64_t score, Done done) override;
    bool ShowLeaderboard(const std::string& leaderboardId) override;

    // Runs the callbacks of the answers that arrived since the last call; whether there were any.
    static bool DeliverAnswers();
    // Requests sent and not yet answered or delivered.
    static size_t Pending();
};

} // namespace korvel
