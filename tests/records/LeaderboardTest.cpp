// Posting scores through the desktop's game services: a score goes out only when signed in,
// lands on the board the stand-in keeps beside its cloud slot (best first), and its answer
// is announced on the hub whether the platform took it or not.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameNotifications.h"
#include "log/GameLog.h"
#include "platform/FileSystem.h"
#include "records/LeaderboardController.h"
#include "save/FolderGameServices.h"
#include "save/GameServicesLeaderboard.h"
#include "startup/GameInfo.h"
#include "support/TempFolder.h"

namespace korvel {

class LeaderboardTest : public ::testing::Test {
protected:
    LeaderboardTest() : services(folder.Path()) {
        // The handler writes into this fixture, so the destructor has to unsubscribe it: the event
        // is static and outlives each test.
        token = GameNotifications::onPostScore.Subscribe(
            [this](const std::string& id, int64_t score) { announced.emplace_back(id, score); });
        LeaderboardController::Install(std::make_unique<GameServicesLeaderboard>(&services));
    }
    ~LeaderboardTest() override {
        GameNotifications::onPostScore.Unsubscribe(token);
        // The installed leaderboard was given a pointer to services. The destructor body runs
        // before the members are destroyed, so it is taken out while that pointer still holds.
        LeaderboardController::Install(nullptr);
        LeaderboardController::SetCommonLeaderboard("");
    }
    void SignIn() {
        // The sign-in answer is ignored here; tests see its effect in whether a score is stored.
        services.Authenticate(SignInInteractivity::NoPrompt, [](SignInStatus) {});
    }

    // Has to stay declared before services, which is constructed from its path.
    TempFolder folder;
    FolderGameServices services;
    std::vector<std::pair<std::string, int64_t>> announced;
    EventToken token = 0;
};

TEST_F(LeaderboardTest, APostedScoreIsReadBackBestFirstAndAnnounced) {
    SignIn();
    // Posted out of order on purpose: the stored list comes back sorted, while the announcements
    // keep the order of posting, so the first one is 120.
    for (int64_t score : {120, 300, 45}) LeaderboardController::Instance()->PostScore(score, "board");
    EXPECT_EQ(services.LoadScores("board"), (std::vector<int64_t>{300, 120, 45}));
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(announced[0], (std::pair<std::string, int64_t>{"board", 120}));
    EXPECT_TRUE(FileSystem::Exists(folder.File(std::string("board") + FolderGameServices::LEADERBOARD_SUFFIX)));
}

// Announced and stored are separate columns because a refused score is announced without being
// stored.
struct PostCase {
    const char* name;
    bool signIn;
    bool installed;
    const char* board;
    bool announced;
    bool stored;
};

TEST_F(LeaderboardTest, AScoreGoesOutOnlyWhenSignedInAndIsAnnouncedWhateverTheAnswer) {
    const PostCase cases[] = {
        {"signed in", true, true, "board", true, true},
        {"not signed in", false, true, "board", false, false},
        {"no platform installed", true, false, "board", false, false},
        // The platform refuses a board that is no plain name: announced all the same.
        {"refused by the platform", true, true, "../escape", true, false},
    };
    for (const PostCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new instance per case keeps a sign-in from carrying over. The folder is shared,
        // though, so the board file is deleted before each post.
        FolderGameServices fresh(folder.Path());
        if (c.signIn) fresh.Authenticate(SignInInteractivity::NoPrompt, [](SignInStatus) {});
        LeaderboardController::Install(c.installed ? std::make_unique<GameServicesLeaderboard>(&fresh) : nullptr);
        FileSystem::Delete(folder.File(std::string("board") + FolderGameServices::LEADERBOARD_SUFFIX));
        announced.clear();
        // Instance() has to be usable even after nullptr was installed; the post is then dropped
        // without an announcement.
        LeaderboardController::Instance()->PostScore(77, c.board);
        EXPECT_EQ(announced.size(), c.announced ? 1u : 0u);
        EXPECT_EQ(!fresh.LoadScores("board").empty(), c.stored);
        // The local services object ends with this iteration, so the leaderboard pointing at it
        // must go first.
        LeaderboardController::Install(nullptr);
    }
}

TEST_F(LeaderboardTest, TheCommonBoardIsTheGameInformationsLeaderboard) {
    GameInfo info = GameInfo::Load();
    ASSERT_FALSE(info.LEADERBOARD_ID.empty());
    // PostScoreToCommon takes no board name and posts to the one set here, so this call has to
    // come first.
    LeaderboardController::SetCommonLeaderboard(info.LEADERBOARD_ID);
    SignIn();
    LeaderboardController::Instance()->PostScoreToCommon(9);
    EXPECT_EQ(services.LoadScores(info.LEADERBOARD_ID), std::vector<int64_t>{9});
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].first, info.LEADERBOARD_ID);
}

TEST_F(LeaderboardTest, ADamagedBoardReadsAsEmptyAndIsWrittenAfresh) {
    SignIn();
    std::string file = folder.File(std::string("board") + FolderGameServices::LEADERBOARD_SUFFIX);
    // Text that is no JSON must not block the board: it reads as no scores, and the next post
    // leaves a list holding just 5.
    ASSERT_TRUE(FileSystem::WriteText(file, "{not json"));
    EXPECT_TRUE(services.LoadScores("board").empty());
    LeaderboardController::Instance()->PostScore(5, "board");
    EXPECT_EQ(services.LoadScores("board"), std::vector<int64_t>{5});
}

} // namespace korvel
