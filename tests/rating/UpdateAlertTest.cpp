// The update alert: the rule over version numbers, and the whole app started again and
// again on one data folder as the published version moves: each newer version is announced
// once, remembered as decimal text in the settings store, on a dialog that takes no back key.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "rating/UpdateAlertController.h"
#include "rating/UpdateAlertPopup.h"
#include "startup/GameInfo.h"
#include "support/TempFolder.h"
#include "game/LeavePopup.h"
#include "ui/BackButton.h"
#include "ui/Popup.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

TEST(UpdateAlertRule, AnnouncesANewerPublishedVersionOnce) {
    struct Case {
        long long latest, current;
        const char* announced;
        const char* expected; // null: nothing to announce
    } cases[] = {
        {121, 120, "", "121"},   {121, 120, "121", nullptr}, {122, 120, "121", "122"},
        {0, 120, "", nullptr},   {-5, 120, "", nullptr},     {120, 120, "", nullptr},
        {119, 120, "", nullptr}, {121, 120, "0121", "121"},  {3000000000LL, 120, "", "3000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.latest) + " over " + std::to_string(c.current) + ", announced \"" +
                     c.announced + "\"");
        auto text = UpdateAlertController::VersionToAnnounce(c.latest, c.current, c.announced);
        ASSERT_EQ(text.has_value(), c.expected != nullptr);
        if (text) EXPECT_EQ(*text, c.expected);
    }
}

class UpdateAlertRuns : public ::testing::Test {
protected:
    // One start of the app at build 120 on the shared folder, the server publishing `latest`;
    // the test looks at it while it stands.
    std::unique_ptr<UiApp> Start(long long latest) {
        EXPECT_TRUE(FileSystem::WriteText(folder.File("remote_config.json"),
                                          "{\"latest_app_version\": " + std::to_string(latest) + "}"));
        TestAppOptions options;
        options.dataFolder = folder.Path();
        GameInfo info = GameInfo::Load();
        info.BUNDLE_VERSION_CODE = 120;
        options.info = info;
        options.device = [this](Device& device) {
            device.SetUrlOpener([this](const std::string& url) {
                opened.push_back(url);
                return true;
            });
        };
        return std::make_unique<UiApp>("en", InterfaceOptions{}, std::move(options));
    }
    // The alert once it has opened (null when none came after start-up).
    UpdateAlertPopup* Alert(UiApp& ui) {
        ui.app.Advance(0.2);
        UpdateAlertPopup* popup = Popup::GetByType<UpdateAlertPopup>();
        if (popup) ui.app.RunUntil([popup] { return !popup->IsOpening(); }, 2);
        ui.app.Advance(BackButton::timeEscapeInterval);
        return popup;
    }
    // What the settings file on disk holds for the alert.
    nlohmann::json Stored() {
        auto text = FileSystem::ReadText(folder.File(SettingsStore::FILE_NAME));
        if (!text) return nullptr;
        nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
        return settings.is_object() && settings.contains(UpdateAlertController::SETTING)
                   ? settings[UpdateAlertController::SETTING]
                   : nlohmann::json();
    }

    TempFolder folder;
    std::vector<std::string> opened;
};

TEST_F(UpdateAlertRuns, EachNewerVersionIsAnnouncedOnceAndTheDialogTakesNoBackKey) {
    const std::string storePage = GameInfo::Load().URL_GOOGLE_PLAY_GAME();
    {
        auto ui = Start(121);
        UpdateAlertPopup* alert = Alert(*ui);
        ASSERT_NE(alert, nullptr) << "121 over 120";
        EXPECT_EQ(Stored(), "121") << "remembered as decimal text before it shows";
        EXPECT_TRUE(ui->app.LogContains("[LOADING] UpdateStatus Current: 120 Latest: 121"));
        // The back key closes nothing: the alert stays, and the screen under it opens nothing
        // of its own (home would ask whether to quit).
        ui->app.Back();
        ui->app.Advance(0.6);
        EXPECT_EQ(Popup::GetByType<UpdateAlertPopup>(), alert);
        EXPECT_EQ(Popup::GetByType<LeavePopup>(), nullptr) << "the back key went past the alert";
        Rect canvas = ui->app.Root().WorldRect();
        Vec2 beside{canvas.x + 60, canvas.Top() - 60};
        ui->app.GetEngine().GetInput().PointerDown(beside);
        ui->app.GetEngine().GetInput().PointerUp(beside);
        ui->app.Advance(0.6);
        EXPECT_EQ(Popup::GetByType<UpdateAlertPopup>(), alert) << "a tap beside the card does not answer it";
        ASSERT_TRUE(ui->app.Tap("UpdateAlertPopup/buttonUpdate"));
        EXPECT_TRUE(ui->app.RunUntil([] { return !Popup::GetByType<UpdateAlertPopup>(); }, 2));
        EXPECT_EQ(opened, std::vector<std::string>{storePage});
    }
    {
        auto ui = Start(121);
        EXPECT_EQ(Alert(*ui), nullptr) << "121 again";
        EXPECT_EQ(Stored(), "121");
    }
    {
        auto ui = Start(122);
        ASSERT_NE(Alert(*ui), nullptr) << "122";
        EXPECT_EQ(Stored(), "122");
        ASSERT_TRUE(ui->app.Tap("UpdateAlertPopup/buttonLater"));
        EXPECT_TRUE(ui->app.RunUntil([] { return !Popup::GetByType<UpdateAlertPopup>(); }, 2));
        EXPECT_EQ(opened.size(), 1u) << "later opens nothing";
    }
    for (long long none : {0LL, 120LL}) {
        SCOPED_TRACE(none);
        auto ui = Start(none);
        EXPECT_EQ(Alert(*ui), nullptr);
        EXPECT_EQ(Stored(), "122");
        EXPECT_TRUE(ui->app.LogContains("[LOADING] UpdateStatus No app updated needed"));
    }
}

// The check waits for home: nothing is looked at while the loading dialog stands.
TEST_F(UpdateAlertRuns, TheCheckRunsOnceStartUpHasReachedHome) {
    auto ui = Start(125);
    UpdateAlertPopup* alert = Alert(*ui);
    ASSERT_NE(alert, nullptr);
    auto lines = ui->app.LogLines();
    auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(text) != std::string::npos; }) -
               lines.begin();
    };
    EXPECT_LT(at("[LOADING] Complete"), at("UpdateStatus Current: 120 Latest: 125"));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("UpdateStatus Current:") != std::string::npos;
                            }),
              1);
}

} // namespace
} // namespace korvel
