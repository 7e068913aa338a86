// The about and account dialog on the whole app, reached through the settings dialog's
// About row: the version line, the links, the privacy settings with the root as their
// controller, save and exit, and the sign-in with its edge cases up to the app starting
// afresh with the player's progress after a sign-in that succeeded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "about/PersonalPopup.h"
#include "consent/PrivacySettingsPopup.h"
#include "core/UserDataIO.h"
#include "core/Wallet.h"
#include "game/LeavePopup.h"
#include "platform/Device.h"
#include "platform/Text.h"
#include "save/FakeGameServices.h"
#include "services/SettingsPopup.h"
#include "ui/AlertPopup.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

// The build number is printed even when it is 0, and accented letters in the label pass through
// unchanged.
TEST(PersonalPopupLine, TheVersionLineJoinsLabelVersionAndBuild) {
    EXPECT_EQ(PersonalPopup::VersionLine("Version", "1.4.2", 57), "Version 1.4.2 (57)");
    EXPECT_EQ(PersonalPopup::VersionLine("Versión", "0.1.0", 0), "Versión 0.1.0 (0)");
}

// The cloud slot outlives an app: each new root gets game services over the same state.
struct CloudState {
    bool signedIn = false;
    // Declining is the default, so a test that wants a sign-in to succeed must say so.
    SignInStatus answer = SignInStatus::Canceled;
    std::string slot;
    // The services made last, owned by the running app. A reload replaces them, so read this again
    // rather than keeping the pointer.
    FakeGameServices* current = nullptr;
};

struct AboutSetup {
    bool network = true;
    std::string company = "https://store.example/developer?id=maker";
};

// The callbacks run after this returns, so they hold the cloud state by shared pointer and the
// setup by copy. The list of opened addresses is a bare pointer and must outlive the app.
TestAppOptions Options(std::shared_ptr<CloudState> cloud, AboutSetup setup, std::vector<std::string>* opened) {
    TestAppOptions options;
    GameInfo info = GameInfo::Load();
    // Pinned so that the version line can be compared letter by letter whatever the game's own
    // info says.
    info.VERSION = "1.4.2";
    info.BUNDLE_VERSION_CODE = 57;
    info.URL_GOOGLE_PLAY_COMPANY = setup.company;
    options.info = info;
    // Runs for each new root, copying the cloud state into a fresh fake; later changes to the
    // state don't reach services already made.
    options.gameServices = [cloud] {
        auto made = std::make_unique<FakeGameServices>();
        made->authenticated = cloud->signedIn;
        made->signInAnswer = cloud->answer;
        made->slot = cloud->slot;
        made->slotExists = !cloud->slot.empty();
        cloud->current = made.get();
        return made;
    };
    options.device = [setup, opened](Device& device) {
        device.SetHasNetwork(setup.network);
        // Records the address and reports success; no browser is involved.
        device.SetUrlOpener([opened](const std::string& url) {
            opened->push_back(url);
            return true;
        });
    };
    return options;
}

class About : public ::testing::Test {
protected:
    std::shared_ptr<CloudState> cloud = std::make_shared<CloudState>();
    std::vector<std::string> opened;
    // Declared last so that it is destroyed first: the app's address opener writes to the list
    // above.
    std::unique_ptr<UiApp> ui;

    void Start(AboutSetup setup = {}) {
        ui = std::make_unique<UiApp>("en", InterfaceOptions{}, Options(cloud, setup, &opened));
        ASSERT_TRUE(ui->started);
    }
    // Settings → About, as the player goes.
    PersonalPopup* Open() {
        // Gives null when a popup doesn't finish opening in time or the row can't be tapped; the
        // tests assert on that before touching the dialog.
        Popup::OpenByType<SettingsPopup>();
        if (!ui->app.RunUntil([] { return Popup::GetByType<SettingsPopup>() && !Popup::GetByType<SettingsPopup>()->IsOpening(); }, 2))
            return nullptr;
        if (!ui->app.Tap("SettingsPopup/buttonAbout")) return nullptr;
        PersonalPopup* about = Popup::GetByType<PersonalPopup>();
        if (!about || !ui->app.RunUntil([about] { return !about->IsOpening(); }, 2)) return nullptr;
        return about;
    }
    bool Tap(const std::string& name) { return ui->app.Tap("PersonalPopup/" + name); }
};

TEST_F(About, ShowsTheVersionAndItsLinksLeadWhereTheySay) {
    Start();
    PersonalPopup* about = Open();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->versionText->text, "Version 1.4.2 (57)");
    EXPECT_EQ(about->titleText->text, "About");
    EXPECT_EQ(about->googlePlayText->text, "Sign In for Cloud Save");
    // Options changes only the version, build and developer address, so a fresh load gives the
    // privacy and terms addresses to expect.
    const GameInfo info = GameInfo::Load();
    ASSERT_TRUE(Tap("buttonPrivacy"));
    ASSERT_TRUE(Tap("buttonTerms"));
    ASSERT_TRUE(Tap("buttonOurGames"));
    EXPECT_EQ(opened, (std::vector<std::string>{info.URL_PRIVACY(), info.URL_TERMS(),
                                                "https://store.example/developer?id=maker"}));

    // The privacy settings answer to the app's root.
    ASSERT_TRUE(Tap("buttonPrivacySettings"));
    PrivacySettingsPopup* privacy = Popup::GetByType<PrivacySettingsPopup>();
    ASSERT_NE(privacy, nullptr);
    // Compared by address: it must be this very root, not another object with the same answers.
    EXPECT_EQ(privacy->controller, static_cast<IPrivacySettings*>(&ui->app.App()));
    EXPECT_EQ(privacy->controller->GetUrlPrivacyPolicy(), info.URL_PRIVACY());
}

TEST_F(About, AnEmptyDeveloperAddressOnlyClicks) {
    Start({true, ""});
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Tap("buttonOurGames"));
    // The log line checked below shows that the tap arrived, so an empty list means no address was
    // opened.
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(Popup::GetByType<PersonalPopup>(), nullptr);
    EXPECT_TRUE(ui->app.LogContains("[UI] Button Our Games"));
}

TEST_F(About, SaveAndExitAsksFirstAndHasSavedWhenAsking) {
    Start();
    ASSERT_NE(Open(), nullptr);
    Wallet::Set("stats.game.total", 7);
    ASSERT_TRUE(Tap("buttonSaveExit"));
    ASSERT_TRUE(ui->app.RunUntil([] { return Popup::GetByType<LeavePopup>() && !Popup::GetByType<LeavePopup>()->IsOpening(); }, 2));
    // The question is still unanswered here, so the save came before the player's choice, and the
    // app must go on running.
    EXPECT_NE(UserDataIO("GameData", "data").ReadContents(), "");
    EXPECT_FALSE(ui->app.GetEngine().IsQuitting());
}

TEST_F(About, SignedInTheSignInButtonOnlyClicks) {
    cloud->signedIn = true;
    Start();
    PersonalPopup* about = Open();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->googlePlayText->text, "Signed In");
    // Counted after the start, as signing in may already have been tried by then; only the tap's
    // effect is measured.
    const int signIns = cloud->current->signIns;
    ASSERT_TRUE(Tap("buttonGooglePlay"));
    // Time for a wrongly started sign-in to show up before the count is compared.
    ui->app.Advance(0.5);
    EXPECT_EQ(cloud->current->signIns, signIns);
    EXPECT_EQ(Popup::GetByType<AlertPopup>(), nullptr);
    EXPECT_EQ(ui->app.Reloads(), 0);
}

TEST_F(About, WithoutANetworkTheAlertShowsAndNoSignInStarts) {
    Start({false});
    ASSERT_NE(Open(), nullptr);
    const int signIns = cloud->current->signIns;
    ASSERT_TRUE(Tap("buttonGooglePlay"));
    AlertPopup* alert = Popup::GetByType<AlertPopup>();
    ASSERT_NE(alert, nullptr);
    ui->app.Step(); // the text arrives from the string table
    EXPECT_EQ(alert->descriptionText->text, "No internet connection. Check your network and try again.");
    EXPECT_EQ(cloud->current->signIns, signIns);
}

TEST_F(About, ADeclinedSignInLeavesTheDialogOpen) {
    Start();
    ASSERT_NE(Open(), nullptr);
    const int signIns = cloud->current->signIns;
    // The cloud's default answer, Canceled, plays the player who declines.
    ASSERT_TRUE(Tap("buttonGooglePlay"));
    ui->app.Advance(0.5);
    EXPECT_EQ(cloud->current->signIns, signIns + 1);
    EXPECT_EQ(cloud->current->lastMode, SignInInteractivity::CanPromptAlways);
    EXPECT_NE(Popup::GetByType<PersonalPopup>(), nullptr);
    EXPECT_EQ(ui->app.Reloads(), 0);
    EXPECT_FALSE(ui->app.GetEngine().IsQuitting());
}

TEST_F(About, ASignInThatSucceedsSavesAndStartsTheAppAfreshWithTheProgress) {
    Start();
    ASSERT_NE(Open(), nullptr);
    Wallet::Set("stats.game.total", 9);
    // This reaches the services in use now; the line after it is for the fake the next root gets,
    // which starts not signed in because signedIn stays false.
    cloud->current->signInAnswer = SignInStatus::Success;
    cloud->answer = SignInStatus::Success;
    ASSERT_TRUE(Tap("buttonGooglePlay"));
    // The old root went at the end of that frame, its progress saved; the new one starts.
    EXPECT_EQ(ui->app.Reloads(), 1);
    EXPECT_TRUE(ui->app.LogContains("[SCENE] Reload"));
    // The new root has not loaded its game yet, hence the wait below.
    EXPECT_FALSE(GameController::Loaded());
    ASSERT_TRUE(RunUntilStarted(ui->app));
    EXPECT_EQ(GameScene::SceneName(), "MainScene");
    // The fallback is 0, so 9 can only come from the progress carried over.
    EXPECT_EQ(Wallet::GetCount("stats.game.total", 0), 9);
    EXPECT_EQ(Popup::GetByType<PersonalPopup>(), nullptr);
    // The new root's settings dialog still has its About row and the sign-in shows as done.
    PersonalPopup* about = Open();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->googlePlayText->text, "Signed In");
}

} // namespace
} // namespace korvel
