/*
 * Keeps saved-game slots and leaderboards as files in one folder, with JSON metadata beside a
 * slot's bytes. Authenticate decides whether the folder may be used, and the requests after it are
 * refused until that has succeeded. OpenWithLongestPlaytime picks a version of the slot,
 * ReadBinaryData reads that version, and CommitUpdate writes back under the main filename. Every
 * callback runs before its method returns, so callers must be ready for the answer inside the
 * call.
 */
#include "save/FolderGameServices.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/SaveText.h"
#include "platform/FileSystem.h"
#include "log/GameLog.h"

namespace korvel {

// Names are joined to the folder path, so one must stay a single entry in it: "slot..1" passes,
// while "..", "a/b" and an empty name fail.
bool FolderGameServices::IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

bool FolderGameServices::IsAvailable() {
    return !folder.empty() && FileSystem::IsOwnFolder(folder);
}

void FolderGameServices::Authenticate(SignInInteractivity, SignInCallback callback) {
    // Decided afresh on each call, so a later call can also sign out. An empty folder setting
    // fails without a log line; only a folder that is set but refused is reported.
    signedIn = IsAvailable();
    // A setting naming "/", someone else's folder or one anybody may write to: the mirror
    // stays off rather than spreading the player's save there.
    if (std::string why; !signedIn && !folder.empty() && !FileSystem::IsOwnFolder(folder, &why))
        GameLog::Error(GameLog::CLOUD(), "Cloud folder refused, the cloud mirror is off:", folder, "-", why);
    callback(signedIn ? SignInStatus::Success : SignInStatus::NotAuthenticated);
}

// Filename stays the main slot's name while version names the file actually described. Missing or
// unreadable metadata still gives a usable result, with the played time and description left at
// their defaults.
SavedGameMetadata FolderGameServices::ReadMetadata(const std::string& filename,
                                                   const std::string& version) const {
    SavedGameMetadata meta;
    meta.filename = filename;
    meta.version = version;
    auto text = FileSystem::ReadText(FileSystem::Join(folder, version + META_SUFFIX), MAX_META_BYTES);
    if (!text) return meta;
    // With exceptions turned off, broken JSON comes back as a discarded value, tested below.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        GameLog::Error(GameLog::CLOUD(), "Slot metadata unreadable", version);
        return meta;
    }
    // The type is checked first because converting a value of the wrong type would throw; such a
    // field keeps its default.
    if (auto it = json.find("playedTime"); it != json.end() && it->is_number())
        meta.totalTimePlayedSeconds = *it;
    if (auto it = json.find("description"); it != json.end() && it->is_string()) meta.description = *it;
    return meta;
}

void FolderGameServices::OpenWithLongestPlaytime(const std::string& filename, OpenCallback callback) {
    if (!IsAuthenticated()) {
        callback(SavedGameRequestStatus::AuthenticationError, std::nullopt);
        return;
    }
    if (!IsPlainName(filename)) {
        callback(SavedGameRequestStatus::BadInputError, std::nullopt);
        return;
    }
    // The main slot, and every conflict copy that carries its own metadata.
    SavedGameMetadata best = ReadMetadata(filename, filename);
    const std::string suffix = META_SUFFIX;
    for (const auto& entry : FileSystem::List(folder)) {
        // The length test comes first, as the subtraction after it would wrap around on a name
        // shorter than the suffix. It also drops an entry that is nothing but the suffix.
        if (entry.size() <= suffix.size() ||
            entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::string version = entry.substr(0, entry.size() - suffix.size());
        // The main slot is already in best; other versions count only if their name starts with
        // the slot's, as "save (2)" does for "save".
        if (version == filename || version.rfind(filename, 0) != 0) continue;
        // Metadata whose data file is absent must not win, or the read that follows would find no
        // bytes.
        if (!FileSystem::Exists(FileSystem::Join(folder, version))) continue;
        SavedGameMetadata other = ReadMetadata(filename, version);
        // Strictly greater, so a tie keeps the main slot: with 100 in the main slot and copies at
        // 100 and 140, the 140 copy wins.
        if (other.totalTimePlayedSeconds > best.totalTimePlayedSeconds) best = other;
    }
    callback(SavedGameRequestStatus::Success, best);
}

void FolderGameServices::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
    if (!IsAuthenticated()) {
        callback(SavedGameRequestStatus::AuthenticationError, {});
        return;
    }
    // The version is checked and read, not the filename, so a conflict copy chosen at opening is
    // the one loaded.
    if (!IsPlainName(game.version)) {
        callback(SavedGameRequestStatus::BadInputError, {});
        return;
    }
    std::string path = FileSystem::Join(folder, game.version);
    if (!FileSystem::Exists(path)) {
        callback(SavedGameRequestStatus::Success, {}); // a slot never written holds no bytes
        return;
    }
    auto bytes = FileSystem::ReadText(path, SaveText::MAX_BYTES);
    // A file that exists but cannot be read is an error, kept apart from the empty success of a
    // slot never written.
    if (!bytes) {
        callback(SavedGameRequestStatus::InternalError, {});
        return;
    }
    callback(SavedGameRequestStatus::Success, *bytes);
}

void FolderGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                      const std::string& bytes, CommitCallback callback) {
    if (!IsAuthenticated()) {
        callback(SavedGameRequestStatus::AuthenticationError, std::nullopt);
        return;
    }
    if (!IsPlainName(game.filename)) {
        callback(SavedGameRequestStatus::BadInputError, std::nullopt);
        return;
    }
    // Bytes first, then the metadata: a torn pair leaves the older played time, which only
    // makes this version lose a later conflict, never lose its content.
    nlohmann::json meta = {{"playedTime", update.totalTimePlayedSeconds},
                           {"description", update.description}};
    // Always written to the main slot, even when a conflict copy was opened. The copies stay, so
    // the main slot wins the next opening only if its new played time is at least theirs. If the
    // bytes fail, the metadata is not touched.
    if (!FileSystem::WriteAtomic(FileSystem::Join(folder, game.filename), bytes) ||
        !FileSystem::WriteAtomic(FileSystem::Join(folder, game.filename + META_SUFFIX), meta.dump())) {
        callback(SavedGameRequestStatus::InternalError, std::nullopt);
        return;
    }
    callback(SavedGameRequestStatus::Success, ReadMetadata(game.filename, game.filename));
}

void FolderGameServices::Delete(const SavedGameMetadata& game) {
    // The name check matters here: an empty filename is a prefix of every entry, and the loop
    // would empty the folder.
    if (!IsAuthenticated() || !IsPlainName(game.filename)) return;
    // Every version of the slot goes: the main one, each conflict copy a sync tool made, their
    // metadata, and a write a crash left unfinished.
    for (const auto& entry : FileSystem::List(folder))
        if (entry.rfind(game.filename, 0) == 0 || entry.rfind("." + game.filename, 0) == 0)
            if (!FileSystem::Delete(FileSystem::Join(folder, entry)))
                GameLog::Error(GameLog::CLOUD(), "Delete", "Could not delete", entry);
}

std::vector<int64_t> FolderGameServices::LoadScores(const std::string& leaderboardId) {
    std::vector<int64_t> scores;
    if (!IsPlainName(leaderboardId)) return scores;
    auto text = FileSystem::ReadText(FileSystem::Join(folder, leaderboardId + LEADERBOARD_SUFFIX));
    if (!text) return scores;
    auto document = nlohmann::json::parse(*text, nullptr, false);
    // The object test must come first, since looking up a key in an array or a number throws. A
    // missing "scores" reads as null and so fails the array test.
    if (!document.is_object() || !document["scores"].is_array()) {
        GameLog::Error(GameLog::CLOUD(), "Leaderboard", leaderboardId, "unreadable; read as empty");
        return scores;
    }
    // Entries that are not whole numbers are dropped: [50, "x", 40.5, 30] loads as 50 and 30.
    for (const auto& entry : document["scores"])
        if (entry.is_number_integer()) scores.push_back(entry.get<int64_t>());
    return scores;
}

void FolderGameServices::ReportScore(int64_t score, const std::string& leaderboardId, ScoreCallback callback) {
    if (!IsAuthenticated() || !IsPlainName(leaderboardId)) {
        callback(false);
        return;
    }
    std::vector<int64_t> scores = LoadScores(leaderboardId);
    scores.push_back(score);
    std::stable_sort(scores.begin(), scores.end(), std::greater<>());
    // Cut after the sort, so the lowest scores go. A new score that falls off the end is still
    // reported as a success if the file is written.
    if (scores.size() > LEADERBOARD_KEEP) scores.resize(LEADERBOARD_KEEP);
    nlohmann::json document = {{"id", leaderboardId}, {"scores", scores}};
    callback(FileSystem::WriteAtomic(FileSystem::Join(folder, leaderboardId + LEADERBOARD_SUFFIX), document.dump()));
}

} // namespace korvel
