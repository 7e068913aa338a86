// How the consent dialog (both pages), the privacy settings (all three pages) and the about
// dialog look in two themes, three languages, a tall phone and a tablet: every label is
// drawn inside its card. The pictures go to build/looks/services/ for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "about/PersonalPopup.h"
#include "consent/GDPRBlurPopup.h"
#include "consent/GdprPopup.h"
#include "consent/PrivacySettingsPopup.h"
#include "platform/Text.h"
#include "support/PixelProbe.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

using Look = std::tuple<const char*, int, int>; // locale, screen width, height

TestAppOptions Screen(int width, int height) {
    TestAppOptions options;
    options.engine.screenWidth = width;
    options.engine.screenHeight = height;
    return options;
}

class ServicesLooks : public ::testing::TestWithParam<Look> {
protected:
    ServicesLooks()
        : ui(std::get<0>(GetParam()), {}, Screen(std::get<1>(GetParam()), std::get<2>(GetParam()))) {
        folder = std::string(KORVEL_BINARY_DIR) + "/looks/services";
        std::filesystem::create_directories(folder);
    }

    template <class T> T* OpenAndWait(std::function<void(T&)> setup = {}) {
        Popup::OpenByType<T>(std::move(setup));
        T* popup = Popup::GetByType<T>();
        if (popup) ui.app.RunUntil([popup] { return !popup->IsOpening(); }, 2);
        ui.app.Advance(0.4);
        return popup;
    }

    // Saves the picture and checks that each label is drawn, inside the dialog's card.
    void Shoot(const std::string& name, int theme, BasePopup& popup, const std::vector<Text*>& labels) {
        const auto& [locale, width, height] = GetParam();
        std::string file = folder + "/" + name + "_" + locale + "_" + std::to_string(width) + "x" +
                           std::to_string(height) + "_theme" + std::to_string(theme) + ".png";
        Screenshot shot = ui.app.Capture();
        ASSERT_TRUE(shot.SavePng(file));
        Rect canvas = ui.app.Root().WorldRect();
        Rect card = popup.tweenTarget.Get()->WorldRect();
        for (Text* label : labels) {
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->text.empty()) << name;
            EXPECT_GT(MarkedIn(shot, canvas, label->GetNode()), 20) << name << ": \"" << label->text << "\"";
            Rect r = label->GetNode().WorldRect();
            EXPECT_TRUE(r.x >= card.x - 1 && r.x + r.width <= card.x + card.width + 1 && r.y >= card.y - 1 &&
                        r.Top() <= card.Top() + 1)
                << name << ": \"" << label->text << "\" leaves the card";
        }
    }

    UiApp ui;
    std::string folder;
};

TEST_P(ServicesLooks, EveryPageShowsEveryLabelInBothThemes) {
    for (int theme : {0, 1}) {
        ThemeController::RaiseOnThemeChanged(theme);

        ASSERT_NE(OpenAndWait<GDPRBlurPopup>(), nullptr);
        GdprPopup* consent = OpenAndWait<GdprPopup>();
        ASSERT_NE(consent, nullptr);
        Shoot("consent_welcome", theme, *consent,
              {consent->welcomeText, consent->descriptionWelcomeText, consent->acceptText});
        consent->ShowPage(false);
        ui.app.Step();
        Shoot("consent_options", theme, *consent,
              {consent->welcomeText, consent->descriptionOptionsText, consent->closeText});
        Popup::CloseByType<GdprPopup>(true);
        Popup::CloseByType<GDPRBlurPopup>(true);
        ui.app.Step();

        PrivacySettingsPopup* privacy = OpenAndWait<PrivacySettingsPopup>();
        ASSERT_NE(privacy, nullptr);
        Shoot("privacy_settings", theme, *privacy,
              {privacy->titleText, privacy->privacySettingsDescrText, privacy->deleteMyDataText});
        privacy->OnClickDeleteMyData();
        ui.app.Advance(0.4);
        Shoot("privacy_deleting", theme, *privacy,
              {privacy->titleText, privacy->deletingYourDataDescrText, privacy->deletingYourDataDescr2Text,
               privacy->deletingYesText, privacy->deletingCancelText});
        privacy->OnClickDeletingYes();
        ui.app.Advance(0.4);
        Shoot("privacy_confirmation", theme, *privacy,
              {privacy->titleText, privacy->requestConfirmationDescrText, privacy->requestConfirmationDescr2Text,
               privacy->requestConfirmationYesText, privacy->requestConfirmationCancelText});
        Popup::CloseByType<PrivacySettingsPopup>(true);
        ui.app.Step();

        PersonalPopup* about = OpenAndWait<PersonalPopup>([](PersonalPopup& p) {
            p.Setup({{"1.4.2", 57, "https://site.example/privacy", "https://site.example/terms", ""}, nullptr, nullptr, {}});
        });
        ASSERT_NE(about, nullptr);
        Shoot("about", theme, *about,
              {about->titleText, about->versionText, about->privacyText, about->termsText,
               about->privacySettingsText, about->ourGamesText, about->googlePlayText, about->saveExitText});
        Popup::CloseByType<PersonalPopup>(true);
        ui.app.Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ServicesLooks,
                         ::testing::Values(Look{"en", 1080, 2400}, Look{"de", 1080, 2400}, Look{"ja", 1080, 2400},
                                           Look{"en", 1536, 2048}, Look{"de", 1536, 2048}, Look{"ja", 1536, 2048}),
                         [](const ::testing::TestParamInfo<Look>& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "x" +
                                    std::to_string(std::get<2>(info.param));
                         });

} // namespace
} // namespace korvel
