/*
 * Checks how a GameRoot ties into the app: it saves when the app pauses, and the static facades
 * reach the newest living root. Roots sit in inner scopes because their destruction is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include "save/DataController.h"
#include "save/FakeGameServices.h"
#include "startup/GameController.h"
#include "support/GameRoot.h"
#include "core/UserDataIO.h"
#include "core/Wallet.h"
#include "platform/FileSystem.h"
#include "support/TestApp.h"

using namespace korvel;

namespace {

TEST(GameControllerTest, PausingTheAppSavesOnceLoaded) {
    TestAppOptions options;
    options.gameController = false; // this test's root is the only one
    TestApp app({}, options);
    const std::string file = UserDataIO("GameData", "data").FilePath();
    {
        GameRoot root(std::make_unique<FakeGameServices>());
        app.GetEngine().SetPaused(true); // not loaded yet: nothing written
        app.GetEngine().SetPaused(false);
        EXPECT_FALSE(FileSystem::Exists(file));
        root.LoadSaveData();
        Wallet::Set("stats.game.total", 4);
        app.GetEngine().SetPaused(true);
        EXPECT_TRUE(FileSystem::Exists(file));
        app.GetEngine().SetPaused(false);
    }
    // A root that is gone no longer listens.
    FileSystem::Delete(file);
    // The earlier save was deleted, so a file here could only come from this pause reaching the
    // destroyed root.
    app.GetEngine().SetPaused(true);
    EXPECT_FALSE(FileSystem::Exists(file));
}

TEST(GameControllerTest, FacadesFollowTheCurrentRoot) {
    GameRoot outer(std::make_unique<FakeGameServices>());
    Wallet::Set("k", 1);
    {
        GameRoot inner(std::make_unique<FakeGameServices>());
        EXPECT_EQ(GameController::Current(), &inner);
        // The fallback 0 comes back because the inner root has its own counts; the outer root's 1
        // is untouched and visible again once the inner one is gone.
        EXPECT_EQ(Wallet::GetCount("k", 0), 0);
        EXPECT_EQ(DataController::Instance(), inner.dataController.get());
    }
    EXPECT_EQ(GameController::Current(), &outer);
    EXPECT_EQ(Wallet::GetCount("k", 0), 1);
}

} // namespace
