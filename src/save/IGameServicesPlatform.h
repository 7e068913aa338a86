#pragma once
// The phone store's game-services platform as the game sees it: sign-in, the player's name
// and saved games. The desktop answers from a sync folder (FolderGameServices); tests use a
// scriptable fake. Answers arrive through the callbacks, on the main thread, now or later.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

enum class SignInStatus { Success, Canceled, NotAuthenticated, NetworkError, InternalError };
enum class SignInInteractivity { CanPromptOnce, CanPromptAlways, NoPrompt };
enum class SavedGameRequestStatus {
    Success,
    AuthenticationError,
    BadInputError,
    TimeoutError,
    InternalError
};

const char* SignInStatusName(SignInStatus status);
const char* SavedGameRequestStatusName(SavedGameRequestStatus status);

struct SavedGameMetadata {
    std::string filename;
    double totalTimePlayedSeconds = 0;
    std::string description;
    // Which stored version this handle stands for (the platform's own bookkeeping).
    std::string version;
};

struct SavedGameMetadataUpdate {
    double totalTimePlayedSeconds = 0;
    std::string description;
};

class IGameServicesPlatform {
public:
    using SignInCallback = std::function<void(SignInStatus)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, std::optional<SavedGameMetadata>)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, std::string bytes)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, std::optional<SavedGameMetadata>)>;

    virtual ~IGameServicesPlatform() = default;

    // The store's services are present on this device.
    virtual bool IsAvailable() = 0;
    virtual bool IsAuthenticated() = 0;
    virtual std::string UserName() = 0;
    virtual void Authenticate(SignInInteractivity mode, SignInCallback callback) = 0;
    // Opens a saved game, reading from cache or network; conflicting versions are resolved
    // by keeping the one with the longest played time.
    virtual void OpenWithLongestPlaytime(const std::string& filename, OpenCallback callback) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                              const std::string& bytes, CommitCallback callback) = 0;
    virtual void Delete(const SavedGameMetadata& game) = 0;

    // Leaderboards: report a score (the answer says whether the platform took it), open
    // the platform's own leaderboard view, and read a board's scores back, best first
    // (for the desktop stand-in's own checks). A platform without them answers false.
    using ScoreCallback = std::function<void(bool success)>;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, ScoreCallback callback) {
        callback(false);
    }
    virtual bool ShowLeaderboardUI() { return false; }
    virtual std::vector<int64_t> LoadScores(const std::string& leaderboardId) { return {}; }

    // The store's in-app review flow; absent on the desktop, where the game's own rating
    // dialog serves instead.
    virtual bool IsReviewAvailable() { return false; }
    virtual void LaunchReview(int delayMs, std::function<void()> done) { done(); }
};

} // namespace korvel
