/*
 * Runs cloud saving from the platform controller down to the game services, first against a fake
 * whose answers each test sets, then against a service that keeps the slot in a folder on disk.
 * The fake also counts the calls it gets and can hold its answers back until told to deliver them.
 * The folder tests make their settings current before they build the GameRoot, then sign in, and
 * only then read or write. Several checks go by the text of the log, which a capture object
 * collects while it is in scope.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "save/CloudSave.h"
#include "save/FakeGameServices.h"
#include "save/FolderGameServices.h"
#include "startup/GameController.h"
#include "support/GameRoot.h"
#include "save/GameServicesCloudController.h"
#include "save/GameServicesController.h"
#include "save/PlatformController.h"
#include "save/TestDataFolder.h"
#include "platform/FileSystem.h"
#include "support/TempFolder.h"
#include <nlohmann/json.hpp>

#include "platform/SettingsStore.h"
#include "log/GameLog.h"
#include "themes/CapturedLog.h"

using namespace korvel;

namespace {

// Collects log texts for as long as it lives. The subscription holds a pointer to this object, so
// it must stay where it was built and unsubscribe before it goes.
class LogCapture {
public:
    LogCapture() {
        // The switch is global, so its earlier value is kept and put back by the destructor;
        // otherwise one test would change logging for the next.
        wasEnabled = GameLog::enabled;
        GameLog::enabled = true;
        token = LogStream::Subscribe([this](const LogMessage& m) { lines.push_back(m.text); });
    }
    ~LogCapture() {
        LogStream::Unsubscribe(token);
        GameLog::enabled = wasEnabled;
    }
    // Matches part of a line, so a test can look for a fixed beginning such as "SaveGame Success
    // Saved game at " without knowing the time that follows.
    bool Has(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int token;
    bool wasEnabled;
};

class CloudTest : public ::testing::Test {
protected:
    // The GameRoot takes ownership of the fake, and the raw pointer stays good only as long as
    // that root lives. Calling SetUp again replaces both together.
    void SetUp() override {
        auto owned = std::make_unique<FakeGameServices>();
        fake = owned.get();
        root = std::make_unique<GameRoot>(std::move(owned));
    }
    CloudSave& cloud() { return root->platformController->GetCloud(); }
    GameServicesCloudController& slot() { return *root->gameServicesCloudController; }
    std::optional<std::string> Read() {
        // The starting text tells a callback that never ran from one that answered none. It relies
        // on the fake answering within the call, so it does not suit deferred mode.
        std::optional<std::string> answer = "unanswered";
        cloud().ReadData([&](std::optional<std::string> text) { answer = std::move(text); });
        return answer;
    }

    FakeGameServices* fake = nullptr;
    std::unique_ptr<GameRoot> root;
};

TEST_F(CloudTest, SignInAnswersOnceAndFallsBackToPromptOnce) {
    // The "already signed in" case would be refused if it asked, so its expected true shows that
    // no sign-in was attempted.
    struct Case {
        const char* name;
        bool available, authenticated;
        SignInStatus answer;
        bool expected;
        int signIns;
    };
    const Case cases[] = {
        {"no store services", false, false, SignInStatus::Success, false, 0},
        {"already signed in", true, true, SignInStatus::Canceled, true, 0},
        {"signs in", true, false, SignInStatus::Success, true, 1},
        {"refused", true, false, SignInStatus::Canceled, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs controllers that have not signed in yet and a count of sign-ins that
        // starts at zero.
        SetUp();
        fake->available = c.available;
        fake->authenticated = c.authenticated;
        fake->signInAnswer = c.answer;
        root->gameServicesController->ForceAuthenticate();
        // Lists instead of single flags, so that a second answer would show up as an extra
        // element.
        std::vector<bool> answers;
        std::vector<bool> social;
        PlatformController::onSocialActivated = {[&](bool ok) { social.push_back(ok); }};
        LogCapture log;
        root->platformController->Init([&](bool ok) { answers.push_back(ok); });
        // The event is static and its handler refers to this pass's local list, so it has to be
        // emptied before the list goes out of scope.
        PlatformController::onSocialActivated.clear();
        EXPECT_EQ(answers, std::vector<bool>{c.expected});
        EXPECT_EQ(social, std::vector<bool>{c.expected});
        EXPECT_EQ(fake->signIns, c.signIns);
        if (c.signIns) {
            // The forced sign-in may always prompt. Afterwards the controller is back to prompting
            // once, whether the player accepted or refused.
            EXPECT_EQ(fake->lastMode, SignInInteractivity::CanPromptAlways);
            EXPECT_EQ(root->gameServicesController->Interactivity(), SignInInteractivity::CanPromptOnce);
        }
        if (!c.available) {
            EXPECT_TRUE(log.Has("Not Available"));
        }
        if (c.answer == SignInStatus::Canceled && c.signIns) {
            EXPECT_TRUE(log.Has("Authentication Status: Canceled"));
        }
    }
}

TEST_F(CloudTest, ReadsAnswerNoneWhenTheSlotCannotGiveText) {
    struct Case {
        const char* name;
        bool available, authenticated;
        SavedGameRequestStatus open, read;
        std::string bytes;
        std::optional<std::string> expected;
    };
    using S = SavedGameRequestStatus;
    // An empty slot counts as no save, not as an empty text. The cases that fail for another
    // reason hold a readable "x", so their missing answer can come only from the condition being
    // tested.
    const Case cases[] = {
        {"reads", true, true, S::Success, S::Success, "{\"a\":1}", std::string("{\"a\":1}")},
        {"zero bytes", true, true, S::Success, S::Success, "", std::nullopt},
        {"not UTF-8", true, true, S::Success, S::Success, "\xff\xfe", std::nullopt},
        {"not signed in", true, false, S::Success, S::Success, "x", std::nullopt},
        {"no services", false, true, S::Success, S::Success, "x", std::nullopt},
        {"open fails", true, true, S::TimeoutError, S::Success, "x", std::nullopt},
        {"read bad input", true, true, S::Success, S::BadInputError, "x", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake->available = c.available;
        fake->authenticated = c.authenticated;
        fake->openAnswer = c.open;
        fake->readAnswer = c.read;
        fake->slot = c.bytes;
        EXPECT_EQ(Read(), c.expected);
    }
}

TEST_F(CloudTest, OneWriteInFlightAndNothingEmptyIsWritten) {
    fake->authenticated = true;
    // From here answers wait in a queue until Deliver is called, which keeps a write open long
    // enough to try another.
    fake->deferred = true;
    LogCapture log;
    cloud().WriteData("");
    // Empty text is turned away before the slot is even opened.
    EXPECT_EQ(fake->opens, 0);
    EXPECT_TRUE(log.Has("WriteData Fail True True"));
    cloud().WriteData("first");
    // A write that arrives while another is open is dropped, not queued: the slot ends up with
    // "first", and the commits add up to two with "third", not three.
    cloud().WriteData("second");
    EXPECT_TRUE(slot().WriteInProgress());
    EXPECT_TRUE(log.Has("Write Operation Not Completed"));
    fake->Deliver(); // open answers, commit queued
    fake->Deliver(); // commit answers
    EXPECT_FALSE(slot().WriteInProgress());
    EXPECT_EQ(fake->slot, "first");
    EXPECT_TRUE(log.Has("SaveGame Success Saved game at "));
    cloud().WriteData("third");
    fake->Deliver();
    fake->Deliver();
    EXPECT_EQ(fake->slot, "third");
    EXPECT_EQ(fake->commits, 2);

    fake->openAnswer = SavedGameRequestStatus::BadInputError;
    cloud().WriteData("fourth");
    // One delivery is enough here, because a failed open is not followed by a commit.
    fake->Deliver();
    EXPECT_FALSE(slot().WriteInProgress()); // a failed open frees the slot for the next save
    EXPECT_TRUE(log.Has("WriteData Error BadInputError"));
}

TEST_F(CloudTest, PlayedTimeGrowsByTheTimeBetweenWrites) {
    fake->authenticated = true;
    double now = 100;
    // A fresh controller on the test clock: its first interval counts from its creation.
    root->gameServicesCloudController = std::make_unique<GameServicesCloudController>(fake);
    root->gameServicesCloudController->secondsNow = [&] { return now; };
    GameServicesCloudController& s = *root->gameServicesCloudController;
    s.WriteData(std::string("a"));
    // The controller was created before its clock was swapped, so the first total cannot be
    // foretold, only that it is not negative. It serves as the base for the exact sums below.
    EXPECT_GE(fake->meta.totalTimePlayedSeconds, 0.0);
    double base = fake->meta.totalTimePlayedSeconds;
    now += 30;
    s.WriteData(std::string("b"));
    EXPECT_DOUBLE_EQ(fake->meta.totalTimePlayedSeconds, base + 30);
    now += 12.5;
    s.WriteData(std::string("c"));
    // The two gaps add up: 30 + 12.5 = 42.5 seconds above the base.
    EXPECT_DOUBLE_EQ(fake->meta.totalTimePlayedSeconds, base + 42.5);
}

TEST_F(CloudTest, DeleteOnlyWhenSignedIn) {
    cloud().DeleteData();
    EXPECT_EQ(fake->deletes, 0);
    fake->authenticated = true;
    cloud().DeleteData();
    EXPECT_EQ(fake->deletes, 1);
}

TEST(FolderCloudTest, WithoutCloudDirEveryCallAnswersNotSignedInAtOnce) {
    TestDataFolder data;
    SettingsStore settings(data.File("settings.json"));
    SettingsStore::SetCurrent(&settings);
    GameRoot root; // no cloud_dir
    // Starts with the opposite of the expected answer, so a callback that never runs fails the
    // test too.
    bool signedIn = true;
    root.platformController->Init([&](bool ok) { signedIn = ok; });
    EXPECT_FALSE(signedIn);
    std::optional<std::string> text = "unanswered";
    root.platformController->GetCloud().ReadData([&](std::optional<std::string> t) { text = t; });
    EXPECT_EQ(text, std::nullopt);
    root.platformController->GetCloud().WriteData("{}");
    EXPECT_FALSE(root.gameServicesCloudController->WriteInProgress());
    // The settings object is local to the test, so the global pointer to it is cleared before it
    // is destroyed.
    SettingsStore::SetCurrent(nullptr);
}

TEST(FolderCloudTest, SlotLivesInTheCloudFolder) {
    TestDataFolder data;
    TempFolder sync;
    SettingsStore settings(data.File("settings.json"));
    // Set before the GameRoot below is built, which then signs in on this folder.
    settings.SetString("cloud_dir", sync.Path());
    SettingsStore::SetCurrent(&settings);
    {
        GameRoot root;
        bool signedIn = false;
        root.platformController->Init([&](bool ok) { signedIn = ok; });
        ASSERT_TRUE(signedIn);
        root.platformController->GetCloud().WriteData("{\"n\":1}");
        EXPECT_EQ(FileSystem::ReadText(sync.File("data_cloud")), "{\"n\":1}");
        auto meta =
            nlohmann::json::parse(FileSystem::ReadText(sync.File("data_cloud.meta.json")).value_or("null"));
        // rfind with position 0 looks at the very beginning only, so a result of 0 means "starts
        // with"; the time after it may vary.
        EXPECT_EQ(meta["description"].get<std::string>().rfind("Saved game at ", 0), 0u);
        std::optional<std::string> text;
        root.platformController->GetCloud().ReadData([&](std::optional<std::string> t) { text = t; });
        EXPECT_EQ(text, "{\"n\":1}");

        // A sync tool's conflict copy with a longer played time wins the open.
        FileSystem::WriteText(sync.File("data_cloud (2)"), "{\"n\":2}");
        FileSystem::WriteText(sync.File("data_cloud (2).meta.json"),
                              R"({"playedTime":99999,"description":"other"})");
        root.platformController->GetCloud().ReadData([&](std::optional<std::string> t) { text = t; });
        EXPECT_EQ(text, "{\"n\":2}");
        // The next write builds on the winner's played time and goes to the main slot.
        root.platformController->GetCloud().WriteData("{\"n\":3}");
        root.platformController->GetCloud().ReadData([&](std::optional<std::string> t) { text = t; });
        EXPECT_EQ(text, "{\"n\":3}");

        root.platformController->GetCloud().DeleteData();
        EXPECT_FALSE(FileSystem::Exists(sync.File("data_cloud")));
    }
    {
        // The folder vanished (unmounted share): not signed in.
        settings.SetString("cloud_dir", sync.File("gone"));
        GameRoot root;
        bool signedIn = true;
        root.platformController->Init([&](bool ok) { signedIn = ok; });
        EXPECT_FALSE(signedIn);
    }
    SettingsStore::SetCurrent(nullptr);
}

// The cloud folder must be one the player owns and only they may write to: "/" once made the
// game write "/data_cloud". Any other setting leaves the mirror off, says why, and writes
// nothing there.
TEST(FolderCloudTest, OnlyAFolderOfThePlayersOwnTurnsTheMirrorOn) {
    TempFolder temp;
    const std::string open = temp.File("open");
    FileSystem::MakeFolders(open);
    // Set explicitly, because the process's umask may have removed write permission when the
    // folder was made.
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    const std::string file = temp.File("file");
    FileSystem::WriteText(file, "not a folder");
    const std::string others = temp.File("others");
    FileSystem::MakeFolders(others);
    // Only the superuser can hand a folder to another user. For anyone else the && stops before
    // chown, and the case that needs it is left out below.
    const bool canGiveAway = ::geteuid() == 0 && ::chown(others.c_str(), 65534, 65534) == 0;
    const std::string own = temp.File("own");
    FileSystem::MakeFolders(own);
    ASSERT_EQ(::chmod(own.c_str(), 0700), 0);
    struct Case {
        std::string folder;
        bool on;
        const char* why;
    };
    // The last two rows name the same folder; a trailing slash must not get it refused.
    std::vector<Case> cases = {
        {"/", false, "the file system's root"},
        {"relative/sync", false, "not an absolute path"},
        {temp.File("missing"), false, "does not exist"},
        {file, false, "not a folder"},
        {open, false, "other users may write to it"},
        {own, true, ""},
        {temp.Path() + "/own/", true, ""},
    };
    if (canGiveAway) cases.push_back({others, false, "belongs to another user"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        CapturedLog log;
        FolderGameServices services(c.folder);
        std::optional<SignInStatus> status;
        services.Authenticate(SignInInteractivity::NoPrompt, [&](SignInStatus s) { status = s; });
        // The answer has to arrive within the call: an empty status here means that the callback
        // has not run.
        ASSERT_TRUE(status);
        EXPECT_EQ(*status == SignInStatus::Success, c.on);
        EXPECT_EQ(services.IsAuthenticated(), c.on);
        if (!c.on) {
            EXPECT_TRUE(log.Contains("Cloud folder refused, the cloud mirror is off"));
            EXPECT_TRUE(log.Contains(c.why));
            // A commit on a refused folder must still answer, with an error, or a caller waiting
            // for it would never finish.
            bool answered = false;
            SavedGameMetadata slot;
            slot.filename = slot.version = "data_cloud";
            services.CommitUpdate(slot, {}, "{}", [&](SavedGameRequestStatus r, std::optional<SavedGameMetadata>) {
                answered = true;
                EXPECT_EQ(r, SavedGameRequestStatus::AuthenticationError);
            });
            EXPECT_TRUE(answered);
        }
    }
    // Looks at the disk itself in the two refused places where a write could have succeeded.
    EXPECT_FALSE(FileSystem::Exists("/data_cloud"));
    EXPECT_FALSE(FileSystem::Exists(FileSystem::Join(open, "data_cloud")));
}

} // namespace
