#pragma once
// The desktop's game services: the saved-game slot is a file in a sync folder (the setting
// "cloud_dir"), with its metadata (played time, description) in "<slot>.meta.json" beside it.
// Signed in when the folder is reachable. A sync tool's conflict copy ("data_cloud (2)" with
// its own metadata) is a second version of the slot; opening picks the version with the
// longest played time, and the next commit writes over the main slot. The folder must be one
// the player owns and nobody else may write to; any other leaves the mirror off (logged).
// A leaderboard is a file "<id>.leaderboard.json" beside the slot: the scores posted to it,
// best (highest) first, so a posted score can be read back.

#include <string>

#include "save/IGameServicesPlatform.h"

namespace korvel {

class FolderGameServices : public IGameServicesPlatform {
public:
    static constexpr const char* SETTING = "cloud_dir";
    static constexpr const char* META_SUFFIX = ".meta.json";
    static constexpr size_t MAX_META_BYTES = 64 * 1024;
    static constexpr const char* LEADERBOARD_SUFFIX = ".leaderboard.json";
    static constexpr size_t LEADERBOARD_KEEP = 100;

    explicit FolderGameServices(std::string folder) : folder(std::move(folder)) {}

    bool IsAvailable() override;
    bool IsAuthenticated() override { return signedIn && IsAvailable(); }
    std::string UserName() override { return signedIn ? "Player" : ""; }
    void Authenticate(SignInInteractivity mode, SignInCallback callback) override;
    void OpenWithLongestPlaytime(const std::string& filename, OpenCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      const std::string& bytes, CommitCallback callback) override;
    void Delete(const SavedGameMetadata& game) override;
    // Refused (false) when not signed in or for an identifier that is no plain name.
    void ReportScore(int64_t score, const std::string& leaderboardId, ScoreCallback callback) override;
    // There is no view on the desktop: it answers whether one could be shown (signed in).
    bool ShowLeaderboardUI() override { return IsAuthenticated(); }
    std::vector<int64_t> LoadScores(const std::string& leaderboardId) override;

    const std::string& Folder() const { return folder; }

private:
    SavedGameMetadata ReadMetadata(const std::string& filename, const std::string& version) const;
    // Only plain names inside the folder: a slot name never walks out of it.
    static bool IsPlainName(const std::string& name);

    std::string folder;
    bool signedIn = false;
};

} // namespace korvel
