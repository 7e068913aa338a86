/*
 * Saves and loads the player's progress and checks what ends up on disk and in the cloud slot. A
 * save gathers the wallet, records and other sections into one JSON document, which goes to the
 * local file as Base64, with the previous one as a backup, and to the slot as plain text. A load
 * weighs the two copies by their count of games and keeps the one with more. Saving is refused
 * until a load has finished, so tests prepare the file and the slot first, then load, then save.
 * Building a new GameRoot over the same folder plays the next start.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "board/Level.h"
#include "core/Base64.h"
#include "save/DataController.h"
#include "save/FakeGameServices.h"
#include "startup/GameController.h"
#include "support/GameRoot.h"
#include "core/GameNotifications.h"
#include "save/TestDataFolder.h"
#include "core/UserDataIO.h"
#include "core/Wallet.h"
#include "core/WalletController.h"
#include "daily/DailyController.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "records/RecordController.h"
#include "support/TempFolder.h"

using namespace korvel;
using Json = nlohmann::ordered_json;

namespace {

// Compared byte for byte, so the order of the members matters, wallet counters are strings, and
// the umlaut stays as it is instead of becoming an escape. The clock stands at Thursday, 24
// December 2026, which puts the end of the week at Monday the 28th.
const char* KNOWN_DOCUMENT =
    R"({"data":{"wallet":{"fix_data_0":"1","stats.game.total":"2"},"game":{},"daily":{"list":[],"index":0},)"
    R"("records":[{"cupsWon":0,"daysStreak":0,"daysStreakX":0,"daysStreakY":0,"daysStreakZ":0,"bestTime":0,)"
    R"("bestMoves":0,"gamesStarted":1,"gamesWon":0,"classic":1,"snake":0,"spiral":0,"gamesStartedThisWeek":1,)"
    R"("gamesWonThisWeek":0,"winStreak":0,"bestWinStreak":0,"times":[],"endOfWeek":"2026-12-28T00:00:00",)"
    R"("difficulty":0,"mode":0,"fixTime":false,"fixScore":false}]},)"
    R"("metadata":{"productName":"Korvel Zähler","date":639337176000000000}})";
// Made with an independent encoder from the text above.
const char* KNOWN_FILE = "eyJkYXRhIjp7IndhbGxldCI6eyJmaXhfZGF0YV8wIjoiMSIsInN0YXRzLmdhbWUudG90YWwiOiIyIn0sImd"
                         "hbWUiOnt9LCJkYWlseSI6eyJs"
                         "aXN0IjpbXSwiaW5kZXgiOjB9LCJyZWNvcmRzIjpbeyJjdXBzV29uIjowLCJkYXlzU3RyZWFrIjowLCJkYXl"
                         "zU3RyZWFrWCI6MCwiZGF5c1N0"
                         "cmVha1kiOjAsImRheXNTdHJlYWtaIjowLCJiZXN0VGltZSI6MCwiYmVzdE1vdmVzIjowLCJnYW1lc1N0YXJ"
                         "0ZWQiOjEsImdhbWVzV29uIjow"
                         "LCJjbGFzc2ljIjoxLCJzbmFrZSI6MCwic3BpcmFsIjowLCJnYW1lc1N0YXJ0ZWRUaGlzV2VlayI6MSwiZ2F"
                         "tZXNXb25UaGlzV2VlayI6MCwi"
                         "d2luU3RyZWFrIjowLCJiZXN0V2luU3RyZWFrIjowLCJ0aW1lcyI6W10sImVuZE9mV2VlayI6IjIwMjYtMTI"
                         "tMjhUMDA6MDA6MDAiLCJkaWZm"
                         "aWN1bHR5IjowLCJtb2RlIjowLCJmaXhUaW1lIjpmYWxzZSwiZml4U2NvcmUiOmZhbHNlfV19LCJtZXRhZGF"
                         "0YSI6eyJwcm9kdWN0TmFtZSI6"
                         "IktvcnZlbCBaw6RobGVyIiwiZGF0ZSI6NjM5MzM3MTc2MDAwMDAwMDAwfX0=";

// Builds a document that counts as valid progress, reset marker included. The extra wallet text is
// spliced in right after the total and therefore has to begin with a comma, as in ,"from":"1".
std::string Document(int total, const std::string& extraWallet = "", const std::string& records = "[]") {
    return R"({"data":{"wallet":{"fix_data_0":"1","stats.game.total":")" + std::to_string(total) + "\"" +
           extraWallet + R"(},"records":)" + records + R"(},"metadata":{}})";
}

// The fake belongs to the root, so the cloud pointer is good only until a test replaces the root;
// those tests keep a pointer of their own. The data folder is declared before the root and so
// outlives it.
class DataControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the root is built, so nothing in it sees the real date.
        Clock::Set(DateTime(2026, 12, 24, 15, 0, 0));
        auto fake = std::make_unique<FakeGameServices>();
        cloud = fake.get();
        cloud->authenticated = true;
        root = std::make_unique<GameRoot>(std::move(fake));
    }
    void TearDown() override {
        // The root goes first, so whatever it does while closing still runs on the fixed clock.
        root.reset();
        Clock::Reset();
    }

    DataController& data() { return *root->dataController; }
    // A new object on every call, so each read goes to the disk and not to anything remembered.
    UserDataIO file() { return UserDataIO("GameData", "data"); }
    // A missing file and an empty one look the same here.
    std::string RawFile() { return FileSystem::ReadText(file().FilePath()).value_or(""); }
    void WriteRaw(const std::string& raw) { ASSERT_TRUE(FileSystem::WriteText(file().FilePath(), raw)); }
    // Expects the whole load, cloud included, to finish within the call. It therefore has to run
    // while the fake is not holding its answers back.
    void Load() {
        bool done = false;
        root->LoadSaveData([&] { done = true; });
        ASSERT_TRUE(done);
        ASSERT_TRUE(GameController::Loaded());
    }
    // The -1 stands for a counter that is not there, which sets it apart from a stored 0.
    int Total() { return Wallet::GetCount("stats.game.total", -1); }

    TestDataFolder folder;
    FakeGameServices* cloud = nullptr;
    std::unique_ptr<GameRoot> root;
};

TEST_F(DataControllerTest, ExactBytesOfASmallKnownState) {
    Load();
    data().productName = "Korvel Zähler";
    // The document carries the time of saving, so it has to be pinned for the bytes to repeat.
    data().utcTicks = [] { return int64_t(639337176000000000); };
    Wallet::Set("stats.game.total", 2);
    Level level("0,0,0|0,0,0|0,0,0");
    level.mode = Mode::Game;
    level.difficulty = Difficulty::Easy;
    // Starting one game is what gives the record its 1 in gamesStarted and gamesStartedThisWeek.
    root->recordController->TryGetOrAddRecord(level).WriteNewGame(level);

    data().SaveData();
    EXPECT_EQ(RawFile(), KNOWN_FILE);
    EXPECT_EQ(file().ReadContents(), KNOWN_DOCUMENT);
    EXPECT_EQ(cloud->slot, KNOWN_DOCUMENT); // the slot holds the plain text
}

TEST_F(DataControllerTest, ReadingTheFileForms) {
    // This document has 88 bytes, so its Base64 is 120 characters ending in "==". With "ab" added
    // it has 90, which also gives 120 characters but no padding. One stray character makes 121
    // either way, and the reader must drop it.
    const std::string doc = Document(3);
    struct Case {
        const char* name;
        std::string raw;
        std::string expected;
    };
    const Case cases[] = {
        {"Base64", Base64::Encode(doc), doc},
        {"one stray trailing character", Base64::Encode(doc) + "x", doc},
        {"stray character after padding", Base64::Encode(doc + "ab") + "Q", doc + "ab"},
        {"plain JSON", doc, doc},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRaw(c.raw);
        EXPECT_EQ(file().ReadContents(), c.expected);
    }
    FileSystem::Delete(file().FilePath());
    EXPECT_EQ(file().ReadContents(), "");
}

TEST_F(DataControllerTest, FreshStartSavesTheResetMarkerAndTheNextStartKeepsIt) {
    Load();
    Wallet::Set("stats.game.total", 5);
    data().SaveData();
    EXPECT_EQ(Json::parse(file().ReadContents())["data"]["wallet"]["fix_data_0"], "1");

    // The files stay and everything in memory is new, so the 5 below can only come from disk.
    root = std::make_unique<GameRoot>(std::make_unique<FakeGameServices>());
    Load();
    EXPECT_EQ(Total(), 5);
}

TEST_F(DataControllerTest, DocumentWithoutResetMarkerLoadsAsEmptyProgress) {
    file().WriteContents(R"({"data":{"wallet":{"stats.game.total":"7"},"records":[{"mode":0}]}})");
    Load();
    // Without the marker neither the stored 7 nor the record is taken over. The next save writes
    // the marker, so this happens only once.
    EXPECT_EQ(Total(), -1);
    EXPECT_TRUE(root->recordController->GetRecords().empty());
    data().SaveData();
    EXPECT_EQ(Json::parse(file().ReadContents())["data"]["wallet"]["fix_data_0"], "1");
}

TEST_F(DataControllerTest, LocalOrCloud) {
    struct Case {
        const char* name;
        int local, cloud;
        int loaded;
        bool localRewritten, uploaded;
    };
    // The "from" entry marks which copy is which, since in a tie the totals alone could not tell
    // them apart.
    const Case cases[] = {
        {"cloud ahead", 10, 11, 11, true, false},
        {"tie keeps the device's", 11, 11, 11, false, true},
        {"device ahead", 12, 11, 12, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fake = std::make_unique<FakeGameServices>();
        FakeGameServices* slot = fake.get();
        slot->authenticated = true;
        slot->slot = Document(c.cloud, R"(,"from":"1")");
        root = std::make_unique<GameRoot>(std::move(fake));
        std::string localText = Document(c.local, R"(,"from":"0")");
        file().WriteContents(localText);
        // Raw bytes are compared later, so even a rewrite with equal content in another form would
        // be noticed.
        std::string before = RawFile();
        Load();
        EXPECT_EQ(Total(), c.loaded);
        EXPECT_EQ(RawFile() != before, c.localRewritten);
        if (c.localRewritten) {
            EXPECT_EQ(file().ReadContents(), slot->slot);
        }
        EXPECT_EQ(slot->commits, c.uploaded ? 1 : 0);
        if (c.uploaded) {
            // The upload is the local text exactly as it was, not a document built again from the
            // loaded state.
            EXPECT_EQ(slot->slot, localText);
        }
    }
}

TEST_F(DataControllerTest, CloudUsedWhenLocalIsMissingOrBroken) {
    // Three ways to have no usable local save: no file, text that is not JSON, and JSON that is a
    // list instead of an object.
    for (const std::string& local : {std::string(), std::string("not a save at all"), std::string("[1,2]")}) {
        SCOPED_TRACE(local);
        auto fake = std::make_unique<FakeGameServices>();
        fake->authenticated = true;
        fake->slot = Document(4);
        root = std::make_unique<GameRoot>(std::move(fake));
        // Clears what the previous case left, or its set-aside file could pass for this one's.
        FileSystem::Delete(file().FilePath());
        FileSystem::Delete(file().KeptPath());
        if (!local.empty()) WriteRaw(local);
        Load();
        EXPECT_EQ(Total(), 4);
        // The cloud copy is also written to the device, so the next start has it without the
        // cloud.
        EXPECT_EQ(file().ReadContents(), Document(4));
        if (!local.empty()) {
            EXPECT_EQ(FileSystem::ReadText(file().KeptPath()), local); // kept, not lost
        }
    }
}

TEST_F(DataControllerTest, DocumentsThatCannotBeComparedAreNeitherDiscardedNorOverwritten) {
    struct Case {
        const char* name;
        std::string local, cloud;
        int total;           // loaded games
        bool cloudUntouched; // no upload over the cloud copy
        bool localKept;      // the local bytes survive (in place or kept aside)
    };
    // Where -1 is expected, the local copy was used although it has no counter: its record shows
    // three games, and the cloud's 0 was not taken in its place.
    const Case cases[] = {
        {"cloud wallet is a list", Document(6), R"({"data":{"wallet":[1],"records":[]}})", 6, true, true},
        {"cloud lacks data", Document(6), R"({"metadata":{}})", 6, true, true},
        {"local wallet is a string", R"({"data":{"wallet":"9","records":[{"mode":0,"gamesStarted":3}]}})",
         Document(2), 2, true, true},
        {"local data is a number", R"({"data":5})", Document(2), 2, true, true},
        {"local lacks its wallet, cloud has no games",
         R"({"data":{"records":[{"mode":0,"gamesStarted":3}]}})", Document(0), -1, true, true},
        // A games count that is no whole number tells nothing: the fresh device must not
        // overwrite the cloud copy for it.
        {"cloud count is a fraction", Document(0),
         R"({"data":{"wallet":{"fix_data_0":"1","stats.game.total":10.5},"records":[]}})", 0, true, true},
        {"local count is a fraction", R"({"data":{"wallet":{"fix_data_0":"1","stats.game.total":"2.5"}}})",
         Document(2), 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fake = std::make_unique<FakeGameServices>();
        FakeGameServices* slot = fake.get();
        slot->authenticated = true;
        slot->slot = c.cloud;
        root = std::make_unique<GameRoot>(std::move(fake));
        FileSystem::Delete(file().KeptPath());
        file().WriteContents(c.local);
        FileSystem::Delete(file().BackupPath()); // each case starts from its local file alone
        Load();
        EXPECT_EQ(Total(), c.total);
        if (c.cloudUntouched) {
            EXPECT_EQ(slot->commits, 0);
        }
        std::string nowLocal = file().ReadContents();
        auto kept = FileSystem::ReadText(file().KeptPath());
        // The local text may still be in its place or set aside. The set-aside file holds the raw
        // bytes, so it is decoded before comparing.
        EXPECT_TRUE(nowLocal == c.local || (kept && UserDataIO::DecodeContents(*kept) == c.local));
    }
}

TEST_F(DataControllerTest, BrokenWalletSectionCostsOnlyItself) {
    // A readable wallet without the marker empties the records as well; a wallet that is no object
    // must not, so the three games survive.
    file().WriteContents(R"({"data":{"wallet":[1],"records":[{"mode":0,"difficulty":1,"gamesStarted":3}]}})");
    Load();
    ASSERT_EQ(root->recordController->GetRecords().size(), 1u);
    EXPECT_EQ(root->recordController->GetRecords()[0]->GamesStarted, 3);
}

TEST_F(DataControllerTest, SaveIsRefusedUntilLoadedDuringASwitchAndAfterDeleteMyData) {
    int saves = 0;
    // Counts the saves that really start. A refused save must not announce itself either, so the
    // count stays at 0 until the first allowed one.
    auto token = GameNotifications::onSave.Subscribe([&] { ++saves; });
    data().SaveData();
    EXPECT_FALSE(FileSystem::Exists(file().FilePath()));
    Load();
    // During a scene change a save is refused even though the data is loaded.
    GameController::SetSceneChanging(true);
    data().SaveData();
    EXPECT_FALSE(FileSystem::Exists(file().FilePath()));
    EXPECT_EQ(saves, 0);
    GameController::SetSceneChanging(false);
    data().SaveData();
    EXPECT_TRUE(FileSystem::Exists(file().FilePath()));
    EXPECT_EQ(saves, 1);

    root->OnDeleteMyData();
    EXPECT_FALSE(FileSystem::Exists(file().FilePath()));
    EXPECT_FALSE(FileSystem::Exists(file().BackupPath()));
    EXPECT_EQ(cloud->deletes, 1);
    // After the deletion neither a pause nor a direct save may bring the file back. The count of 1
    // below shows that they did not even start.
    data().OnApplicationPause(true);
    data().SaveData();
    EXPECT_FALSE(FileSystem::Exists(file().FilePath()));
    EXPECT_EQ(saves, 1);
    // The handler refers to a local variable, so it has to be removed before the test returns.
    GameNotifications::onSave.Unsubscribe(token);
}

TEST_F(DataControllerTest, OnSaveRunsBeforeTheDocumentIsBuilt) {
    Load();
    // The handler changes the wallet while the save is starting. If the document were built first,
    // this entry would be missing from it.
    auto token = GameNotifications::onSave.Subscribe([] { Wallet::Set("seen.on.save", 1); });
    data().SaveData();
    GameNotifications::onSave.Unsubscribe(token);
    EXPECT_EQ(Json::parse(file().ReadContents())["data"]["wallet"]["seen.on.save"], "1");
}

TEST_F(DataControllerTest, BackupIsUsedWhenTheMainFileIsUnreadable) {
    Load();
    Wallet::Set("stats.game.total", 1);
    data().SaveData();
    Wallet::Set("stats.game.total", 2);
    data().SaveData();
    // The second save left the first one behind as the backup, so it is one save older than the
    // main file.
    EXPECT_EQ(Json::parse(UserDataIO::ReadPath(file().BackupPath()))["data"]["wallet"]["stats.game.total"],
              "1");
    WriteRaw("{\"data\":{\"wal"); // torn by a foreign tool
    // The broken main file does not parse, so the backup answers. The price is the latest save: 1
    // comes back, not 2.
    EXPECT_EQ(Json::parse(file().ReadContents())["data"]["wallet"]["stats.game.total"], "1");

    root = std::make_unique<GameRoot>(std::make_unique<FakeGameServices>());
    Load();
    EXPECT_EQ(Total(), 1);
}

TEST_F(DataControllerTest, ALaterSaveNeverReplacesStoredProgressWithLess) {
    file().WriteContents(Document(8));
    Load();
    EXPECT_EQ(Total(), 8);
    root->walletController->ForceSet("stats.game.total", 3); // progress lost in memory somehow
    // 3 is less than the 8 already stored, so the save reaches neither the file nor the slot. The
    // 9 set later is more and goes through.
    data().SaveData();
    EXPECT_EQ(Json::parse(file().ReadContents())["data"]["wallet"]["stats.game.total"], "8");
    EXPECT_EQ(cloud->commits, 1); // only the start-up upload of the local copy
    root->walletController->ForceSet("stats.game.total", 9);
    data().SaveData();
    EXPECT_EQ(Json::parse(file().ReadContents())["data"]["wallet"]["stats.game.total"], "9");
}

TEST_F(DataControllerTest, NoCloudMeansLocalOnlyAndImmediateAnswers) {
    auto fake = std::make_unique<FakeGameServices>();
    fake->available = false;
    // Far more games than the local 3, so the copy would win if it were ever read.
    fake->slot = Document(50);
    FakeGameServices* slot = fake.get();
    root = std::make_unique<GameRoot>(std::move(fake));
    file().WriteContents(Document(3));
    Load();
    EXPECT_EQ(Total(), 3);
    EXPECT_EQ(slot->signIns, 0);
    EXPECT_EQ(slot->opens, 0);
}

} // namespace

namespace {

TEST_F(DataControllerTest, TwoQuickSavesBothReachTheFileOnlyTheFirstTheSlot) {
    Load();
    // Switched on only after loading, which needs its answers at once.
    cloud->deferred = true;
    Wallet::Set("stats.game.total", 1);
    data().SaveData();
    Wallet::Set("stats.game.total", 2);
    data().SaveData(); // the first cloud write is still open
    EXPECT_EQ(Json::parse(file().ReadContents())["data"]["wallet"]["stats.game.total"], "2");
    // The first delivery answers the open, the second the commit. The second save was never queued
    // for the slot, so it keeps the 1 while the file already has the 2.
    cloud->Deliver();
    cloud->Deliver();
    EXPECT_EQ(Json::parse(cloud->slot)["data"]["wallet"]["stats.game.total"], "1");
    EXPECT_EQ(cloud->commits, 1);
}

} // namespace

namespace {

TEST(UserDataIOTest, OlderStorageInTheSettingsIsDroppedUnread) {
    TestDataFolder folder;
    SettingsStore settings(folder.File("settings.json"));
    settings.SetString("userData", "{\"data\":{}}");
    settings.SetInt("sound", 1);
    SettingsStore::SetCurrent(&settings);
    // Building the object is enough to remove the old entry and create the folder. The unrelated
    // "sound" entry must stay.
    UserDataIO io("", "");
    SettingsStore::SetCurrent(nullptr);
    EXPECT_FALSE(settings.HasKey("userData"));
    EXPECT_TRUE(settings.HasKey("sound"));
    EXPECT_EQ(io.FilePath(), folder.File("GameData/data"));
    EXPECT_TRUE(FileSystem::IsFolder(folder.File("GameData")));
}

} // namespace

namespace {

TEST_F(DataControllerTest, CountersWrittenAsWholeFloatsLoadAndDoNotBlockSaving) {
    // Another writer may render whole numbers as 12.0; the comparison reads 12, so loading
    // must read 12 too, or every later save would look like less progress and be refused.
    file().WriteContents(R"({"data":{"wallet":{"fix_data_0":1.0,"stats.game.total":12.0,"half":1.5}}})");
    Load();
    EXPECT_EQ(Total(), 12);
    // 1.5 is not a whole number and so no counter: it is skipped, while 12.0 is read as 12 and the
    // marker 1.0 still counts as set.
    EXPECT_FALSE(root->walletController->Contains("half"));
    Wallet::Add("stats.game.total", 1);
    data().SaveData();
    // 12 + 1 = 13, more than the 12 on disk, so the save is accepted.
    EXPECT_EQ(Json::parse(file().ReadContents())["data"]["wallet"]["stats.game.total"], "13");
}

} // namespace

namespace {

TEST_F(DataControllerTest, UnreadableLocalFileIsNeverUploadedOverTheSlot) {
    // The slot could not be read this time (a timeout), so the device's file is used; when
    // that file holds no document, the slot's progress must not be replaced by it.
    cloud->slot = Document(9);
    cloud->readAnswer = SavedGameRequestStatus::TimeoutError;
    WriteRaw("not a save at all");
    Load();
    // Neither copy gave a document, and nothing may be sent: the slot's nine games were merely out
    // of reach.
    EXPECT_EQ(cloud->commits, 0);
    EXPECT_EQ(cloud->slot, Document(9));
}

} // namespace

namespace {

TEST(DataControllerDateTest, SaveDateIsTicksOfTheUtcCalendar) {
    // 100 ns units since 0001-01-01 UTC: the calendar second of the system's UTC time, so two
    // saves a second apart differ by 10000000.
    // The system clock itself, not time(): that one may read a coarser clock that is still in
    // the last second when the system clock has just entered the next.
    auto now = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    // The time is read before and after, since the clock may pass into the next second between the
    // calls.
    std::time_t before = now();
    int64_t ticks = DataController::SystemUtcTicks();
    std::time_t after = now();
    std::tm utc = *std::gmtime(&before);
    // std::tm counts years from 1900 and months from 0, hence the two corrections.
    DateTime expected(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    DateTime saved = DateTime::FromTicks(ticks);
    EXPECT_GE(saved, expected);
    // When both readings fall in the same second, the two bounds meet and the saved date must
    // equal that second exactly, with no fraction left in the ticks.
    EXPECT_LE(saved, expected.AddSeconds(after - before));
}

} // namespace

namespace {

TEST_F(DataControllerTest, AGamesCountTheLoadCannotReadDoesNotBlockSaving) {
    // 2.5 is no counter, so loading skips it; the guard against saving less progress must
    // measure what was loaded, or every save of this run would be refused.
    file().WriteContents(R"({"data":{"wallet":{"fix_data_0":"1","stats.game.total":2.5}}})");
    Load();
    EXPECT_EQ(Total(), -1);
    // Adding to a counter that is not there starts from nothing, so it becomes 1. Measured against
    // the 2.5 on disk that would be less, and the save would be refused.
    Wallet::Add("stats.game.total", 1);
    data().SaveData();
    EXPECT_EQ(Json::parse(file().ReadContents())["data"]["wallet"]["stats.game.total"], "1");
}

} // namespace

namespace {

TEST_F(DataControllerTest, MainFileWithoutProgressFallsBackToTheBackup) {
    // Parses, but its "data" holds nothing to load: the backup's progress is used instead of
    // being replaced by the next save.
    for (const char* main : {R"({"data":5})", R"({"metadata":{}})"}) {
        SCOPED_TRACE(main);
        root = std::make_unique<GameRoot>(std::make_unique<FakeGameServices>());
        file().WriteContents(main);
        // Written after the main file, because writing that one may itself touch the backup. It is
        // Base64, the same form as the main file.
        ASSERT_TRUE(FileSystem::WriteText(file().BackupPath(), Base64::Encode(Document(5))));
        Load();
        EXPECT_EQ(Total(), 5);
    }
}

} // namespace
