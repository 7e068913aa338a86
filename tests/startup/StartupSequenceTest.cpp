// The start-up sequence of the whole app, run through TestApp: its order and log lines, what
// it waits for, what a completed start-up counts, what a failing step or a failed load may
// not do, and delete my data.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include "save/DataController.h"
#include "save/FakeGameServices.h"
#include "startup/GameController.h"
#include "core/GameNotifications.h"
#include "startup/HeadlessStartupHost.h"
#include "startup/StartupSequence.h"
#include "core/UserDataIO.h"
#include "core/Wallet.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "sound/SoundPlayer.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"
#include "telemetry/JsonLinesAnalytics.h"
#include "telemetry/LocalLogger.h"
#include "telemetry/Telemetry.h"
#include "themes/ThemeController.h"

namespace korvel {
namespace {

// A host whose dialog and screen answer only when the test says so, and whose calls can be
// made to fail.
class ScriptedHost : public HeadlessStartupHost {
public:
    bool popupDone = false;
    bool enterAtOnce = false;
    bool refuseSwitch = false;
    bool openThrows = false;
    bool doneThrows = false;
    std::function<void()> pendingClose;

    void OpenLoadingPopup() override {
        if (openThrows) throw std::runtime_error("no dialog template");
        HeadlessStartupHost::OpenLoadingPopup();
    }
    bool LoadingPopupIsDone() const override {
        if (doneThrows) throw std::runtime_error("dialog gone");
        return popupDone;
    }
    bool ChangeTo(const std::string& name) override {
        if (refuseSwitch) return false;
        sceneName = name;
        if (enterAtOnce) RaiseDidSceneEntered(name);
        return true;
    }
    void Enter() { RaiseDidSceneEntered(sceneName); }
    void CloseLoadingPopup(std::function<void()> closed) override {
        ++loadingClosed;
        pendingClose = std::move(closed);
    }
    void FinishClosing() {
        if (pendingClose) pendingClose();
    }
};

TestAppOptions WithHost(ScriptedHost*& host) {
    TestAppOptions options;
    options.startupHost = [&host] {
        auto made = std::make_unique<ScriptedHost>();
        host = made.get();
        return made;
    };
    return options;
}

HeadlessStartupHost& HostOf(TestApp& app) {
    return *static_cast<HeadlessStartupHost*>(app.App().StartupHost());
}

bool RunUntilLoaded(TestApp& app) {
    return app.RunUntilWorkDone([] { return GameController::Loaded(); });
}

std::string SavePath() {
    return UserDataIO(DataController::FolderName(), "data").FilePath();
}
std::string SavePath(const std::string& dataFolder) {
    return FileSystem::Join(FileSystem::Join(dataFolder, DataController::FolderName()), "data");
}

// Every regular file under a folder, relative to it.
std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(StartupSequence, RunsItsStepsInOrderAndIsLoadedWithinAFewFrames) {
    TestApp app([](TestApp& a) { a.GetEngine().Settings().SetInt(ThemeController::THEME_KEY, 1); });
    EXPECT_FALSE(GameController::Loaded());
    // Saving is refused until start-up has completed.
    Wallet::Set("stats.game.total", 2);
    DataController::Instance()->SaveData();
    EXPECT_FALSE(FileSystem::Exists(SavePath()));

    ASSERT_TRUE(RunUntilLoaded(app));
    // Each wait is checked once per frame and nothing else waits: a handful of frames.
    EXPECT_LE(app.GetEngine().FrameCount(), 10u);
    EXPECT_TRUE(app.App().Game()->Sequence()->Finished());

    const char* order[] = {"[LOADING] Start Session",
                           "[LOC] Locale",
                           "[LOADING] Services production Done",
                           "[LOADING] Platform Done",
                           "[SERVICES] Services initialized",
                           "[DATA] Load Game Data...",
                           "[LOADING] Monetize Init",
                           "[LOADING] Load Main Scene...",
                           "[LOADING] Complete"};
    std::vector<std::string> lines = app.LogLines();
    auto at = lines.begin();
    for (const char* expected : order) {
        at = std::find_if(at, lines.end(), [&](const std::string& l) { return l.rfind(expected, 0) == 0; });
        ASSERT_NE(at, lines.end()) << "missing or out of order: " << expected;
    }

    HeadlessStartupHost& host = HostOf(app);
    EXPECT_EQ(host.loadingOpened, 1);
    EXPECT_EQ(host.sceneName, StartupSequence::FIRST_SCENE);
    EXPECT_EQ(host.loadingClosed, 1);
    ASSERT_TRUE(host.sceneChangeTime);
    EXPECT_GT(host.sceneChangeTime(), 0);
    // The stored theme was announced again: the fader took its page background.
    Color background = ThemeController::Instance()->GetBaseColor(1, "background");
    EXPECT_EQ(host.faderColor, background);

    DataController::Instance()->SaveData();
    EXPECT_TRUE(FileSystem::Exists(SavePath()));
}

TEST(StartupSequence, WaitsForTheDialogAndTheScreenAndCountsTheStartOnceTheDialogHasClosed) {
    ScriptedHost* host = nullptr;
    TestApp app({}, WithHost(host));
    app.Step(10);
    EXPECT_EQ(host->loadingOpened, 1);
    EXPECT_EQ(app.App().Game()->Sequence()->CurrentStep(), "Loading");
    EXPECT_TRUE(host->sceneName.empty()); // nothing goes on behind a dialog still appearing

    host->popupDone = true;
    ASSERT_TRUE(app.RunUntilWorkDone([&] { return !host->sceneName.empty(); }));
    app.Step(5);
    EXPECT_FALSE(GameController::Loaded()); // the screen has not been entered yet
    EXPECT_EQ(host->loadingClosed, 0);

    host->Enter();
    ASSERT_TRUE(RunUntilLoaded(app));
    EXPECT_EQ(host->loadingClosed, 1);
    EXPECT_EQ(Wallet::GetCount("stats.app.started", 0), 0); // the dialog is still closing
    EXPECT_FALSE(app.LogContains("[LOADING] Log upload"));

    host->FinishClosing();
    host->FinishClosing(); // the handler runs once
    EXPECT_EQ(Wallet::GetCount("stats.app.started", 0), 1);
}

// No failing step leaves the player on the loading dialog.
TEST(StartupSequence, AFailingStepIsLoggedAndTheSequenceStillEndsWithTheDialogClosed) {
    struct Case {
        const char* name;
        std::function<void(ScriptedHost&)> breakIt;
        const char* logged;
    };
    const Case cases[] = {
        {"the dialog cannot open", [](ScriptedHost& h) { h.openThrows = true; },
         "Loading Error no dialog template"},
        {"the dialog's check throws", [](ScriptedHost& h) { h.doneThrows = true; },
         "Loading Error dialog gone"},
        {"the switch is refused", [](ScriptedHost& h) { h.refuseSwitch = true; },
         "Load Main Scene not started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost* host = nullptr;
        TestApp app([&](TestApp&) { c.breakIt(*host); }, WithHost(host));
        host->popupDone = true;
        host->enterAtOnce = true;
        ASSERT_TRUE(RunUntilLoaded(app));
        EXPECT_EQ(host->loadingClosed, 1);
        EXPECT_TRUE(app.LogContains(c.logged));
    }
}

TEST(StartupSequence, EachCompletedStartCountsOnceAndTheFirstVersionStays) {
    TempFolder temp;
    auto start = [&](int build) {
        TestAppOptions options;
        options.dataFolder = temp.File("data");
        options.info = GameInfo::Load();
        options.info->BUNDLE_VERSION_CODE = build;
        TestApp app({}, options);
        EXPECT_TRUE(RunUntilLoaded(app));
        std::pair<int, int> seen{Wallet::GetCount("stats.app.started", 0),
                                 Wallet::GetCount("first_version", 0)};
        app.App().Quit(); // saved
        return seen;
    };
    EXPECT_EQ(start(3), std::make_pair(1, 3));
    EXPECT_EQ(start(4), std::make_pair(2, 3));
    EXPECT_EQ(start(5), std::make_pair(3, 3));
}

// A save file that is there but cannot be read (here: a folder where the file should be)
// and a load that throws both end the start-up normally, and no save of the run replaces
// what is stored.
class ThrowingCloud : public FakeGameServices {
public:
    void ReadBinaryData(const SavedGameMetadata&, ReadCallback) override {
        throw std::runtime_error("slot read failed");
    }
};

TEST(StartupSequence, AFailedLoadEndsStartUpAndNoSaveOfTheRunReplacesStoredProgress) {
    {
        SCOPED_TRACE("unreadable save file");
        TestApp app([](TestApp&) { FileSystem::MakeFolders(FileSystem::Join(SavePath(), "inside")); });
        ASSERT_TRUE(RunUntilLoaded(app));
        EXPECT_EQ(HostOf(app).loadingClosed, 1);
        EXPECT_TRUE(DataController::Instance()->LoadFailed());
        Wallet::Set("stats.game.total", 1);
        app.GetEngine().SetPaused(true);
        EXPECT_TRUE(app.LogContains("Save Game Data Refused"));
        EXPECT_TRUE(FileSystem::IsFolder(SavePath()));
    }
    {
        SCOPED_TRACE("the load throws");
        TempFolder temp;
        const std::string folder = temp.File("data");
        {
            TestAppOptions options;
            options.dataFolder = folder;
            TestApp first({}, options);
            ASSERT_TRUE(RunUntilLoaded(first));
            Wallet::Set("stats.game.total", 7);
            first.App().Quit();
        }
        std::string stored = *FileSystem::ReadText(SavePath(folder));
        TestAppOptions options;
        options.dataFolder = folder;
        options.gameServices = [] {
            auto services = std::make_unique<ThrowingCloud>();
            services->signInAnswer = SignInStatus::Success;
            return services;
        };
        TestApp app({}, options);
        ASSERT_TRUE(RunUntilLoaded(app));
        EXPECT_EQ(HostOf(app).loadingClosed, 1);
        EXPECT_TRUE(app.LogContains("slot read failed"));
        app.GetEngine().SetPaused(true);
        app.App().Quit();
        EXPECT_EQ(*FileSystem::ReadText(SavePath(folder)), stored);
    }
}

TEST(StartupSequence, DeleteMyDataLeavesNoFileOfThePlayersAndNoLaterSave) {
    TestApp app;
    ASSERT_TRUE(RunUntilLoaded(app));
    Wallet::Set("stats.game.total", 5);
    SoundPlayer::OffSound(); // a setting of the player's
    GameNotifications::RaiseRateShow();
    app.GetEngine().SetPaused(true); // the save, the log file
    app.GetEngine().SetPaused(false);
    app.App().Game()->telemetry->Local().Flush(); // the log's write is its worker's
    auto before = FilesUnder(app.DataFolder());
    for (const char* name : {"GameData/data", LocalLogger::FILE_NAME, JsonLinesAnalytics::FILE_NAME})
        EXPECT_NE(std::find(before.begin(), before.end(), name), before.end()) << name;

    app.App().Game()->OnDeleteMyData();
    EXPECT_TRUE(app.GetEngine().IsQuitting());
    // Paused before it is gone, and quitting: neither writes anything again.
    Wallet::Set("stats.game.total", 6);
    app.GetEngine().SetPaused(true);
    app.App().Quit();
    app.Step(2);

    // Not the save, the logs, the analytics, the settings or the install's identifier.
    EXPECT_EQ(FilesUnder(app.DataFolder()), std::vector<std::string>{});
}

TEST(StartupSequence, TelemetryIsWiredAndTheSessionIsMadeOnce) {
    TestApp app;
    ASSERT_TRUE(RunUntilLoaded(app));
    GameController& game = *app.App().Game();
    const std::string id = game.GenerateSessionId();
    EXPECT_EQ(game.GenerateSessionId(), id);
    EXPECT_TRUE(
        std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_TRUE(app.LogContains("[LOADING] Start Session " + id));

    Wallet::Set("stats.game.total", 4);
    auto additional = game.GetAdditionalData();
    ASSERT_EQ(additional.size(), 3u);
    auto it = additional.begin();
    EXPECT_EQ(it.key(), "playServices");
    EXPECT_EQ((++it).key(), "sessions");
    EXPECT_EQ(it.value(), 1);
    EXPECT_EQ((++it).key(), "totalGames");
    EXPECT_EQ(it.value(), 4);

    // The analytics mapper listens from creation on and writes into the data folder.
    GameNotifications::RaiseRateShow();
    auto analytics = FileSystem::ReadText(FileSystem::Join(app.DataFolder(), JsonLinesAnalytics::FILE_NAME));
    ASSERT_TRUE(analytics);
    EXPECT_NE(analytics->find("\"event_rate_show\""), std::string::npos);
}

TEST(StartupSequence, TheSoundLibraryArrivesWithoutStartUpWaitingForIt) {
    TestAppOptions options;
    options.sounds = true;
    TestApp app({}, options);
    ASSERT_TRUE(RunUntilLoaded(app));
    // The worker runs on the real clock while frames pass on the virtual one.
    ASSERT_TRUE(
        app.RunUntilWorkDone([] { return SoundPlayer::GetSounds().GetInfoByTag("clickUI") != nullptr; }));
    EXPECT_TRUE(SoundPlayer::GetSounds().GetInfoByTag("win"));
}

} // namespace
} // namespace korvel
