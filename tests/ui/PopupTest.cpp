// Dialogs and the back key on the whole framework: opening and closing, the five events,
// the dialog database, the back key's debounce and receivers, and the alert.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "home/MainSceneHadler.h"
#include "platform/FileSystem.h"
#include "platform/BlurredStill.h"
#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "ui/AlertPopup.h"
#include "ui/BackButton.h"
#include "ui/NavigationBarView.h"
#include "ui/Popup.h"
#include "ui/PopupFrame.h"
#include "ui/UIController.h"
#include "ui/UiApp.h"
#include "ui/UiBuild.h"

namespace korvel {
namespace {

// Two test dialogs of one family, with a button that counts taps.
class FakeDialog : public BasePopup {
public:
    using BasePopup::BasePopup;
    // Raised by the button that BuildFake adds, so a test can tell a tap that reached the dialog
    // from one that was swallowed.
    int clicks = 0;
};
class FakeSettings : public FakeDialog {
public:
    // This name is the key that ties things together: it must equal the assetId given in SetUp,
    // and the tests also use it as the root of node paths such as "OptionsPopup/content".
    static constexpr const char* TYPE_NAME = "OptionsPopup";
    FakeSettings() : FakeDialog(TYPE_NAME) {}
};
class FakeLeave : public FakeDialog {
public:
    static constexpr const char* TYPE_NAME = "LeavePopup";
    FakeLeave() : FakeDialog(TYPE_NAME) {}
};

// A dialog whose name SetUp leaves out of the database, for the failure paths of opening.
class Unlisted : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "UnlistedPopup";
    Unlisted() : BasePopup(TYPE_NAME) {}
};

// Builds one fake dialog below the holder. Each instantiation is a plain function taking a Node
// and returning a BasePopup pointer, which is what lets SetUp put it in an AssetDictionary entry
// as the builder.
template <class T> BasePopup* BuildFake(Node& holder) {
    PopupFrame frame;
    T& popup = MakePopupRoot<T>(holder, frame);
    // The frame is passed through both calls first, because frame.content is dereferenced right
    // after to place the button.
    BuildPopupFrame(popup, frame, {800, 600});
    Node& ok = UiBuild::Place(*frame.content, "buttonOk", 0, 0, 704, 132);
    ok.Add<Image>();
    // The handler holds a reference to the popup, which fits because the button sits in that same
    // popup's content and goes with it.
    ok.Add<Button>().onClick.Subscribe([&popup] { ++popup.clicks; });
    return &popup;
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        AssetDictionary settings{"OptionsPopup", "", 0, &BuildFake<FakeSettings>, false};
        AssetDictionary leave{"LeavePopup", "", 0, &BuildFake<FakeLeave>, false};
        // The fakes stand in for the app's own dialogs of these names.
        ui.ui->Popups().templatesByKey.erase("LeavePopup");
        ui.ui->Popups().LoadDialogDatabase({settings, leave});
        ASSERT_TRUE(ui.Enter(GameScene::MAIN));
    }
    const std::vector<BasePopup*>& Open() { return ui.ui->Popups().GetPopups(); }
    template <class T> T* OpenAndWait(std::function<void(T&)> setup = {}) {
        Popup::OpenByType<T>(setup);
        T* popup = Popup::GetByType<T>();
        if (popup) ui.app.RunUntil([popup] { return !popup->IsOpening(); }, 2);
        return popup;
    }
    // Past the back key's half-second debounce.
    void Wait() { ui.app.Advance(0.6); }

    // GoogleTest makes a new fixture object for each test, so open dialogs and back receivers do
    // not carry over. Static events such as BasePopup::closing are not part of it and have to be
    // cleaned up by the test that subscribes.
    UiApp ui;
};

TEST_F(Dialogs, EventsComeInTheirOrderAndTheDialogIsDestroyedAfterClosing) {
    std::vector<std::string> events;
    // This event is static and reports any dialog's closing, unlike the five events below, which
    // belong to the one dialog.
    EventToken closingToken = BasePopup::closing.Subscribe([&](BasePopup&) { events.push_back("closing"); });
    // Subscribing in the setup callback matters: after OpenByType returns it would be too late to
    // record onOpening reliably.
    Popup::OpenByType<FakeSettings>([&](FakeSettings& s) {
        s.onOpening.Subscribe([&] { events.push_back("onOpening"); });
        s.onOpen.Subscribe([&] { events.push_back("onOpen"); });
        s.onClosing.Subscribe([&] { events.push_back("onClosing"); });
        s.onClose.Subscribe([&] { events.push_back("onClose"); });
        s.onCancel.Subscribe([&] { events.push_back("onCancel"); });
    });
    ASSERT_NE(ui.app.Find("OptionsPopup"), nullptr);
    // Lets the opening finish, so onOpen is recorded before the tap cancels the dialog.
    ui.app.Advance(0.5);
    // A tap on the backdrop outside the card cancels.
    ui.app.GetEngine().GetInput().PointerDown({540, 1800});
    ui.app.GetEngine().GetInput().PointerUp({540, 1800});
    ui.app.Advance(0.5);
    // The handler writes to the local vector, so it must be gone from the static event before the
    // test returns.
    BasePopup::closing.Unsubscribe(closingToken);
    // A cancel is announced before the close it causes, then the static event comes before the
    // dialog's own onClosing, and onClose ends the sequence once the closing animation is over.
    EXPECT_EQ(events, (std::vector<std::string>{"onOpening", "onOpen", "onCancel", "closing", "onClosing",
                                                "onClose"}));
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(ui.app.Find("OptionsPopup"), nullptr);
}

TEST_F(Dialogs, TheBlurredStillIsTakenOnOpeningAndLetGoWhenItHasFadedOut) {
    FakeSettings* popup = OpenAndWait<FakeSettings>();
    ASSERT_NE(popup, nullptr);
    Node* still = ui.app.Find("OptionsPopup/blurredStill");
    ASSERT_NE(still, nullptr);
    // Drawn under the dim backdrop, shown as taken once the dialog is open.
    EXPECT_EQ(still->SiblingIndex(), 0);
    // Taken when the frame is next drawn (headless tests draw on a shot).
    EXPECT_TRUE(still->Get<BlurredStill>()->IsCapturePending());
    FileSystem::MakeFolders(std::string(KORVEL_BINARY_DIR) + "/looks"); // also when run alone
    // The screenshot is what draws a frame here, and that turns the pending capture into a held
    // still.
    ASSERT_TRUE(ui.app.Screenshot(std::string(KORVEL_BINARY_DIR) + "/looks/ui_dialog_over_still.png"));
    EXPECT_TRUE(still->Get<BlurredStill>()->HasStill());
    EXPECT_EQ(still->Get<Image>()->color, Color::White());
    BlurredStill* blur = still->Get<BlurredStill>();
    // Starts as true so that the check at the end also fails if onClose never runs.
    bool heldAtClose = true;
    // The still is looked at inside the handler because the blur component is destroyed with the
    // dialog shortly after, when the pointer may no longer be used.
    popup->onClose.Subscribe([&] { heldAtClose = blur->HasStill(); });
    popup->CloseDialog();
    ui.app.Advance(0.2);
    EXPECT_TRUE(blur->HasStill()); // still fading out
    ui.app.Advance(0.2);
    EXPECT_FALSE(heldAtClose); // let go as its fade ended, before the dialog went
    EXPECT_TRUE(Open().empty());
}

// The same picture, sampled on a grid fine enough for any card or shade to show (the home
// screen's own glow changes a shade or two from frame to frame).
bool SameLook(const Screenshot& a, const Screenshot& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    auto near = [](int u, int v) { return std::abs(u - v) <= 4; };
    for (int y = 0; y < a.Height(); y += 16)
        for (int x = 0; x < a.Width(); x += 16) {
            Pixel p = a.At(x, y), q = b.At(x, y);
            if (!near(p.r, q.r) || !near(p.g, q.g) || !near(p.b, q.b)) return false;
        }
    return true;
}

TEST_F(Dialogs, AnOpeningShowsNothingUntilItsStillIsMadeThenTheCardRisesAndFadesIn) {
    ui.app.Step(); // home settled
    const Screenshot home = ui.app.Capture();
    Popup::OpenByType<FakeSettings>();
    FakeSettings* popup = Popup::GetByType<FakeSettings>();
    ASSERT_NE(popup, nullptr);
    ui.app.Root().ApplyLayouts(); // as a frame lays out a dialog opened by its input
    BlurredStill* still = ui.app.Find("OptionsPopup/blurredStill")->Get<BlurredStill>();
    Node* panel = ui.app.Find("OptionsPopup/panel");
    // Each frame of the lead is drawn and shows the screen as it was, while the still is
    // read back, blurred and stretched a step a frame.
    int unchanged = 0;
    for (; unchanged < 10; ++unchanged) {
        if (!SameLook(ui.app.Capture(), home)) break;
        ui.app.Step();
    }
    EXPECT_GE(unchanged, 3);
    EXPECT_TRUE(still->HasStill()); // ready before the first frame that shows the dialog
    EXPECT_GT(panel->EffectiveAlpha(), 0.0f);
    // Then the usual opening: the card in place, the content and the backdrop shown.
    ASSERT_TRUE(ui.app.RunUntil([popup] { return !popup->IsOpening(); }, 2));
    EXPECT_FLOAT_EQ(panel->EffectiveAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(ui.app.Find("OptionsPopup/content")->EffectiveAlpha(), 1.0f);
    EXPECT_EQ(ui.app.Find("OptionsPopup/fader")->Get<Image>()->color, popup->GetFadeColor().second);
    EXPECT_EQ(still->GetNode().Get<Image>()->color, Color::White());
}

TEST_F(Dialogs, ADialogClosedBeforeItShowedGoesWithoutShowing) {
    ui.app.Step(); // home settled
    const Screenshot home = ui.app.Capture();
    Popup::OpenByType<FakeSettings>();
    FakeSettings* popup = Popup::GetByType<FakeSettings>();
    ASSERT_NE(popup, nullptr);
    ui.app.Root().ApplyLayouts(); // as a frame lays out a dialog opened by its input
    ui.app.Capture();
    ui.app.Step();
    popup->CloseDialog();
    bool showed = false;
    for (int frame = 0; frame < 40 && !Open().empty(); ++frame) {
        showed = showed || !SameLook(ui.app.Capture(), home);
        ui.app.Step();
    }
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(showed);
}

TEST_F(Dialogs, OpeningAnOpenOrClosingDialogAgainDoesNothing) {
    FakeSettings* first = OpenAndWait<FakeSettings>();
    ASSERT_NE(first, nullptr);
    Popup::OpenByType<FakeSettings>();
    EXPECT_EQ(Open().size(), 1u);
    first->CloseDialog();
    // One frame is enough to be in the middle of closing but not to finish it, so the dialog is
    // still in the list.
    ui.app.Step();
    Popup::OpenByType<FakeSettings>();
    ASSERT_EQ(Open().size(), 1u);
    // The same pointer shows that the second call neither replaced the closing dialog nor added
    // another.
    EXPECT_EQ(Open()[0], first);
    ui.app.Advance(0.5); // destroyed now: a new one may open
    Popup::OpenByType<FakeSettings>();
    EXPECT_EQ(Open().size(), 1u);
    EXPECT_NE(Popup::GetByType<FakeSettings>(), nullptr);
}

TEST_F(Dialogs, ClosingAtOnceRaisesBothEventsInTheCallAndRemovesTheDialog) {
    FakeSettings* popup = OpenAndWait<FakeSettings>();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> events;
    popup->onClosing.Subscribe([&] { events.push_back("onClosing"); });
    popup->onClose.Subscribe([&] { events.push_back("onClose"); });
    // NodeRef turns false when its node is destroyed, so it can be tested after the call. The raw
    // popup pointer cannot.
    NodeRef root(popup->GetNode());
    popup->CloseDialog(true);
    EXPECT_EQ(events, (std::vector<std::string>{"onClosing", "onClose"}));
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(root); // destroyed within the call
}

TEST_F(Dialogs, ACloseWaitKeepsTheLookButTakesNoTaps) {
    // With a close wait of 0.3 the fade starts late: at 0.25 the backdrop's colour, the content's
    // alpha and the panel's scale must be those of an open dialog.
    FakeSettings* popup =
        OpenAndWait<FakeSettings>([](FakeSettings& s) { s.settings.faderCloseWait = 0.3f; });
    ASSERT_NE(popup, nullptr);
    Node* backdrop = ui.app.Find("OptionsPopup/fader");
    // Copied before closing, as the reference to compare with.
    Color shown = backdrop->Get<Image>()->color;
    popup->CloseDialog();
    ui.app.Advance(0.25);
    EXPECT_EQ(backdrop->Get<Image>()->color, shown);
    EXPECT_FLOAT_EQ(ui.app.Find("OptionsPopup/content")->EffectiveAlpha(), 1.0f);
    EXPECT_EQ(ui.app.Find("OptionsPopup/panel")->localScale, (Vec2{1, 1}));
    // Tap returning true does not mean that a handler ran. The button is found and pressed, yet
    // the click count stays at 0 because the dialog is already closing.
    ASSERT_TRUE(ui.app.Tap("OptionsPopup/buttonOk"));
    EXPECT_EQ(popup->clicks, 0);
    ASSERT_TRUE(ui.app.RunUntil([&] { return Open().empty(); }, 2));
}

TEST_F(Dialogs, APausedOpeningStandsStillUntilResumed) {
    Popup::OpenByType<FakeSettings>();
    FakeSettings* popup = Popup::GetByType<FakeSettings>();
    ui.app.Advance(0.1);
    // Paused 0.1 into the opening, so the alpha is taken partway. The next 0.5 would otherwise be
    // enough to complete the opening.
    popup->TogglePause();
    float alpha = ui.app.Find("OptionsPopup/content")->EffectiveAlpha();
    ui.app.Advance(0.5);
    EXPECT_FLOAT_EQ(ui.app.Find("OptionsPopup/content")->EffectiveAlpha(), alpha);
    EXPECT_TRUE(popup->IsOpening());
    popup->TogglePause();
    ui.app.Advance(0.5);
    EXPECT_FALSE(popup->IsOpening());
}

TEST_F(Dialogs, GetByTypeFindsTheOlderOfTwo) {
    FakeLeave* older = OpenAndWait<FakeLeave>();
    FakeSettings* newer = OpenAndWait<FakeSettings>();
    ASSERT_TRUE(older && newer);
    // Asking for the shared base class matches both dialogs, and the one opened first wins.
    EXPECT_EQ(Popup::GetByType<FakeDialog>(), older);
    // Closing by type closes both, newest first.
    std::vector<std::string> order;
    // No token is kept, so the static event is emptied with Clear below before the local vector
    // goes out of scope.
    BasePopup::closing.Subscribe([&](BasePopup& p) { order.push_back(p.PopupName()); });
    Popup::CloseByType<FakeDialog>(true);
    BasePopup::closing.Clear();
    EXPECT_EQ(order, (std::vector<std::string>{"OptionsPopup", "LeavePopup"}));
    EXPECT_TRUE(Open().empty());
}

TEST_F(Dialogs, BackTwiceWithinHalfASecondClosesOneDialog) {
    ASSERT_NE(OpenAndWait<FakeLeave>(), nullptr);
    FakeSettings* top = OpenAndWait<FakeSettings>();
    Wait();
    // Makes sure the HardwareBack line found below comes from the presses that follow.
    ui.app.ClearLog();
    ui.app.Back();
    // 0.2 is inside the half-second debounce, so the second press is dropped and the lower dialog
    // stays open. After the 0.6 of Wait the next press counts and reaches it.
    ui.app.Advance(0.2);
    ui.app.Back();
    EXPECT_TRUE(top->IsClosing());
    EXPECT_TRUE(ui.app.LogContains("[UI] Button HardwareBack"));
    EXPECT_FALSE(Popup::GetByType<FakeLeave>()->IsClosing());
    Wait();
    ui.app.Back();
    ASSERT_NE(Popup::GetByType<FakeLeave>(), nullptr);
    EXPECT_TRUE(Popup::GetByType<FakeLeave>()->IsClosing());
}

TEST_F(Dialogs, SettingsOverHomeThenTheLeaveDialogThenClosed) {
    ui.ui->Screen<MainSceneHadler>()->openLeaveDialog = [] { Popup::OpenByType<FakeLeave>(); };
    ASSERT_NE(OpenAndWait<FakeSettings>(), nullptr);
    Wait();
    ui.app.Back(); // closes settings
    Wait();
    EXPECT_EQ(Popup::GetByType<FakeSettings>(), nullptr);
    EXPECT_EQ(Popup::GetByType<FakeLeave>(), nullptr);
    ui.app.Back(); // home: the leave dialog
    ASSERT_NE(Popup::GetByType<FakeLeave>(), nullptr);
    Wait();
    ui.app.Back(); // closes it
    Wait();
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(GameScene::SceneName(), GameScene::MAIN);
    // Home stays registered for the next back.
    EXPECT_EQ(ui.ui->Back().Receivers().back(), static_cast<IEscape*>(ui.ui->Screen<MainSceneHadler>()));
}

TEST_F(Dialogs, BackDoesNothingDuringASwitchOrWhileInputIsOff) {
    ASSERT_TRUE(ui.Enter(GameScene::STATS));
    Wait();
    ASSERT_TRUE(GameScene::ChangeTo(GameScene::DAILY));
    ui.app.Advance(0.2);
    ui.app.Back();
    ASSERT_TRUE(ui.app.RunUntil([] { return !GameScene::IsChanging(); }));
    // Extra time after the switch has ended, so that a back press remembered from the middle of it
    // would show up as a change of scene.
    ui.app.Advance(0.5);
    EXPECT_EQ(GameScene::SceneName(), GameScene::DAILY); // no switch home followed

    UIController::OffRaycasts();
    Wait();
    ui.app.Back();
    ui.app.Step();
    EXPECT_FALSE(GameScene::IsChanging());
    UIController::OnRaycasts();
    // Sent one frame after the ignored press and still acted on, so a press made while input is
    // off does not start the debounce.
    ui.app.Back();
    EXPECT_TRUE(GameScene::IsChanging()); // input on again: back leads home
    ASSERT_TRUE(ui.app.RunUntil([] { return !GameScene::IsChanging(); }));
    EXPECT_EQ(GameScene::SceneName(), GameScene::MAIN);
}

TEST_F(Dialogs, ScreensTakeNoTapsDuringASwitch) {
    ASSERT_TRUE(GameScene::ChangeTo(GameScene::STATS));
    ui.app.Advance(0.5);
    // The tap lands while the switch to the statistics is still running. It must neither start
    // another switch nor move the bar's mark to the awards.
    ASSERT_TRUE(ui.app.Tap("navigation/awardsButton"));
    ASSERT_TRUE(ui.app.RunUntil([] { return !GameScene::IsChanging(); }));
    EXPECT_EQ(GameScene::SceneName(), GameScene::STATS);
    EXPECT_EQ(ui.ui->Bar().MarkedScene(), GameScene::STATS);
}

TEST_F(Dialogs, SuspendedBackResumesOnlyFromTheNextFrame) {
    ASSERT_TRUE(ui.Enter(GameScene::STATS));
    Wait();
    BackButton::SetEnablePass(false);
    ui.app.Back();
    EXPECT_FALSE(GameScene::IsChanging());
    BackButton::SetEnablePass(true);
    ui.app.Back(); // the press that ended the suspension
    EXPECT_FALSE(GameScene::IsChanging());
    // No Wait comes before this press: the two that were swallowed did not start the debounce.
    ui.app.Back();
    EXPECT_TRUE(GameScene::IsChanging());
}

TEST_F(Dialogs, UnknownKeysAndMissingTemplatesAreLoggedAndOpenNothing) {
    Popup::OpenByType<Unlisted>();
    EXPECT_TRUE(ui.app.LogContains("Not Found Popup: UnlistedPopup"));
    ui.ui->Popups().LoadDialogDatabase({{"UnlistedPopup", "popups/Nowhere", 0, {}, false}});
    Popup::OpenByType<Unlisted>();
    EXPECT_TRUE(ui.app.LogContains("Dialog template not found at popups/Nowhere"));
    ui.ui->Popups().LoadDialogDatabase({{"OptionsPopup", "popups/Other", 0, {}, false}});
    EXPECT_TRUE(ui.app.LogContains("Dialog key given twice: OptionsPopup"));
    // A template asked to be ready early is missed at once, not at its first opening.
    ui.ui->Popups().LoadDialogDatabase({{"EarlyPopup", "popups/Early", 0, {}, true}});
    EXPECT_TRUE(ui.app.LogContains("Dialog template not found at popups/Early"));
    EXPECT_TRUE(Open().empty());
}

TEST_F(Dialogs, AlertShowsItsTextAndOkRunsTheCallbackButBackDoesNot) {
    int clicked = 0;
    AlertPopup* alert =
        OpenAndWait<AlertPopup>([&](AlertPopup& a) { a.Setup("alert_no_connection", [&] { ++clicked; }); });
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->descriptionText->text, "No internet connection. Check your network and try again.");
    EXPECT_EQ(alert->okText->text, "OK");
    // The tap on OK runs the callback and starts the closing at once, with no frames to wait for.
    ASSERT_TRUE(ui.app.Tap("AlertPopup/buttonClick"));
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(alert->IsClosing());
    // The first alert has to be destroyed before the next one is opened, because opening a dialog
    // that is still closing does nothing.
    ui.app.Advance(0.5);
    Wait();

    OpenAndWait<AlertPopup>([&](AlertPopup& a) { a.Setup("alert_no_connection", [&] { ++clicked; }); });
    ui.app.Back();
    ui.app.Advance(0.5);
    // Still 1 from the first alert: the back key closed the second one without running its
    // callback.
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(Open().empty());
}

} // namespace
} // namespace korvel
