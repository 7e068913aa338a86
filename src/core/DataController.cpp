/*
 * Loads the saved progress at start-up, chooses between the device's copy and the cloud's, and
 * writes to both on a save. WaitLoadGameData leads to ProcessLocal or ProcessCloud, which hand a
 * document to InitGameData to spread over its owners; SaveData leads to SaveGame, which gathers it
 * again with BuildDocument. Two fields link loading with saving: loadFailed turns SaveData off,
 * and storedTotal is the total below which SaveGame refuses to write. The load belongs before the
 * first save, since both are set there.
 */
#include "core/DataController.h"

#include <chrono>

#include "core/CloudSave.h"
#include "core/DataOwners.h"
#include "core/GameController.h"
#include "core/GameNotifications.h"
#include "core/PlatformController.h"
#include "core/PlatformUtils.h"
#include "core/SaveText.h"
#include "core/UserDataIO.h"
#include "core/Wallet.h"
#include "core/WalletController.h"
#include "daily/DailyController.h"
#include "platform/FileSystem.h"
#include "records/GameStats.h"
#include "records/RecordController.h"
#include "telemetry/GameLog.h"

namespace korvel {

namespace {
// This counter is the measure of progress: it ranks the device's copy against the cloud's and
// guards the file against a save with less.
constexpr const char* TOTAL = "stats.game.total";

constexpr const char* RESET_MARKER = "fix_data_0";

// AsksForReset loads an empty object in place of the data, Malformed loads the data as it is, and
// both end with the marker set to 1.
enum class Marker { Passed, AsksForReset, Malformed };

// The reset marker of a "data" object: documents written since the reset carry 1. Only a
// missing marker or a well-formed 0 asks for the reset; a value that cannot be read as a
// counter is damage, and damage must never wipe the progress beside it.
Marker ReadMarker(const DataController::Json& data) {
    auto wallet = data.find("wallet");
    if (wallet == data.end() || !wallet->is_object()) return Marker::Passed; // only a wallet can ask
    auto it = wallet->find(RESET_MARKER);
    if (it == wallet->end()) return Marker::AsksForReset;
    int value = 0;
    if (!WalletController::TryParseCounter(*it, value)) return Marker::Malformed;
    return value == 0 ? Marker::AsksForReset : Marker::Passed;
}

// How much of a refused text goes to the log: enough to recognise it, never megabytes.
constexpr size_t LOGGED_TEXT = 2000;

// A text of 5000 bytes becomes its first 2000 bytes followed by "… (5000 bytes)"; one of exactly
// 2000 is logged whole.
std::string LoggedText(const std::string& text) {
    if (text.size() <= LOGGED_TEXT) return text;
    return text.substr(0, LOGGED_TEXT) + "… (" + std::to_string(text.size()) + " bytes)";
}

UserDataIO LocalFile() {
    return UserDataIO(DataController::FolderName(), "data");
}
} // namespace

DataController* DataController::Instance() {
    DataOwners* root = DataOwners::Current();
    return root ? root->dataController.get() : nullptr;
}

std::string DataController::FolderName() {
    return PlatformUtils::IsEditor() ? "GameDataKorvel" : "GameData";
}

int64_t DataController::SystemUtcTicks() {
    using namespace std::chrono;
    // A tick is 100 nanoseconds, counted from the start of year 1, and this constant is the start
    // of 1970 on that scale. One second later is 1000000000 / 100 = 10000000 ticks more:
    // 621355968010000000.
    constexpr int64_t UNIX_EPOCH_TICKS = 621355968000000000;
    auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return UNIX_EPOCH_TICKS + sinceEpoch / 100;
}

// None says that the document cannot be compared, which is not the same as a total of 0.
// ProcessCloud relies on that difference when it picks a copy.
std::optional<int> DataController::ComparableTotal(const Json& document) {
    if (!document.is_object()) return std::nullopt;
    auto data = document.find("data");
    if (data == document.end() || !data->is_object()) return std::nullopt;
    auto wallet = data->find("wallet");
    if (wallet == data->end() || !wallet->is_object()) return std::nullopt;
    return WalletController::ReadCounter(*wallet, TOTAL, 0);
}

DataController::Json DataController::BuildDocument() const {
    Json data = Json::object();
    data["wallet"] = Wallet::GetData();
    GameStats* stats = GameStats::Instance();
    data["game"] = stats ? stats->GetData() : Json();
    DailyController* daily = DailyController::Instance();
    data["daily"] = daily ? daily->GetData() : Json();
    RecordController* records = RecordController::Instance();
    data["records"] = records ? records->GetData() : Json();
    Json document = Json::object();
    document["data"] = std::move(data);
    document["metadata"] = {{"productName", productName}, {"date", utcTicks()}};
    return document;
}

void DataController::SaveData() {
    if (!GameController::Loaded() || GameController::SceneChanging() || GameController::BlockSave()) return;
    if (loadFailed) {
        GameLog::Error(GameLog::DATA(), "Save Game Data", "Refused", "the stored progress could not be read");
        return;
    }
    // Raised before SaveGame reads the owners, so what a listener changes in response can still
    // get into the document.
    GameNotifications::RaiseSave();
    SaveGame();
}

bool DataController::SaveGame() {
    GameLog::Print(GameLog::DATA(), "Save Game Data");
    Json document = BuildDocument();
    std::string text;
    try {
        // A dump that throws ends the save here, before the file or the cloud is touched.
        text = document.dump();
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::DATA(), "Save Game Data", "Error", e.what());
        return false;
    }
    if (text.empty()) return false;
    // A document without a comparable total counts as 0 and is refused as soon as storedTotal is
    // above 0.
    int total = ComparableTotal(document).value_or(0);
    // With 40 stored, saving 39 is refused; 40 goes through, as other data may have changed
    // without a new game.
    if (total < storedTotal) {
        GameLog::Error(GameLog::DATA(), "Save Game Data", "Refused", "stored games", storedTotal, "saving",
                       total);
        return false;
    }
    if (!LocalFile().WriteContents(text)) return false;
    // Updated after the write has succeeded: when it fails, storedTotal keeps its old value and
    // the cloud gets nothing.
    storedTotal = total;
    UploadDataToCloud(text);
    return true;
}

void DataController::UploadDataToCloud(const std::string& text) {
    if (PlatformController* platform = PlatformController::Instance()) platform->GetCloud().WriteData(text);
}

std::optional<DataController::Json> DataController::GetDataFromJSON(const std::string& text,
                                                                    const std::string& dataType) {
    if (text.empty()) return std::nullopt;
    std::string error;
    auto document = SaveText::ParseObject(text, &error);
    if (!document) {
        GameLog::Error(GameLog::DATA(), "GetDataFromJSON", "Error", dataType, LoggedText(text));
        GameLog::Error(GameLog::DATA(), error);
    }
    return document;
}

std::string DataController::GetLocalString() const {
    return LocalFile().ReadContents();
}

// Without a document or a "data" object the owners and storedTotal are left as they are. A load
// with a comparable total sets storedTotal to the larger of its old value and the loaded one, so
// 40 stays 40 when 30 is read; a reset does not change it.
void DataController::InitGameData(const std::optional<Json>& document) {
    if (!document || !document->is_object()) return;
    auto it = document->find("data");
    if (it == document->end()) return;
    if (!it->is_object()) {
        GameLog::Error(GameLog::DATA(), "InitGameData", "\"data\" is not an object; nothing loaded");
        return;
    }
    static const Json EMPTY = Json::object();
    Marker marker = ReadMarker(*it);
    bool reset = marker == Marker::AsksForReset;
    if (reset) GameLog::Print(GameLog::DATA(), "InitGameData", "Reset");
    if (marker == Marker::Malformed)
        GameLog::Error(GameLog::DATA(), "InitGameData",
                       "\"fix_data_0\" is malformed; progress kept, marker set to 1");
    const Json& data = reset ? EMPTY : *it; // the whole saved progress is dropped
    // Each owner reads its own section; one broken section must not cost the others.
    auto load = [](const char* owner, auto&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            GameLog::Error(GameLog::DATA(), "InitGameData", owner, e.what());
        }
    };
    if (DailyController* daily = DailyController::Instance()) load("daily", [&] { daily->LoadData(data); });
    if (RecordController* records = RecordController::Instance())
        load("records", [&] { records->LoadData(data); });
    if (GameStats* stats = GameStats::Instance()) load("game", [&] { stats->LoadData(data); });
    load("wallet", [&] { Wallet::SetData(&data); });
    // Written after the wallet is loaded, so that the loaded data cannot replace it. Once a
    // document with this marker is saved, the next load passes and the reset does not come again.
    if (marker != Marker::Passed) Wallet::Set(RESET_MARKER, 1);
    // What the store holds now: a count the load could not read is no stored progress.
    if (!reset && ComparableTotal(*document)) storedTotal = std::max(storedTotal, Wallet::GetCount(TOTAL, 0));
}

void DataController::ProcessLocal(std::function<void()> callback) {
    UserDataIO::Contents contents = LocalFile().ReadDocument();
    const std::string& local = contents.text;
    const auto& document = contents.document;
    InitGameData(document);
    // The cloud follows the device, but only with a document: text that does not parse would
    // replace the slot's progress with nothing.
    if (document)
        UploadDataToCloud(local);
    else if (!local.empty())
        GameLog::Error(GameLog::DATA(), "GameData", "Local is not a document; not uploaded");
    GameLog::Print(GameLog::DATA(), "GameData", "Done", "Local");
    callback();
}

void DataController::ProcessCloud(const std::string& cloudString, std::function<void()> callback) {
    auto cloud = GetDataFromJSON(cloudString, "cloud");
    if (!cloud) {
        // An empty callback goes in, so that the caller's own runs once and after the log line
        // here.
        ProcessLocal([] {});
        GameLog::Print(GameLog::DATA(), "GameData", "Done", "Cloud", "Use Local", "->", "Cloud is null");
        callback();
        return;
    }
    UserDataIO file = LocalFile();
    UserDataIO::Contents contents = file.ReadDocument();
    const std::string& localText = contents.text;
    const auto& local = contents.document;
    auto useCloud = [&](const char* why) {
        // Set aside before the write, which puts the cloud's text in the file's place.
        file.KeepAside(why);
        file.WriteContents(cloudString);
        InitGameData(cloud);
    };
    if (!local) {
        useCloud("Local is null");
        GameLog::Print(GameLog::DATA(), "GameData", "Done", "Cloud", "Use Cloud", "->", "Local is null");
        callback();
        return;
    }
    auto localTotal = ComparableTotal(*local);
    auto cloudTotal = ComparableTotal(*cloud);
    if (localTotal && cloudTotal) {
        // Strictly less: with 12 games here and 30 in the cloud the cloud's copy wins; at 30 each
        // the device's copy stays and is uploaded.
        if (*localTotal < *cloudTotal) {
            file.WriteContents(cloudString); // the local document is kept as the backup
            InitGameData(cloud);
            GameLog::Print(GameLog::DATA(), "GameData", "Done", "Cloud", "Use Cloud");
        } else {
            InitGameData(local);
            UploadDataToCloud(localText);
            GameLog::Print(GameLog::DATA(), "GameData", "Done", "Cloud", "Use Local");
        }
    } else if (cloudTotal && *cloudTotal == 0 && local->contains("data") && (*local)["data"].is_object()) {
        // A cloud copy without a single game is no reason to replace what the device holds.
        GameLog::Error(GameLog::DATA(), "GameData", "Local document lacks \"wallet\"");
        // The local total is none here although "data" is an object, so its sections are still
        // offered to their owners. The cloud slot is not written in this branch.
        InitGameData(local);
        GameLog::Print(GameLog::DATA(), "GameData", "Done", "Cloud", "Use Local");
    } else if (cloudTotal) {
        // The local document cannot be compared; it is kept aside, not thrown away.
        GameLog::Error(GameLog::DATA(), "GameData", "Local document lacks \"data\" or \"wallet\"");
        useCloud("Local cannot be compared");
        GameLog::Print(GameLog::DATA(), "GameData", "Done", "Cloud", "Use Cloud");
    } else {
        // The cloud copy cannot be compared: keep the device's and leave the slot as it is
        // until the next save.
        GameLog::Error(GameLog::DATA(), "GameData", "Cloud document lacks \"data\" or \"wallet\"");
        InitGameData(local);
        GameLog::Print(GameLog::DATA(), "GameData", "Done", "Cloud", "Use Local");
    }
    callback();
}

void DataController::MarkLoadFailed(const std::string& why) {
    GameLog::Error(GameLog::DATA(), "Load Game Data", "Failed", why, "->", "saving is off for this run");
    // The flag makes SaveData refuse; WaitLoadGameData does not clear it when it runs again.
    loadFailed = true;
}

void DataController::DeleteLocalData() {
    // The cloud slot and storedTotal are left as they are.
    LocalFile().DeleteContents();
}

void DataController::WaitLoadGameData(std::function<void()> done) {
    GameLog::Print(GameLog::DATA(), "Load Game Data...");
    loadDone = false;
    auto finish = [this, done] {
        // Keeps done to one call per load: the catch in guarded calls finish too, and the work may
        // have called it before it threw.
        if (loadDone) return;
        loadDone = true;
        if (done) done();
    };
    // A file that is there but cannot be read holds bytes no one has seen; a later save
    // must not replace them.
    const std::string path = LocalFile().FilePath();
    // An absent file is no failure. One that exists has to be readable as text, and a folder in
    // its place counts as failed.
    if (FileSystem::Exists(path) && (FileSystem::IsFolder(path) || !FileSystem::ReadText(path)))
        MarkLoadFailed("the save file cannot be read: " + path);
    // However the load fails, it ends: start-up waits for it.
    auto guarded = [this, finish](const char* stage, const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& e) {
            MarkLoadFailed(std::string(stage) + ": " + e.what());
            finish();
        }
    };
    PlatformController* platform = PlatformController::Instance();
    if (!platform) {
        guarded("local", [&] { ProcessLocal(finish); });
        return;
    }
    guarded("cloud", [&] {
        // The callback holds its own copies of finish and guarded, as it may run after this method
        // has returned. The outer try no longer covers it then, which is why the work inside is
        // guarded again.
        platform->GetCloud().ReadData([this, finish, guarded](std::optional<std::string> cloud) {
            guarded(cloud && !cloud->empty() ? "cloud" : "local", [&] {
                if (!cloud || cloud->empty())
                    ProcessLocal(finish);
                else
                    ProcessCloud(*cloud, finish);
            });
        });
    });
}

void DataController::OnApplicationPause(bool paused) {
    GameLog::Print(GameLog::DATA(), "OnApplicationPause", paused);
    // Coming back saves nothing; going away saves through SaveData, so its conditions hold here
    // too.
    if (paused) SaveData();
}

} // namespace korvel
