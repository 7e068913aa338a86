// Hostile save files and cloud slots through the real start-up load: every one starts the
// game, keeps each section it can read, never loses the previous good file and logs what it
// refused.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/Base64.h"
#include "save/DataController.h"
#include "save/FakeGameServices.h"
#include "save/FolderGameServices.h"
#include "startup/GameController.h"
#include "support/GameRoot.h"
#include "core/SaveText.h"
#include "save/TestDataFolder.h"
#include "core/UserDataIO.h"
#include "core/Wallet.h"
#include "daily/DailyController.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "records/RecordController.h"
#include "support/TempFolder.h"
#include "themes/CapturedLog.h"

using namespace korvel;
using Json = nlohmann::ordered_json;

namespace {

// The previous good save (7 games) and a newer one (9 games) the hostile files are made from.
Json Document(int total, int started, int dayWins) {
    // The wallet's total goes in as text, the win and game counts as numbers. The marker
    // "fix_data_0" is "1" because a zero or absent one would make the load reset the progress.
    return Json::parse(R"({"data":{"wallet":{"fix_data_0":"1","stats.game.total":")" + std::to_string(total) +
                       R"(","tutorial.game.classic":"1"},"game":{},)"
                       R"("daily":{"list":[{"y":2025,"md":[{"m":3,"ht":false,"dd":[{"d":4,"l":17,"w":)" +
                       std::to_string(dayWins) +
                       R"(}]}]}],"index":18},)"
                       R"("records":[{"mode":0,"difficulty":1,"gamesStarted":)" +
                       std::to_string(started) +
                       R"(,"times":["12.5","30"],"endOfWeek":"2026-12-28T00:00:00"}]},)"
                       R"("metadata":{"productName":"Korvel","date":1}})");
}
// The two documents differ in total (7 and 9), games started (3 and 5) and day wins (1 and 2), so
// a snapshot shows which one each section came from. The tutorial count and the daily index are
// the same in both.
const Json GOOD = Document(7, 3, 1);
const Json NEWER = Document(9, 5, 2);

std::string Repeat(const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// NEWER with one change, as text.
std::string Newer(const std::function<void(Json&)>& change) {
    // Changes a copy, so NEWER stays intact for the next case and for Expected().
    Json doc = NEWER;
    change(doc);
    return doc.dump();
}

// What the owners hold after a load, section by section.
struct Loaded {
    int total, tutorial;     // wallet
    int dayWins, dailyIndex; // daily
    int started;             // records
};

// Asks the live owners and not the file, so it shows what the load really handed out. Wallet
// counters that are absent, a day that is not found and a record that is missing all read as -1.
Loaded Snapshot(GameRoot& root) {
    Loaded s{Wallet::GetCount("stats.game.total", -1), Wallet::GetCount("tutorial.game.classic", -1), -1,
             root.dailyController->dailyLevelId, -1};
    if (DailyDay* day = root.dailyController->GetDataByDay(2025, 3, 4)) s.dayWins = day->Wins();
    for (const auto& record : root.recordController->GetRecords())
        if (record->mode == Mode::Game && record->difficulty == Difficulty::Basic)
            s.started = record->GamesStarted;
    return s;
}

// Bit flags, joined with |. For example DAILY | RECORDS is 6, which leaves only the wallet bit
// unset.
enum Section { WALLET = 1, DAILY = 2, RECORDS = 4, ALL = 7 };

// Each readable section holds the document's values; each other one is empty.
Loaded Expected(const Json& doc, int readable) {
    // The values of a start without any save: -1 for what is absent, but 0 for the daily index,
    // which is a plain field with no "missing" answer.
    Loaded fresh{-1, -1, -1, 0, -1};
    const Json& data = doc["data"];
    if (readable & WALLET) {
        // Wallet counts are stored as JSON strings, hence the text conversion here and the direct
        // number reads below.
        fresh.total = std::stoi(data["wallet"]["stats.game.total"].get<std::string>());
        fresh.tutorial = 1;
    }
    if (readable & DAILY) {
        fresh.dayWins = data["daily"]["list"][0]["md"][0]["dd"][0]["w"];
        fresh.dailyIndex = 18;
    }
    if (readable & RECORDS) fresh.started = data["records"][0]["gamesStarted"];
    return fresh;
}

// EXPECT_EQ needs this comparison. It must cover each field of Loaded, or a section that loads
// wrongly would pass unnoticed.
bool operator==(const Loaded& a, const Loaded& b) {
    return a.total == b.total && a.tutorial == b.tutorial && a.dayWins == b.dayWins &&
           a.dailyIndex == b.dailyIndex && a.started == b.started;
}
// GoogleTest finds this by argument-dependent lookup and prints the fields on a mismatch instead
// of raw bytes.
void PrintTo(const Loaded& s, std::ostream* os) {
    *os << "{total " << s.total << ", tutorial " << s.tutorial << ", dayWins " << s.dayWins << ", index "
        << s.dailyIndex << ", started " << s.started << "}";
}

class HostileSaveTest : public ::testing::Test {
protected:
    // Fixes the time four days before the "endOfWeek" in the documents, so the results do not
    // depend on the day the tests run.
    void SetUp() override { Clock::Set(DateTime(2026, 12, 24, 15, 0, 0)); }
    void TearDown() override { Clock::Reset(); }

    // Builds the whole game and loads it as at start-up. The load must finish inside
    // LoadSaveData(), since `done` is checked right after it and nothing here calls Deliver(), so
    // a cloud passed in must not have deferred set. The checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    static std::unique_ptr<GameRoot> Start(std::unique_ptr<FakeGameServices> cloud = nullptr) {
        if (!cloud) cloud = std::make_unique<FakeGameServices>();
        auto root = std::make_unique<GameRoot>(std::move(cloud));
        bool done = false;
        root->LoadSaveData([&] { done = true; });
        EXPECT_TRUE(done);
        EXPECT_TRUE(GameController::Loaded());
        return root;
    }
    static UserDataIO File() { return UserDataIO("GameData", "data"); }
    // A file that gives no text reads as "", so tests that care whether a file is there ask
    // Exists() instead.
    static std::string Raw(const std::string& path) { return FileSystem::ReadText(path).value_or(""); }
};

// Each case puts a good save and its backup in place, overwrites the main file with hostile bytes
// and starts the game. It then checks what was loaded, that starting left both files alone, where
// the refused or old bytes go on the next save, and that a second start gives the same state.
TEST_F(HostileSaveTest, EveryHostileFileStartsKeepsWhatIsReadableAndLosesNoGoodFile) {
    // FALLS_BACK means the backup, GOOD, is loaded in place of the main file. LOADS_ITSELF means
    // the main file is used, less the sections it cannot give.
    enum Outcome { FALLS_BACK, LOADS_ITSELF };
    struct Case {
        const char* name;
        std::string raw; // the main file's bytes
        Outcome outcome;
        int readable;       // sections of the loaded document that survive
        const char* logged; // part of the error that names the refusal
    };
    const std::string newer = NEWER.dump();
    const std::string encoded = Base64::Encode(newer);
    // Counters in a document that encodes to a file of 10 MB, or is 10 MB itself.
    auto bigWallet = [](size_t size) {
        // Adds entries such as ,"junk.7":"7" until they alone reach the size. The total of 9
        // differs from the backup's 7, so a file that slipped past the size limit would show in
        // the snapshot.
        std::string counters;
        for (int i = 0; counters.size() < size; ++i)
            counters += ",\"junk." + std::to_string(i) + "\":\"" + std::to_string(i) + "\"";
        return R"({"data":{"wallet":{"fix_data_0":"1","stats.game.total":"9")" + counters + "}}}";
    };
    // Gets text into the document that a Json value cannot carry through dump(): 1e400 does not
    // fit a double, and dump() throws on invalid UTF-8. `put` stores a placeholder string, which
    // is swapped after the dump together with its two quotes, so "junk":"@N@" becomes
    // "junk":1e400. The placeholder must occur in the text, or replace() throws.
    auto replaced = [&](const std::string& placeholder, const std::string& raw,
                        const std::function<void(Json&)>& put) {
        std::string text = Newer(put);
        text.replace(text.find("\"" + placeholder + "\""), placeholder.size() + 2, raw);
        return text;
    };
    const std::string digits5000 = "9" + std::string(4999, '9');
    // Some sizes matter. Base64 turns 3 bytes into 4, so 7.5 MB of JSON makes the 10 MB file: the
    // decoded text is under the 8 MB limit and the file itself is not. The first 9 characters of
    // NEWER are {"data":{ and the brackets after them are also bad syntax, yet the depth is what
    // must be logged. The NUL case gives its length explicitly because a plain literal would end
    // at the first NUL.
    const Case cases[] = {
        {"truncated Base64", encoded.substr(0, encoded.size() / 2 + 1), FALLS_BACK, ALL, "unreadable"},
        {"not Base64, not JSON", "@@ this is no save file ##", FALLS_BACK, ALL, "unreadable"},
        {"Base64 of text that is no JSON", Base64::Encode("hello, world"), FALLS_BACK, ALL, "unreadable"},
        {"Base64 of a JSON list", Base64::Encode("[1,2,3]"), FALLS_BACK, ALL, "not a JSON object"},
        {"\"data\" is a list", R"({"data":[1,2],"metadata":{}})", FALLS_BACK, ALL, "using its backup"},
        {"\"wallet\" is a list", Newer([](Json& d) {
             // A braced list that is not made of name-value pairs becomes a JSON array, so this is
             // [1,2].
             d["data"]["wallet"] = {1, 2};
         }),
         LOADS_ITSELF, DAILY | RECORDS, "\"wallet\" is not an object"},
        {"\"daily\" is text", Newer([](Json& d) { d["data"]["daily"] = "x"; }), LOADS_ITSELF,
         WALLET | RECORDS, "\"daily\" is not an object"},
        {"\"records\" is an object", Newer([](Json& d) { d["data"]["records"] = Json::object(); }),
         LOADS_ITSELF, WALLET | DAILY, "\"records\" is not a list"},
        {"\"game\" is a number", Newer([](Json& d) { d["data"]["game"] = 5; }), LOADS_ITSELF, ALL,
         "\"game\" is not an object"},
        {"1e400 and a 5000-digit integer cost only their fields",
         replaced("@N@", "1e400",
                  [&](Json& d) {
                      // Once swapped this is a bare number too large for a double. It sits in the
                      // wallet, whose other counters must still load.
                      d["data"]["wallet"]["junk"] = "@N@";
                      d["data"]["records"][0]["bestTime"] = digits5000; // a string here: text is not a number
                  }),
         LOADS_ITSELF, ALL, "out of range read as null"},
        {"a 5000-digit integer in the records",
         replaced("@N@", digits5000, [](Json& d) { d["data"]["records"][0]["bestMoves"] = "@N@"; }),
         LOADS_ITSELF, ALL, "out of range read as null"},
        {"deep nesting", Newer([](Json&) {}).substr(0, 9) + Repeat("[", 50000), FALLS_BACK, ALL,
         "nested deeper than 64"},
        {"deep nesting as Base64",
         Base64::Encode(replaced("@D@", Repeat("{\"a\":", 30000) + "1" + Repeat("}", 30000),
                                 [](Json& d) { d["data"]["game"]["x"] = "@D@"; })),
         FALLS_BACK, ALL, "nested deeper than 64"},
        {"a 10 MB file", Base64::Encode(bigWallet(10 * 1024 * 1024 / 4 * 3)), FALLS_BACK, ALL,
         "larger than 8 MB"},
        {"a 10 MB file of plain JSON", bigWallet(10 * 1024 * 1024), FALLS_BACK, ALL, "larger than 8 MB"},
        {"NUL bytes", std::string(newer).insert(20, std::string("\0\0", 2)), FALLS_BACK, ALL, "unreadable"},
        {"invalid UTF-8",
         Base64::Encode(
             replaced("@U@", "\"\xC3\x28\xFF\"", [](Json& d) { d["data"]["wallet"]["name"] = "@U@"; })),
         FALLS_BACK, ALL, "unreadable"},
        {"byte-order mark before plain JSON", "\xEF\xBB\xBF" + newer, LOADS_ITSELF, ALL, nullptr},
        {"byte-order mark before Base64", "\xEF\xBB\xBF" + encoded, LOADS_ITSELF, ALL, nullptr},
        {"byte-order mark inside Base64", Base64::Encode("\xEF\xBB\xBF" + newer), LOADS_ITSELF, ALL, nullptr},
        {"marker is a bool", Newer([](Json& d) { d["data"]["wallet"]["fix_data_0"] = true; }), LOADS_ITSELF,
         ALL, "\"fix_data_0\" is malformed"},
        {"marker is a word", Newer([](Json& d) { d["data"]["wallet"]["fix_data_0"] = "zero"; }), LOADS_ITSELF,
         ALL, "\"fix_data_0\" is malformed"},
        {"marker past 32 bits", Newer([](Json& d) { d["data"]["wallet"]["fix_data_0"] = "4294967296"; }),
         LOADS_ITSELF, ALL, "\"fix_data_0\" is malformed"},
        {"marker is a list", Newer([](Json& d) { d["data"]["wallet"]["fix_data_0"] = {0}; }), LOADS_ITSELF,
         ALL, "\"fix_data_0\" is malformed"},
        {"marker out of range",
         replaced("@M@", "1e400", [](Json& d) { d["data"]["wallet"]["fix_data_0"] = "@M@"; }), LOADS_ITSELF,
         ALL, "\"fix_data_0\" is malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDataFolder folder;
        File().WriteContents(GOOD.dump());
        File().WriteContents(GOOD.dump()); // now also the backup
        // Kept as raw bytes, so the later comparison also catches a rewrite that holds the same
        // JSON in another form.
        const std::string goodBackup = Raw(File().BackupPath());
        // Written past UserDataIO, so the bytes reach the disk exactly as given and the good
        // backup is not rotated away.
        ASSERT_TRUE(FileSystem::WriteText(File().FilePath(), c.raw));

        std::unique_ptr<GameRoot> root;
        {
            CapturedLog log;
            root = Start();
            // The cases without a message are the byte-order marks, which must load without being
            // called unreadable.
            if (c.logged)
                EXPECT_TRUE(log.Contains(c.logged));
            else
                EXPECT_FALSE(log.Contains("unreadable"));
        }
        // For example, "daily" as text loads NEWER with WALLET | RECORDS: total 9, tutorial 1 and
        // 5 games started, while the day wins are -1 and the index is 0.
        const Json& loadedFrom = c.outcome == FALLS_BACK ? GOOD : NEWER;
        EXPECT_EQ(Snapshot(*root), Expected(loadedFrom, c.readable));
        // Starting wrote nothing over either file.
        EXPECT_EQ(Raw(File().FilePath()), c.raw);
        EXPECT_EQ(Raw(File().BackupPath()), goodBackup);

        // The first write since the hostile file was put there, and so the moment at which its
        // bytes could be lost.
        root->dataController->SaveData();
        Json saved = Json::parse(File().ReadContents());
        // Holds for the malformed markers as well: whatever the file had, the save writes a proper
        // "1", so the next start does not meet the same error.
        EXPECT_EQ(saved["data"]["wallet"]["fix_data_0"], "1");
        if (c.outcome == FALLS_BACK) {
            EXPECT_EQ(saved["data"]["wallet"]["stats.game.total"], "7");
            // The refused bytes are not lost either: kept aside, or the backup when they hold a document.
            if (FileSystem::Exists(File().KeptPath()))
                EXPECT_EQ(Raw(File().KeptPath()), c.raw);
            else
                EXPECT_EQ(Raw(File().BackupPath()), c.raw);
        } else {
            // A file that was loaded becomes the backup byte for byte, so a section dropped from
            // it can still be found there. Nothing is kept aside, as the file was not refused.
            EXPECT_EQ(Raw(File().BackupPath()), c.raw);
            EXPECT_FALSE(FileSystem::Exists(File().KeptPath()));
        }
        // The next start reads what was saved, section for section.
        Loaded first = Snapshot(*root);
        // The old game has to go first. With the assignment alone, the new one would be built and
        // loaded while the old one was still alive, and both use the same static Wallet.
        root.reset();
        root = Start();
        EXPECT_EQ(Snapshot(*root), first);
    }
}

// Progress is reset when the marker is absent or is a zero, as text or as a whole number. A
// malformed marker must not cost the player anything.
TEST_F(HostileSaveTest, OnlyAWellFormedZeroMarkerResetsProgress) {
    struct Case {
        Json marker; // null: absent
        bool reset;
    };
    // false, "" and 0.5 are the near misses: a loose conversion to an integer would make each of
    // them 0 and wipe the wallet.
    for (const auto& c : {Case{nullptr, true}, Case{"0", true}, Case{0, true}, Case{"1", false},
                          Case{"-1", false}, Case{false, false}, Case{"", false}, Case{0.5, false}}) {
        SCOPED_TRACE(c.marker.dump());
        TestDataFolder folder;
        Json doc = NEWER;
        if (c.marker.is_null())
            doc["data"]["wallet"].erase("fix_data_0");
        else
            doc["data"]["wallet"]["fix_data_0"] = c.marker;
        File().WriteContents(doc.dump());
        auto root = Start();
        // -1 is the default for a counter that is gone, and 9 is the total in NEWER.
        EXPECT_EQ(Wallet::GetCount("stats.game.total", -1), c.reset ? -1 : 9);
        // After the load the marker reads 1, whether it was absent, zero or malformed. "-1" is a
        // well-formed number and is not turned into 1; it reads as -1, which is also the default
        // passed here.
        EXPECT_EQ(Wallet::GetCount("fix_data_0", -1), c.marker == "-1" ? -1 : 1);
    }
}

// The total tells the source: 7 is the local file, 9 the slot holding NEWER, and 99 would be the
// oversized slot if it were accepted. The byte-order mark case is the counterpart that must load
// from the cloud, which proves that the slot is really read in this setup.
TEST_F(HostileSaveTest, HostileCloudSlotsAreRefusedAndTheLocalFileWins) {
    struct Case {
        const char* name;
        std::string slot;
        int total; // loaded
    };
    // The filler alone is MAX_BYTES long, so the JSON around it takes the slot just past the
    // limit. That slot is otherwise valid, which leaves its size as the only ground for refusal.
    const Case cases[] = {
        {"deep nesting", "{\"data\":" + Repeat("[", 100000), 7},
        {"deep objects", Repeat("{\"a\":", 100000), 7},
        {"larger than 8 MB",
         "{\"data\":{\"wallet\":{\"stats.game.total\":\"99\",\"x\":\"" +
             std::string(SaveText::MAX_BYTES, 'x') + "\"}}}",
         7},
        {"byte-order mark", "\xEF\xBB\xBF" + NEWER.dump(), 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDataFolder folder;
        File().WriteContents(GOOD.dump());
        auto cloud = std::make_unique<FakeGameServices>();
        // The answers are set before Start(), because the pointer is moved into the game and is
        // empty afterwards.
        cloud->authenticated = true;
        cloud->slot = c.slot;
        cloud->slotExists = true;
        auto root = Start(std::move(cloud));
        EXPECT_EQ(Wallet::GetCount("stats.game.total", -1), c.total);
        // Whichever side won, the local file must still hold a usable document after the load.
        EXPECT_TRUE(UserDataIO::IsDocument(File().ReadContents()));
    }
}

TEST_F(HostileSaveTest, TheFirstUnreadableFileStaysKeptAsideOnBothPaths) {
    TestDataFolder folder;
    // Through saving over an unreadable file.
    ASSERT_TRUE(FileSystem::WriteText(File().FilePath(), "first broken"));
    // Saving over bytes that are no document copies them to KeptPath() first. The second round
    // finds that place taken and leaves it, so the oldest unreadable file survives.
    File().WriteContents(GOOD.dump());
    ASSERT_TRUE(FileSystem::WriteText(File().FilePath(), "second broken"));
    File().WriteContents(GOOD.dump());
    EXPECT_EQ(Raw(File().KeptPath()), "first broken");
    // Through a cloud document chosen over an unreadable local file.
    ASSERT_TRUE(FileSystem::WriteText(File().FilePath(), "third broken"));
    auto cloud = std::make_unique<FakeGameServices>();
    cloud->authenticated = true;
    cloud->slot = NEWER.dump();
    cloud->slotExists = true;
    auto root = Start(std::move(cloud));
    // 9 can only come from the cloud, as the local folder never held NEWER.
    EXPECT_EQ(Wallet::GetCount("stats.game.total", -1), 9);
    EXPECT_EQ(Raw(File().KeptPath()), "first broken");
}

// What may stand in the save's place besides a file: start-up neither blocks nor reads
// without end, nothing is copied aside, and the next save replaces it with a real file.
TEST_F(HostileSaveTest, ASpecialFileInTheSavesPlaceIsRefusedUnread) {
    // "fifo" and "folder" choose what to create, and any other entry is the target of a link.
    // Opening a fifo for reading normally waits for a writer, and /dev/zero never ends, so both
    // have to be refused by their type before a read.
    for (const char* what : {"fifo", "/dev/zero", "folder"}) {
        SCOPED_TRACE(what);
        TestDataFolder folder;
        const std::string path = File().FilePath();
        // Nothing has been saved in this folder yet, so the save's own folder has to be made
        // before something can be put in it.
        FileSystem::MakeFolders(std::filesystem::path(path).parent_path().string());
        if (std::string(what) == "fifo")
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else if (std::string(what) == "folder")
            FileSystem::MakeFolders(path);
        else
            std::filesystem::create_symlink(what, path);
        CapturedLog log;
        auto root = Start();
        EXPECT_TRUE(log.Contains(std::string(what) == "folder" ? "it is a folder" : "not a regular file"));
        if (std::string(what) == "folder") continue; // never removed: it may hold anything
        Wallet::Set("stats.game.total", 4);
        root->dataController->SaveData();
        EXPECT_FALSE(FileSystem::Exists(File().KeptPath()));
        // Has a value only once a regular file has taken the place of the fifo or the link.
        EXPECT_TRUE(FileSystem::RegularFileSize(path).has_value());
        // 0022 is the write bits for group and others: 0666 & 0022 gives 0022 and fails, while
        // 0644 & 0022 gives 0.
        EXPECT_EQ(*FileSystem::Permissions(path) & 0022u, 0u); // not the device's 0666
        EXPECT_EQ(Wallet::GetCount("stats.game.total", -1), 4);
    }
}

// A save that is a link to a private file: its copies (kept aside, backup) stay private.
TEST_F(HostileSaveTest, CopiesOfAPrivateSaveStayPrivate) {
    TestDataFolder folder;
    TempFolder elsewhere;
    const std::string secret = elsewhere.File("secret");
    // The text is no save on purpose, so the write below must keep it aside instead of making it
    // the backup.
    ASSERT_TRUE(FileSystem::WriteAtomic(secret, "not a save, and nobody else's to read", 0600));
    const std::string path = File().FilePath();
    FileSystem::MakeFolders(std::filesystem::path(path).parent_path().string());
    std::filesystem::create_symlink(secret, path);
    // The old contents are reached through the link, and their copy must take the 0600 of the file
    // behind it and not a default mode.
    File().WriteContents(GOOD.dump());
    ASSERT_EQ(Raw(File().KeptPath()), "not a save, and nobody else's to read");
    EXPECT_EQ(FileSystem::Permissions(File().KeptPath()), 0600u);

    // A private good save keeps its mode and gives it to its backup.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // Replaces a good save this time, so the copy goes to BackupPath(). The new file and the
    // backup must both carry over the 0600 set above.
    File().WriteContents(NEWER.dump());
    EXPECT_EQ(FileSystem::Permissions(path), 0600u);
    EXPECT_EQ(FileSystem::Permissions(File().BackupPath()), 0600u);
}

// Uses a real folder as the cloud, named by "cloud_dir" in the current settings, and fills both
// places with each kind of file the game may leave. Deleting must clear them all, settings
// included, and spare what is not the game's.
TEST_F(HostileSaveTest, DeleteMyDataLeavesNoFileOfThePlayers) {
    TestDataFolder data;
    TempFolder sync;
    SettingsStore settings(data.File("settings.json"));
    settings.SetString("cloud_dir", sync.Path());
    settings.SetInt("sound", 0);
    // Has to come before GameRoot is built, as no cloud service is passed to it and the folder is
    // known only from these settings.
    SettingsStore::SetCurrent(&settings);
    {
        GameRoot root;
        bool done = false;
        root.LoadSaveData([&] { done = true; });
        ASSERT_TRUE(done);
        Wallet::Set("stats.game.total", 4);
        root.dataController->SaveData();
        root.dataController->SaveData(); // a backup beside the file
        FileSystem::WriteText(File().KeptPath(), "an unreadable file kept aside");
        // Two further copies of the slot, each with its metadata, one with a tiny and one with a
        // huge played time. Both must go, not just the copy that an open by longest playtime would
        // choose.
        FileSystem::WriteText(sync.File("data_cloud (2)"), NEWER.dump());
        FileSystem::WriteText(sync.File("data_cloud (2).meta.json"), R"({"playedTime":5})");
        FileSystem::WriteText(sync.File("data_cloud (3)"), GOOD.dump());
        FileSystem::WriteText(sync.File("data_cloud (3).meta.json"), R"({"playedTime":99999})");
        FileSystem::WriteText(sync.File("notes.txt"), "not the game's");
        ASSERT_TRUE(FileSystem::Exists(File().BackupPath()));
        // Shows that the cloud folder was really in use; without it the empty result below could
        // pass with nothing ever written there.
        ASSERT_TRUE(FileSystem::Exists(sync.File("data_cloud")));

        root.OnDeleteMyData();
    }
    // Checked after the game is destroyed, so a file written while it shuts down would show up
    // too. The folder may stay, but it must be empty.
    EXPECT_EQ(FileSystem::List(FileSystem::Join(data.Path(), "GameData")), std::vector<std::string>{});
    EXPECT_EQ(FileSystem::List(sync.Path()), std::vector<std::string>{"notes.txt"});
    auto left = FileSystem::List(data.Path());
    std::sort(left.begin(), left.end());
    // settings.json was in this folder as well, so its absence shows that the settings were
    // deleted along with the save.
    EXPECT_EQ(left, (std::vector<std::string>{"GameData"}));
    // The settings object is local to this test, so the global pointer must be cleared before it
    // goes out of scope.
    SettingsStore::SetCurrent(nullptr);
}

} // namespace
