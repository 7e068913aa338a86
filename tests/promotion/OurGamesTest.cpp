// The maker's other games through the whole app: the configured list and the installed
// games' file read as plain data, the home entry's badge (once a run, placed after the
// title, with its punch), the dialog's cells with their installed and "new" marks (each
// game new once ever), the taps (this game's own cell, a store address, an empty one) and
// the dialog's grid on a phone and a tablet.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameNotifications.h"
#include "core/Wallet.h"
#include "home/MainSceneHadler.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"
#include "platform/TextScale.h"
#include "promotion/CrossPromotion.h"
#include "promotion/InstalledApps.h"
#include "promotion/OurGameCell.h"
#include "promotion/OurGamesController.h"
#include "promotion/OurGamesPopup.h"
#include "startup/GameInfo.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"
#include "ui/UiApp.h"
#include "ui/UiStyle.h"
#include "ui/WidthLimit.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

const char* const OWN = "com.korvel.puzzle";
const char* const PEBBLES = "com.korvel.pebblewise";
const char* const GLIMMER = "com.korvel.glimmer"; // no store page yet
const char* const TANGLE = "com.korvel.tangle";

// Each game stands for one kind of store address: this game's own, a relative one, none at all,
// and a full one on another host. The badge list names the three others and leaves this game out.
nlohmann::json Configuration() {
    auto game = [](const char* title, const char* key, const char* package, const std::string& url) {
        return nlohmann::json{{"title", title}, {"locKey", key}, {"storeUrl", url}, {"package", package},
                              {"icon", "art/app_icon.svg"}};
    };
    return {{"PACKAGE_NAME", OWN},
            {"STORE_HOST", "https://store.test/"},
            {"ourGames",
             {game("Korvel", "our_game_korvel", OWN, std::string("/store/apps/details?id=") + OWN),
              game("Pebblewise", "our_game_pebblewise", PEBBLES, std::string("/store/apps/details?id=") + PEBBLES),
              game("Glimmer", "our_game_glimmer", GLIMMER, ""),
              game("Tangle", "our_game_tangle", TANGLE, "https://elsewhere.test/tangle")}},
            {"ourGamesBadges", {PEBBLES, GLIMMER, TANGLE}}};
}

TEST(OurGamesConfig, ReadsTheListPutsRelativeAddressesOnTheHostAndFindsThisGame) {
    nlohmann::json document = Configuration();
    // Six entries go in and four come out: an entry without a package and one that is not an
    // object are skipped, and neither spoils the rest of the list.
    document["ourGames"].push_back(nlohmann::json{{"title", "No package"}}); // left out
    document["ourGames"].push_back(42);                                     // left out
    OurGamesConfig config = OurGamesConfig::FromJson(document, OWN);
    ASSERT_EQ(config.ourGames.size(), 4u);
    // The host ends in a slash and the configured path begins with one, yet the joined address has
    // a single slash between them.
    EXPECT_EQ(config.ourGames[1].storeUrl, "https://store.test/store/apps/details?id=com.korvel.pebblewise");
    // An empty address stays empty; were it put on the host, the game would seem to have a store
    // page.
    EXPECT_EQ(config.ourGames[2].storeUrl, "");
    EXPECT_EQ(config.ourGames[3].storeUrl, "https://elsewhere.test/tangle");
    ASSERT_TRUE(config.currentGame);
    EXPECT_EQ(config.currentGame->package, OWN);
    EXPECT_EQ(config.badges, (std::vector<std::string>{PEBBLES, GLIMMER, TANGLE}));

    // A document without the keys gives an empty list and does not throw.
    EXPECT_TRUE(OurGamesConfig::FromJson(nlohmann::json::object(), OWN).ourGames.empty());
    // When no entry has the running package, there is no current game, although the list itself is
    // read.
    EXPECT_FALSE(OurGamesConfig::FromJson(Configuration(), "com.other.app").currentGame);
}

// The text must be an array made up of strings alone. One wrong element rejects it all: with
// Pebblewise followed by a 7, the result is a failure and not a list holding Pebblewise.
TEST(OurGamesInstalledApps, AListOfPackagesOrAFailure) {
    struct Case {
        const char* text;
        bool ok;
        bool pebblesInstalled;
    } cases[] = {
        {R"(["com.korvel.pebblewise", "com.korvel.tangle"])", true, true},
        {"[]", true, false},
        {R"({"packages": []})", false, false},
        {R"(["com.korvel.pebblewise", 7])", false, false},
        {R"(["com.korvel.pebblewise")", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto apps = InstalledApps::FromText(c.text, error);
        EXPECT_EQ(apps.has_value(), c.ok);
        // The error text is filled exactly when there is no list, so a caller can go by either.
        EXPECT_EQ(error.empty(), c.ok);
        if (apps) EXPECT_EQ(apps->IsInstalled(PEBBLES), c.pebblesInstalled);
    }
    // No file at all: the query stands and nothing is installed.
    TempFolder folder;
    std::string error;
    // A missing file differs from an empty one: the empty text above is a failure, while no file
    // means a valid answer with no games in it.
    auto none = InstalledApps::Query(folder.Path(), error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->IsInstalled(PEBBLES));
}

// The defaults are the tall phone that the fixture uses; the grid test passes its own sizes.
TestAppOptions WithConfiguration(int width = 1080, int height = 2400) {
    TestAppOptions options;
    options.info = GameInfo::FromJson(Configuration());
    options.engine.screenWidth = width;
    options.engine.screenHeight = height;
    return options;
}

// Starts the whole app on the test configuration and records, through the address opener and the
// click event, what a tap causes. The pointers to the home screen and its entry refer to objects
// that live inside the app.
class OurGamesTest : public ::testing::Test {
protected:
    explicit OurGamesTest(TestAppOptions options = WithConfiguration()) : ui("en", {}, std::move(options)) {
        home = ui.ui->Screen<MainSceneHadler>();
        // A fatal assertion cannot be used in a constructor, so a missing screen leaves a null
        // here for the tests to check.
        entry = home ? home->ourGames : nullptr;
        // Stands in for the device's own opener, so taps leave their address in a list and no
        // browser starts. Returning true reports the address as opened.
        ui.app.GetEngine().GetDevice().SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        clickToken = GameNotifications::onOurGameClick.Subscribe([this](const std::string& title) {
            clicked.push_back(title);
        });
    }
    // The event is static and outlives this object, and the handler holds its address: left
    // subscribed, a tap in a later test would call into a destroyed fixture.
    ~OurGamesTest() override { GameNotifications::onOurGameClick.Unsubscribe(clickToken); }

    // Home entered again (the badge is dealt with on every entry).
    void EnterHome() {
        // Home is already the current scene, so another one is entered first to make the next line
        // a real entry.
        ASSERT_TRUE(ui.Enter(GameScene::STATS));
        ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    }
    OurGamesPopup* OpenDialog() {
        // Not fatal, because a function that returns a value cannot use a fatal assertion; callers
        // check the returned pointer for null.
        EXPECT_TRUE(ui.app.Tap("MainScene/ourGames"));
        ui.app.Advance(0.6);
        return Popup::GetByType<OurGamesPopup>();
    }
    void CloseDialog() {
        ui.app.Back();
        ui.app.Advance(0.6);
        EXPECT_EQ(Popup::GetByType<OurGamesPopup>(), nullptr);
    }
    OurGameCell* Cell(const std::string& package) {
        Node* node = ui.app.Find("OurGamesPopup/cell_" + package);
        return node ? node->Get<OurGameCell>() : nullptr;
    }
    // Goes through the packages in a fixed order, so the result can be compared with a literal
    // list whatever the order of the cells. A game without a cell counts as not marked.
    std::vector<std::string> NewMarks() {
        std::vector<std::string> marked;
        for (const char* package : {OWN, PEBBLES, GLIMMER, TANGLE})
            if (OurGameCell* cell = Cell(package); cell && cell->badgeNew->active) marked.push_back(package);
        return marked;
    }
    bool BadgeShown() { return entry && entry->badge && entry->badge->IsVisible(); }

    UiApp ui;
    MainSceneHadler* home = nullptr;
    OurGamesController* entry = nullptr;
    std::vector<std::string> opened, clicked;
    EventToken clickToken = 0;
};

TEST_F(OurGamesTest, TheBadgeShowsOnceARunAfterAGameJustAfterTheTitleAndPunches) {
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->GetNode().IsVisible());
    EXPECT_EQ(entry->titleText->text, "More Games");
    EXPECT_FALSE(BadgeShown()) << "no game played at start-up";

    // One game played makes the badge due, but it is the next entry to home that raises it.
    Wallet::Set("stats.game.total", 1);
    EnterHome();
    ASSERT_TRUE(BadgeShown());
    // The offset is the width of the words plus the badge's own width: words 240 wide and a badge
    // of 40 give 280.
    EXPECT_FLOAT_EQ(entry->badge->anchoredPosition.x,
                    TextMeasure::PreferredSize(*entry->titleText).x + entry->badge->sizeDelta.x);
    float largest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Read before the step, so the scale the badge starts with is among the 60 samples and a
        // peak in the first frame is not missed.
        largest = std::max(largest, entry->badge->localScale.x);
        ui.app.Step();
    }
    EXPECT_GT(largest, 1.2f) << "the badge punches";
    EXPECT_FLOAT_EQ(entry->badge->localScale.x, 1.0f) << "and settles";
    // A larger text size: the badge follows the end of the larger words at once.
    const float before = entry->badge->anchoredPosition.x;
    ASSERT_TRUE(TextScale::SetPercent(130));
    // A single frame: the badge must follow the new size without waiting for another entry to
    // home.
    ui.app.Step();
    EXPECT_GT(entry->badge->anchoredPosition.x, before);
    EXPECT_FLOAT_EQ(entry->badge->anchoredPosition.x,
                    TextMeasure::PreferredSize(*entry->titleText).x + entry->badge->sizeDelta.x);
    // The package is itself the wallet key, and raising the badge sets each listed game's count to
    // 1.
    for (const char* id : {PEBBLES, GLIMMER, TANGLE})
        EXPECT_EQ(Wallet::GetCount(id, 0), 1) << id;

    // Once in the run, even with an id unseen again.
    Wallet::Set(GLIMMER, 0);
    EnterHome();
    EXPECT_FALSE(BadgeShown());
}

TEST_F(OurGamesTest, EachGameIsMarkedNewOnceEverAndOnlyAfterTheBadge) {
    // Without the badge this run, nothing is marked new.
    ASSERT_NE(OpenDialog(), nullptr);
    // No game has been played yet, so the badge was not raised, and opening the dialog by itself
    // marks nothing.
    EXPECT_TRUE(NewMarks().empty());
    CloseDialog();
    EXPECT_EQ(Wallet::GetCount(PEBBLES, 0), 1) << "opening counts every badge id as raised";

    // A later version highlights them afresh: the badge comes back once.
    for (const char* id : {PEBBLES, GLIMMER, TANGLE})
        Wallet::Set(id, 0);
    Wallet::Set("stats.game.total", 3);
    // Only Tangle's key is set beforehand, which is why it is missing from the marks expected
    // below, though it counts towards the badge like the others.
    Wallet::Set(TANGLE + std::string(OurGamesController::SHOW_SUFFIX), 1); // shown new before
    // The badge can still come up in this run, because the first opening happened without it.
    EnterHome();
    ASSERT_TRUE(BadgeShown());
    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_FALSE(BadgeShown()) << "opening puts the badge away";
    EXPECT_EQ(NewMarks(), (std::vector<std::string>{PEBBLES, GLIMMER}));
    // The suffix is written out here and not taken from the constant, so a change to the stored
    // key, which would make old marks count as unseen, fails the test.
    for (const char* id : {PEBBLES, GLIMMER, TANGLE})
        EXPECT_EQ(Wallet::GetCount(id + std::string("_show"), 0), 1) << id;
    CloseDialog();

    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_TRUE(NewMarks().empty()) << "the second opening marks nothing";
}

TEST_F(OurGamesTest, TapsOpenTheStorePageRaiseTheEventOrCloseOnThisGamesOwnCell) {
    struct Case {
        const char* package;
        // The addresses a tap hands to the opener. The list beside it holds the titles the click
        // event carries, which are the configured ones and not the longer names shown in the
        // cells.
        std::vector<std::string> opened;
        std::vector<std::string> clicked;
        bool closes;
    } cases[] = {
        {PEBBLES, {"https://store.test/store/apps/details?id=com.korvel.pebblewise"}, {"Pebblewise"}, false},
        {GLIMMER, {}, {"Glimmer"}, false}, // no address: nothing opens, the tap still counts
        {OWN, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        // The recorders live as long as the fixture, so each case starts by emptying them.
        opened.clear();
        clicked.clear();
        // The first two taps leave the dialog up, so it is opened once and then reused until this
        // game's own cell closes it.
        if (!Popup::GetByType<OurGamesPopup>()) ASSERT_NE(OpenDialog(), nullptr);
        ASSERT_TRUE(ui.app.Tap(std::string("OurGamesPopup/cell_") + c.package));
        ui.app.Advance(0.6);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(clicked, c.clicked);
        EXPECT_EQ(Popup::GetByType<OurGamesPopup>() == nullptr, c.closes);
    }
    EXPECT_TRUE(ui.app.LogContains("[UI] Button Our Game Glimmer"));
}

TEST_F(OurGamesTest, AnInstalledGameShowsItsMarkAndNeverTheNewOne) {
    // Written while the app is already running, so the mark can appear only if the file is read
    // after start-up.
    ASSERT_TRUE(FileSystem::WriteText(FileSystem::Join(ui.app.DataFolder(), InstalledApps::FILE_NAME),
                                      std::string("[\"") + PEBBLES + "\"]"));
    // Raises the badge so that Pebblewise would be marked new if it were not installed; without
    // this the check on its new mark would prove nothing.
    Wallet::Set("stats.game.total", 1);
    EnterHome();
    ASSERT_NE(OpenDialog(), nullptr);
    OurGameCell* pebbles = Cell(PEBBLES);
    OurGameCell* glimmer = Cell(GLIMMER);
    ASSERT_TRUE(pebbles && glimmer);
    EXPECT_TRUE(pebbles->badge->active);
    EXPECT_FALSE(pebbles->badgeNew->active) << "installed wins over new";
    EXPECT_FALSE(glimmer->badge->active);
    EXPECT_TRUE(glimmer->badgeNew->active);
}

TEST_F(OurGamesTest, ABrokenInstalledGamesFileIsLoggedOnceAndShowsNoMarks) {
    ASSERT_TRUE(FileSystem::WriteText(FileSystem::Join(ui.app.DataFolder(), InstalledApps::FILE_NAME), "[\"com."));
    // Two openings against one logged failure: the second must neither report the broken file
    // again nor start showing marks.
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(OpenDialog(), nullptr);
        for (const char* package : {OWN, PEBBLES, GLIMMER, TANGLE}) {
            // The cells are built even when the query fails; only their installed marks stay off.
            ASSERT_NE(Cell(package), nullptr);
            EXPECT_FALSE(Cell(package)->badge->active);
        }
        CloseDialog();
    }
    int failures = 0;
    for (const std::string& line : ui.app.LogLines())
        failures += line.find("installed-apps query failed") != std::string::npos;
    EXPECT_EQ(failures, 1);
}

TEST_F(OurGamesTest, WithoutABadgeObjectTheEntryStillOpensTheDialog) {
    ASSERT_NE(entry, nullptr);
    // Hidden first, since once the pointer is cleared the controller has no way to reach the
    // object.
    entry->badge->SetActive(false);
    entry->badge = nullptr;
    // Asks for the badge directly, then lets half a second pass, so both the call and any
    // animation after it have to cope with the null.
    entry->SetBadge(true);
    ui.app.Advance(0.5);
    Wallet::Set("stats.game.total", 1);
    EnterHome(); // raises the badge: nothing to show it on
    ASSERT_NE(OpenDialog(), nullptr);
    // The marks still appear, so whether the badge was raised is remembered apart from the object
    // that shows it.
    EXPECT_EQ(NewMarks(), (std::vector<std::string>{PEBBLES, GLIMMER, TANGLE}));
}

TEST_F(OurGamesTest, NamesBreakWhereTheTableSaysAndThePageZoomsWhileTheDialogIsUp) {
    // Two levels above the home content is the layer that is scaled. It is fetched before the
    // dialog opens and used again after it closes.
    Node* layer = GameScene::ContentOf(GameScene::MAIN)->Parent()->Parent();
    ASSERT_NE(OpenDialog(), nullptr);
    // The shown name comes from the text table through the game's key, line break included; the
    // configured title would be plain "Pebblewise".
    EXPECT_EQ(Cell(PEBBLES)->title->text, "Pebblewise\nStone Sorting");
    EXPECT_EQ(Cell(OWN)->title->text, "Korvel");
    EXPECT_FLOAT_EQ(layer->localScale.x, OurGamesPopup::PAGE_ZOOM);
    CloseDialog();
    // Closing must undo the zoom completely, or the page would stay scaled with no dialog over it.
    EXPECT_FLOAT_EQ(layer->localScale.x, 1.0f);
}

// The grid on a phone and on a tablet: two cells a row inside the card, as wide as the
// card's rule says (a tablet's width divided first).
TEST(OurGamesGrid, TwoCellsARowInsideTheCardOnAPhoneAndATablet) {
    struct Case {
        int width, height;
        // Handed to CellWidth, which has its own rule for tablets.
        bool tablet;
    } cases[] = {{1080, 2400, false}, {1080, 1920, false}, {1536, 2048, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        UiApp ui("en", {}, WithConfiguration(c.width, c.height));
        ASSERT_TRUE(ui.app.Tap("MainScene/ourGames"));
        ui.app.Advance(0.6);
        auto* popup = Popup::GetByType<OurGamesPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->cells.size(), 4u);
        Rect card = popup->panel->WorldRect();
        // Taken from the popup's node, so the width is in the canvas units that the rectangles
        // below use and not in screen pixels.
        float canvasWidth = popup->GetNode().Size().x;
        // Worked out with the same functions the dialog offers, so this checks that the laid-out
        // cells follow the rule, not the rule's own numbers.
        float expected =
            OurGamesPopup::CellWidth(WidthLimit::DialogCardWidth(canvasWidth, UiStyle::DIALOG_WIDTH), c.tablet);
        Rect first = popup->cells[0]->GetNode().WorldRect();
        Rect second = popup->cells[1]->GetNode().WorldRect();
        Rect third = popup->cells[2]->GetNode().WorldRect();
        EXPECT_NEAR(first.width, expected, 0.5f);
        EXPECT_NEAR(first.height, expected * OurGamesPopup::CELL_ASPECT, 0.5f);
        EXPECT_NEAR(second.x - first.Right(), OurGamesPopup::SPACING, 0.5f);
        EXPECT_NEAR(first.y, second.y, 0.5f) << "side by side";
        // With y pointing up, a lower row has its top edge below the bottom edge of the first
        // cell.
        EXPECT_LT(third.Top(), first.y) << "the third starts a row";
        // The side margins equal the gap between the cells, so a card is two cells and three
        // spacings wide.
        EXPECT_NEAR(first.x - card.x, OurGamesPopup::SPACING, 0.5f);
        EXPECT_NEAR(card.Right() - second.Right(), OurGamesPopup::SPACING, 0.5f);
        // The third cell opens the last of the two rows, so its lower edge stands for the bottom
        // of the grid.
        EXPECT_GE(third.y, card.y) << "the whole grid inside the card";
    }
}

} // namespace
} // namespace korvel
