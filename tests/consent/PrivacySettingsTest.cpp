// The privacy settings on the whole app: its pages slide in and out, cancel on the last
// page lands on the first, the privacy link and the deletion go to the controller, and the
// back key closes it from any page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consent/ColorTags.h"
#include "consent/IPrivacySettings.h"
#include "consent/PrivacySettingsPopup.h"
#include "platform/Device.h"
#include "platform/Text.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

struct FakePrivacy final : IPrivacySettings {
    int deletes = 0;
    void OnDeleteMyData() override { ++deletes; }
    std::string GetUrlPrivacyPolicy() override { return "https://site.example/privacy"; }
};

class PrivacySettings : public ::testing::Test {
protected:
    PrivacySettings() : ui("en", {}, Options(&opened)) {}
    static TestAppOptions Options(std::vector<std::string>* opened) {
        TestAppOptions options;
        options.device = [opened](Device& device) {
            device.SetUrlOpener([opened](const std::string& url) {
                opened->push_back(url);
                return true;
            });
        };
        return options;
    }
    void SetUp() override {
        ASSERT_TRUE(ui.started);
        Popup::OpenByType<PrivacySettingsPopup>([this](PrivacySettingsPopup& p) { p.Setup(&controller); });
        popup = Popup::GetByType<PrivacySettingsPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(ui.app.RunUntil([this] { return !popup->IsOpening(); }, 2));
    }
    // Which pages show, first to last.
    std::vector<bool> Pages() const {
        return {popup->privacySettingsPage->ActiveInHierarchy(), popup->deletingYourDataPage->ActiveInHierarchy(),
                popup->requestConfirmationPage->ActiveInHierarchy()};
    }
    bool Tap(const std::string& name) { return ui.app.Tap("PrivacySettingsPopup/" + name); }
    std::string Title() const { return popup->titleText->text; }

    std::vector<std::string> opened;
    UiApp ui;
    FakePrivacy controller;
    PrivacySettingsPopup* popup = nullptr;
};

TEST_F(PrivacySettings, PagesSlideInFromTheRightAndCancelOnTheLastLandsOnTheFirst) {
    EXPECT_EQ(Pages(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Title(), "Privacy Settings");

    ASSERT_TRUE(Tap("deleteMyData"));
    EXPECT_EQ(Pages(), (std::vector<bool>{true, true, false}));
    // It starts one view width to the right, remembered, and rests in place after 0.33 s.
    const float width = popup->deletingYourDataView->WorldRect().width;
    EXPECT_FLOAT_EQ(popup->prevPos.x, width);
    EXPECT_GT(popup->deletingYourDataView->anchoredPosition.x, width / 2);
    ui.app.Advance(0.2);
    EXPECT_GT(popup->deletingYourDataView->anchoredPosition.x, 0);
    ui.app.Advance(0.15);
    EXPECT_FLOAT_EQ(popup->deletingYourDataView->anchoredPosition.x, 0);
    EXPECT_EQ(Title(), "Delete Your Data");

    ASSERT_TRUE(Tap("deletingYes"));
    ui.app.Advance(0.4);
    EXPECT_EQ(Pages(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Title(), "Are You Sure?");

    ASSERT_TRUE(Tap("requestConfirmationCancel"));
    // The middle page goes at once; the last slides out, then goes.
    EXPECT_EQ(Pages(), (std::vector<bool>{true, false, true}));
    ui.app.Advance(0.4);
    EXPECT_EQ(Pages(), (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(popup->requestConfirmationView->anchoredPosition.x, popup->prevPos.x);
    EXPECT_EQ(Title(), "Privacy Settings");
    EXPECT_EQ(controller.deletes, 0);

    // Cancel on the middle page slides it back out too.
    ASSERT_TRUE(Tap("deleteMyData"));
    ui.app.Advance(0.4);
    ASSERT_TRUE(Tap("deletingCancel"));
    ui.app.Advance(0.4);
    EXPECT_EQ(Pages(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Title(), "Privacy Settings");
}

TEST_F(PrivacySettings, TheLastYesHandsTheDeletionOverAndThePrivacyLinkOpensThePolicy) {
    const std::string accent = "<#" + HexRGB(ui.theme->GetBaseColor("general")) + ">";
    EXPECT_NE(popup->privacySettingsDescrText->text.find(accent), std::string::npos);
    popup->OnClickLink("terms");
    popup->OnClickLink("privacy");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://site.example/privacy"}));

    ASSERT_TRUE(Tap("deleteMyData"));
    ui.app.Advance(0.4);
    ASSERT_TRUE(Tap("deletingYes"));
    ui.app.Advance(0.4);
    ASSERT_TRUE(Tap("requestConfirmationYes"));
    EXPECT_EQ(controller.deletes, 1);
}

TEST_F(PrivacySettings, TheBackKeyClosesItFromAnyPage) {
    ASSERT_TRUE(Tap("deleteMyData"));
    ui.app.Advance(0.4);
    ASSERT_TRUE(Tap("deletingYes"));
    ui.app.Advance(0.4);
    ui.app.Back();
    EXPECT_TRUE(ui.app.RunUntil([] { return !Popup::GetByType<PrivacySettingsPopup>(); }, 2));
    EXPECT_EQ(controller.deletes, 0);
}

} // namespace
} // namespace korvel
