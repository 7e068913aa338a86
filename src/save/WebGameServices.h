#pragma once
// The game services of a browser build, over the page's games-platform bridge: sign-in, the
// saved-game slot and the leaderboards, answered the way the desktop's folder answers them
// (a slot never written opens with no played time and reads as no bytes). Over a bridge
// that has no platform behind it every call fails at once, and nothing is signed in.

#include <memory>
#include <optional>
#include <string>

#include "platform/GameServicesBridge.h"
#include "save/IGameServicesPlatform.h"

namespace korvel {

class WebGameServices final : public IGameServicesPlatform {
public:
    explicit WebGameServices(std::unique_ptr<GameServicesBridge> bridge);
    ~WebGameServices() override;

    bool IsAvailable() override { return bridge->IsAvailable(); }
    bool IsAuthenticated() override { return state->signedIn; }
    std::string UserName() override { return state->signedIn ? state->player : ""; }
    void Authenticate(SignInInteractivity mode, SignInCallback callback) override;
    void OpenWithLongestPlaytime(const std::string& filename, OpenCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      const std::string& bytes, CommitCallback callback) override;
    void Delete(const SavedGameMetadata& game) override;
    // Refused (false) when not signed in.
    void ReportScore(int64_t score, const std::string& leaderboardId, ScoreCallback callback) override;
    bool ShowLeaderboardUI() override;

    // How a bridge's answer reads to the game.
    static SignInStatus SignInStatusOf(BridgeStatus status);
    static SavedGameRequestStatus RequestStatusOf(BridgeStatus status);

private:
    // Shared with the bridge's pending callbacks, which may answer after this object went.
    struct State {
        bool signedIn = false;
        std::string player;
        // The slot as the last open read it, so that reading its bytes asks the bridge no
        // second time.
        std::optional<std::pair<std::string, std::string>> opened; // name, bytes
    };

    std::unique_ptr<GameServicesBridge> bridge;
    std::shared_ptr<State> state = std::make_shared<State>();
};

} // namespace korvel
