#pragma once
// Builds the save document from the data owners, writes it to the local file and the cloud
// slot, and at start-up chooses between the local and the cloud copy and hands the chosen
// document's sections back to the owners.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/CurrentInstance.h"

namespace korvel {

class DataController {
public:
    using Json = nlohmann::ordered_json;

    static DataController* Instance();

    static std::string FolderName();
    // The product name written into every document's metadata.
    std::string productName = "Korvel";
    // Now as UTC ticks (100 ns since 0001-01-01T00:00:00 UTC); replaceable for tests.
    std::function<int64_t()> utcTicks = SystemUtcTicks;
    static int64_t SystemUtcTicks();

    // The start-up load; `done` runs once the chosen data is in the owners. A load that
    // fails (a throw, or a save file that exists but cannot be read) still reports done,
    // and marks the load failed.
    void WaitLoadGameData(std::function<void()> done);
    bool LoadDone() const { return loadDone; }
    // The stored progress could not be read at start-up: every save of this run is refused,
    // so that what the player had is never replaced by what this run could load.
    bool LoadFailed() const { return loadFailed; }
    void MarkLoadFailed(const std::string& why);
    // Delete my data: the local save file and every copy kept beside it.
    void DeleteLocalData();

    // The guarded save other code calls: refused before start-up completes, during a screen
    // switch, after delete-my-data and after a failed start-up load.
    void SaveData();
    // The application root's answer to "may the app save now" (start-up done, no screen
    // switch, no delete-my-data); unset, every guarded save is refused.
    std::function<bool()> saveAllowed;
    // Builds, writes and uploads without the guard. Returns whether the file was written.
    bool SaveGame();
    void UploadDataToCloud(const std::string& text);
    // The document as a save would write it now.
    Json BuildDocument() const;

    void ProcessLocal(std::function<void()> callback);
    void ProcessCloud(const std::string& cloudString, std::function<void()> callback);
    // Loads a document into the owners (none: nothing); also the one-time data reset.
    void InitGameData(const std::optional<Json>& document);
    static std::optional<Json> GetDataFromJSON(const std::string& text, const std::string& dataType);
    std::string GetLocalString() const;

    // The engine's pause notification: a paused app saves.
    void OnApplicationPause(bool paused);

    // "stats.game.total" of a document, when it has the "data" and "wallet" objects the
    // local-or-cloud comparison needs and the count, if there, is a whole number.
    static std::optional<int> ComparableTotal(const Json& document);

private:
    bool loadDone = false;
    bool loadFailed = false;
    // The games count of the stored progress (0 for none): a save carrying fewer would
    // replace stored progress with less, which a broken load must never cause.
    int storedTotal = 0;
    CurrentInstance<DataController> registration{this};
};

} // namespace korvel
