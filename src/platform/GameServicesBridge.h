#pragma once
// The web games platform as the game reaches it: a small bridge for sign-in, one cloud slot
// per name and leaderboards. On a browser build the page's JavaScript answers (it keeps the
// slot in the browser's storage); every other build has no such platform, and its bridge
// answers every call with an error at once. Answers come through the callbacks, on the
// main thread, now or in a later frame; each callback is called exactly once.
//
// The game reads it through save/WebGameServices, which the app installs only where the
// bridge says it is available.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace korvel {

enum class BridgeStatus {
    Ok,
    NotAvailable, // no games platform on this build or page
    NotSignedIn,
    Cancelled,    // the player closed the sign-in
    NetworkError,
    NotFound,     // no slot of that name yet
    Failed,       // anything else; the error text says what
};

const char* BridgeStatusName(BridgeStatus status);

struct BridgeAnswer {
    BridgeStatus status = BridgeStatus::Failed;
    std::string error; // empty when ok
    bool Ok() const { return status == BridgeStatus::Ok; }
};

// What a slot holds besides its bytes.
struct BridgeSlot {
    std::string bytes;
    double playedSeconds = 0;
    std::string description;
};

class GameServicesBridge {
public:
    using Done = std::function<void(const BridgeAnswer&)>;
    using SignInDone = std::function<void(const BridgeAnswer&, const std::string& playerName)>;
    using SlotDone = std::function<void(const BridgeAnswer&, const BridgeSlot& slot)>;

    virtual ~GameServicesBridge() = default;

    // A games platform answers on this build and page.
    virtual bool IsAvailable() = 0;
    // With mayPrompt false only a silent sign-in is tried.
    virtual void SignIn(bool mayPrompt, SignInDone done) = 0;
    virtual void ReadSlot(const std::string& name, SlotDone done) = 0;
    virtual void WriteSlot(const std::string& name, const BridgeSlot& slot, Done done) = 0;
    virtual void DeleteSlot(const std::string& name, Done done) = 0;
    virtual void SubmitScore(const std::string& leaderboardId, int64_t score, Done done) = 0;
    // Opens the platform's own leaderboard view (an empty id: all of them); false when there
    // is none to open.
    virtual bool ShowLeaderboard(const std::string& leaderboardId) = 0;

    // The bridge of this build: the page's on a browser build (its back end defines this),
    // a NoGameServicesBridge everywhere else.
    static std::unique_ptr<GameServicesBridge> ForThisBuild();
};

// The bridge of a build without a web games platform: nothing available, and every call
// answered at once with NotAvailable.
class NoGameServicesBridge final : public GameServicesBridge {
public:
    static constexpr const char* ERROR = "no web games platform on this build";

    bool IsAvailable() override { return false; }
    void SignIn(bool, SignInDone done) override;
    void ReadSlot(const std::string&, SlotDone done) override;
    void WriteSlot(const std::string&, const BridgeSlot&, Done done) override;
    void DeleteSlot(const std::string&, Done done) override;
    void SubmitScore(const std::string&, int64_t, Done done) override;
    bool ShowLeaderboard(const std::string&) override { return false; }

private:
    static BridgeAnswer Refusal() { return {BridgeStatus::NotAvailable, ERROR}; }
};

} // namespace korvel
