// Delete my data, as a player does it after playing: every file a played run leaves in the
// data folder and the cloud slot, then settings → About → Privacy Settings → delete →
// confirm: the app quits, nothing of the player's is left, and no later save (a pause, the
// quit) writes anything again.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "consent/GdprPopup.h"
#include "game/CompletePopup.h"
#include "game/ScriptedGame.h"
#include "platform/SettingsStore.h"
#include "save/FolderGameServices.h"
#include "services/SettingsPopup.h"
#include "telemetry/LocalLogger.h"
#include "telemetry/Telemetry.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(DeleteMyData, APlayedRunLeavesNothingOfThePlayersAfterTheConfirmedDelete) {
    TempFolder temp;
    const std::string data = temp.File("data"), cloud = temp.File("cloud");
    std::filesystem::create_directories(cloud);
    std::filesystem::permissions(cloud, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    TestAppOptions options = ScriptedGame::Options(data);
    options.askConsent = true;
    options.device = [cloud](Device&) { SettingsStore::Current()->SetString(FolderGameServices::SETTING, cloud); };
    ScriptedGame game(options, 11);
    TestApp& app = game.app;

    // The first start: consent, a won game, an unfinished one, the app paused.
    ASSERT_TRUE(app.RunUntilWorkDone([] { return Popup::GetByType<GdprPopup>() != nullptr; }, 30));
    ASSERT_TRUE(app.RunUntil([] { return !Popup::GetByType<GdprPopup>()->IsOpening(); }, 2));
    ASSERT_TRUE(app.Tap("GdprPopup/welcome/buttonAccept"));
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.NewEasyGame());
    game.Solve();
    app.Advance(3);
    app.GetEngine().SetPaused(true);
    app.GetEngine().SetPaused(false);
    app.App().Game()->telemetry->Local().Flush();

    // Every file of the player's a played run leaves; the pattern tables of the hints are
    // read from the build's folder, and nothing of them is written here.
    const std::vector<std::string> played = FilesUnder(data);
    const std::vector<std::string> expected = {"GameData/data", "GameData/data.bak", "analytics.jsonl", "gameLog.txt",
                                               "settings.json"};
    EXPECT_EQ(played, expected);
    EXPECT_EQ(FilesUnder(cloud), (std::vector<std::string>{"data_cloud", "data_cloud.meta.json"}));

    // Settings → About → Privacy Settings → delete → yes → yes, sure.
    ASSERT_TRUE(game.Settled());
    Popup::CloseByType<CompletePopup>(true);
    Popup::OpenByType<SettingsPopup>();
    app.Advance(0.5);
    ASSERT_TRUE(app.Tap("SettingsPopup/buttonAbout"));
    app.Advance(0.5);
    ASSERT_TRUE(app.Tap("PersonalPopup/buttonPrivacySettings"));
    app.Advance(0.5);
    ASSERT_TRUE(app.Tap("PrivacySettingsPopup/deleteMyData"));
    app.Advance(0.4);
    ASSERT_TRUE(app.Tap("PrivacySettingsPopup/deletingYes"));
    app.Advance(0.4);
    ASSERT_TRUE(app.Tap("PrivacySettingsPopup/requestConfirmationYes"));
    EXPECT_TRUE(app.GetEngine().IsQuitting());

    // Whatever comes after: a change, a pause, the quit, more frames.
    Wallet::Set("stats.game.total", 50);
    app.GetEngine().SetPaused(true);
    app.App().Quit();
    app.Step(3);
    EXPECT_EQ(FilesUnder(data), std::vector<std::string>{});
    EXPECT_EQ(FilesUnder(cloud), std::vector<std::string>{});
}

} // namespace
} // namespace korvel
