// How the consent dialog (both pages), the privacy settings (all three pages) and the about
// dialog look in two themes, three languages, two phones and a tablet: every label is drawn
// inside its card, and the card fits what it holds. The pictures go to build/looks/services/
// for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "about/PersonalPopup.h"
#include "consent/GDPRBlurPopup.h"
#include "consent/GdprPopup.h"
#include "consent/PrivacySettingsPopup.h"
#include "platform/Button.h"
#include "platform/LocalizationTables.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"
#include "platform/TextScale.h"
#include "rating/ServiceDialogLooks.h"
#include "support/PixelProbe.h"
#include "ui/UiStyle.h"
#include "ui/UiApp.h"

namespace korvel {
namespace {

using Look = std::tuple<const char*, int, int>; // locale, screen width, height

// What a person sees of a card's content, from the top down (y up): each button, and each
// label's drawn lines where they stand in its box.
struct Span {
    // World heights with y growing upwards, so top is the larger of the two.
    float top, bottom;
    std::string what;
};

// Walks the tree depth first and stops at an inactive node, so a page that is switched off adds no
// spans even when its root is passed in. A label's children are still visited, a button's are not.
void CollectSpans(const Node& node, std::vector<Span>& spans) {
    if (!node.ActiveInHierarchy()) return;
    Rect r = node.WorldRect();
    // The button test has to come before the label test: a button counts with its whole box, and
    // its caption, lying inside that box, would otherwise be reported as running into it.
    if (node.Get<Button>()) {
        spans.push_back({r.Top(), r.Bottom(), node.name});
        return; // its caption is inside it
    }
    if (const Text* label = node.Get<Text>(); label && !label->text.empty()) {
        // The height of the laid-out lines, not of the box, so a short text in a tall box leaves a
        // hole that can be measured.
        float drawn = static_cast<float>(TextMeasure::LayoutIn(*label, r.Size()).height);
        float top = r.Top();
        if (label->verticalAlignment == TextVerticalAlign::Middle) top -= (r.height - drawn) / 2;
        if (label->verticalAlignment == TextVerticalAlign::Bottom) top -= r.height - drawn;
        spans.push_back({top, top - drawn, node.name});
    }
    for (const auto& child : node.Children())
        CollectSpans(*child, spans);
}

// The largest empty stretch between the card's padding and the spans of `roots`, or between
// two of them; fails when a span leaves the padded card or runs into the next.
float LargestHole(const Rect& card, const std::vector<const Node*>& roots, const std::string& name) {
    // Spans from all the roots go into one list, so a title and the page below it are also checked
    // against each other.
    std::vector<Span> spans;
    for (const Node* root : roots)
        CollectSpans(*root, spans);
    // The walk gives tree order, which need not be the order on the screen; the loop below relies
    // on going from the highest top downwards.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.top > b.top; });
    const float padding = UiStyle::MARGIN, slack = 1;
    // `edge` is the lowest point covered so far, starting at the padding below the card's top. If
    // there are no spans it stays there, and the whole padded height comes back as the hole.
    float edge = card.Top() - padding, hole = 0;
    std::string above = "the card's top";
    for (const Span& span : spans) {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value. Two spans side by side also fail here, as the second starts above
        // the first one's bottom: the check is meant for content stacked in one column.
        EXPECT_LE(span.top, edge + slack) << name << ": " << span.what << " runs into " << above;
        // With the edge at 900, a span from 870 to 800 gives a hole of 30 and moves the edge to
        // 800; a next span starting at 790 leaves only 10, so the hole stays 30.
        hole = std::max(hole, edge - span.top);
        // The minimum keeps the edge from rising again when a span ends higher than one that came
        // before it.
        edge = std::min(edge, span.bottom);
        above = span.what;
    }
    EXPECT_GE(edge, card.Bottom() + padding - slack) << name << ": " << above << " leaves the card";
    // The stretch under the last span counts as well, down to the bottom padding, so content that
    // ends too early shows up as a hole.
    return std::max(hole, edge - (card.Bottom() + padding));
}

// Sets the screen size alone; the other options keep their defaults.
TestAppOptions Screen(int width, int height) {
    TestAppOptions options;
    options.engine.screenWidth = width;
    options.engine.screenHeight = height;
    return options;
}

// gtest builds a new fixture for each parameter, so each combination of language and screen runs
// in its own app. The themes do not: the test goes through both in the same app.
class ServicesLooks : public ::testing::TestWithParam<Look> {
protected:
    ServicesLooks()
        : ui(std::get<0>(GetParam()), {}, Screen(std::get<1>(GetParam()), std::get<2>(GetParam()))) {
        // The folder is made before the first picture is saved. It is no error for it to exist
        // already, which matters because each parameter comes through here.
        folder = std::string(KORVEL_BINARY_DIR) + "/looks/services";
        std::filesystem::create_directories(folder);
    }

    // Opens a dialog and lets its opening run out before anything is measured, as a card still
    // moving or growing would give wrong rectangles. It returns null when the dialog did not open,
    // and the caller has to assert on that, since a function with a return value cannot use ASSERT
    // itself.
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
        // One capture serves all the labels, and it is saved before they are checked, so a look
        // that fails still leaves its picture to examine.
        Screenshot shot = ui.app.Capture();
        ASSERT_TRUE(shot.SavePng(file));
        Rect canvas = ui.app.Root().WorldRect();
        // The card is the node that the opening animation works on, not the popup's own node;
        // CardOf takes the same one, so both kinds of check agree on the borders.
        Rect card = popup.tweenTarget.Get()->WorldRect();
        for (Text* label : labels) {
            // A failed ASSERT leaves this function only; the test that called it goes on with its
            // next check.
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->text.empty()) << name;
            // A text that is set may still not be visible, so the screenshot itself is probed at
            // the label's node.
            EXPECT_GT(MarkedIn(shot, canvas, label->GetNode()), 20) << name << ": \"" << label->text << "\"";
            Rect r = label->GetNode().WorldRect();
            // Compares the label's box, not its drawn lines, with the card on all four sides and
            // allows one unit of deviation. As y grows upwards, `y` is the lower border and Top()
            // the upper one.
            EXPECT_TRUE(r.x >= card.x - 1 && r.x + r.width <= card.x + card.width + 1 && r.y >= card.y - 1 &&
                        r.Top() <= card.Top() + 1)
                << name << ": \"" << label->text << "\" leaves the card";
        }
    }

    static Rect CardOf(BasePopup& popup) { return popup.tweenTarget.Get()->WorldRect(); }

    UiApp ui;
    std::string folder;
};

TEST_P(ServicesLooks, EveryPageShowsEveryLabelInBothThemes) {
    const auto& [locale, width, height] = GetParam();
    // Of the screens used, 1536x2048 gives 0.75 and is a tablet; 1080x1920 gives 0.56 and
    // 1080x2400 gives 0.45, both phones.
    const bool tablet = static_cast<float>(width) / static_cast<float>(height) >= 0.6f;
    // The largest gap accepted between neighbours: the regular distance between groups plus one
    // unit of tolerance.
    const float group = UiStyle::GROUP + 1;
    // Each pass closes every dialog it opened, because the second theme runs in the same app and
    // has to start without them.
    for (int theme : {0, 1}) {
        ThemeController::RaiseOnThemeChanged(theme);
        const std::string where = std::string(locale) + " theme " + std::to_string(theme);

        ASSERT_NE(OpenAndWait<GDPRBlurPopup>(), nullptr);
        GdprPopup* consent = OpenAndWait<GdprPopup>();
        ASSERT_NE(consent, nullptr);
        Shoot("consent_welcome", theme, *consent,
              {consent->welcomeText, consent->descriptionWelcomeText, consent->acceptText});
        const Rect consentCard = CardOf(*consent);
        // The messages and the button take the full width on a phone, 4/6 of the card on a tablet.
        const float block = tablet ? consentCard.width * 4 / 6 : consentCard.width - 2 * UiStyle::MARGIN;
        EXPECT_NEAR(consent->descriptionWelcomeText->GetNode().WorldRect().width, block, 1) << where;
        EXPECT_NEAR(consent->buttonAccept->GetNode().WorldRect().width, block, 1) << where;
        // The title lies outside the two page nodes, so it is handed over as a root of its own
        // together with the page that is showing.
        const float welcomeHole =
            LargestHole(consentCard, {&consent->welcomeText->GetNode(), consent->welcome}, "consent welcome " + where);
        consent->ShowPage(false);
        // The page switch needs a step of the app before it is captured and measured.
        ui.app.Step();
        Shoot("consent_options", theme, *consent,
              {consent->welcomeText, consent->descriptionOptionsText, consent->closeText});
        // Compares the position as well as the size, exactly and without tolerance: switching
        // pages must not move the card at all.
        EXPECT_EQ(CardOf(*consent), consentCard) << "the card changes size with the page, " << where;
        EXPECT_NEAR(consent->buttonClose->GetNode().WorldRect().width, block, 1) << where;
        const float optionsHole =
            LargestHole(consentCard, {&consent->welcomeText->GetNode(), consent->options}, "consent options " + where);
        // The longer message sets the pages' height: its page has no hole.
        EXPECT_LE(std::min(welcomeHole, optionsHole), group) << where;
        Popup::CloseByType<GdprPopup>(true);
        Popup::CloseByType<GDPRBlurPopup>(true);
        ui.app.Step();

        PrivacySettingsPopup* privacy = OpenAndWait<PrivacySettingsPopup>();
        ASSERT_NE(privacy, nullptr);
        Shoot("privacy_settings", theme, *privacy,
              {privacy->titleText, privacy->privacySettingsDescrText, privacy->deleteMyDataText});
        const Rect privacyCard = CardOf(*privacy);
        const Node* title = &privacy->titleText->GetNode();
        // Carries the smallest hole of the three pages. With holes of 60, 25 and 0 the result is 0
        // and the final check passes, so one page that fills the card is enough.
        float privacyHole = LargestHole(privacyCard, {title, privacy->privacySettingsView}, "privacy settings " + where);
        // The pages are reached through the dialog's own click handlers and therefore in this
        // order: settings, deleting, confirmation.
        privacy->OnClickDeleteMyData();
        ui.app.Advance(0.4);
        Shoot("privacy_deleting", theme, *privacy,
              {privacy->titleText, privacy->deletingYourDataDescrText, privacy->deletingYourDataDescr2Text,
               privacy->deletingYesText, privacy->deletingCancelText});
        EXPECT_EQ(CardOf(*privacy), privacyCard) << "the card changes size with the page, " << where;
        privacyHole = std::min(privacyHole, LargestHole(privacyCard, {title, privacy->deletingYourDataView},
                                                        "privacy deleting " + where));
        privacy->OnClickDeletingYes();
        ui.app.Advance(0.4);
        Shoot("privacy_confirmation", theme, *privacy,
              {privacy->titleText, privacy->requestConfirmationDescrText, privacy->requestConfirmationDescr2Text,
               privacy->requestConfirmationYesText, privacy->requestConfirmationCancelText});
        EXPECT_EQ(CardOf(*privacy), privacyCard) << "the card changes size with the page, " << where;
        privacyHole = std::min(privacyHole, LargestHole(privacyCard, {title, privacy->requestConfirmationView},
                                                        "privacy confirmation " + where));
        // The tallest page sets the area's height: that page has no hole.
        EXPECT_LE(privacyHole, group) << where;
        Popup::CloseByType<PrivacySettingsPopup>(true);
        ui.app.Step();

        // Version and links come from the caller through the setup callback; fixed values keep the
        // pictures the same from run to run.
        PersonalPopup* about = OpenAndWait<PersonalPopup>([](PersonalPopup& p) {
            p.Setup({{"1.4.2", 57, "https://site.example/privacy", "https://site.example/terms", ""}, nullptr, nullptr, {}});
        });
        ASSERT_NE(about, nullptr);
        Shoot("about", theme, *about,
              {about->titleText, about->versionText, about->privacyText, about->termsText,
               about->privacySettingsText, about->ourGamesText, about->googlePlayText, about->saveExitText});
        // This dialog is measured on a single page, so its own hole has to stay within the limit,
        // with no minimum over several pages to help it.
        EXPECT_LE(LargestHole(CardOf(*about), {about->popupGroup.Get()}, "about " + where), group) << where;
        Popup::CloseByType<PersonalPopup>(true);
        ui.app.Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ServicesLooks,
                         ::testing::Values(Look{"en", 1080, 2400}, Look{"de", 1080, 2400}, Look{"ja", 1080, 2400},
                                           Look{"en", 1080, 1920}, Look{"de", 1080, 1920}, Look{"ja", 1080, 1920},
                                           Look{"en", 1536, 2048}, Look{"de", 1536, 2048}, Look{"ja", 1536, 2048}),
                         [](const ::testing::TestParamInfo<Look>& info) {
                             // Gives names such as en_1080x2400. gtest accepts only letters,
                             // digits and underscores and wants each name once, so a locale with a
                             // hyphen, like pt-BR, could not be used here as it is.
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "x" +
                                    std::to_string(std::get<2>(info.param));
                         });

} // namespace
} // namespace korvel

namespace korvel {
namespace {

// The cards measure their texts on every layout pass, so a language, a longer text or a
// shorter screen gives a card that still holds everything.
class ServicesCards : public ::testing::Test {
protected:
    // Takes the app as an argument because the fixture owns none: the tests build their own, one
    // of them a new one for each combination. There is no setup callback, which is why the about
    // dialog is opened by hand further down.
    template <class T> T* Open(UiApp& ui) {
        Popup::OpenByType<T>();
        T* popup = Popup::GetByType<T>();
        if (popup) ui.app.RunUntil([popup] { return !popup->IsOpening(); }, 2);
        ui.app.Advance(0.2);
        return popup;
    }
    static Rect CardOf(BasePopup& popup) { return popup.tweenTarget.Get()->WorldRect(); }
    // Every shown label of the dialog drawn whole in its box.
    static void ExpectLabelsFit(UiApp& ui, BasePopup& popup, const std::string& where) {
        // Failures reported inside the shared helper carry this text, which tells the language,
        // screen and text size they belong to.
        SCOPED_TRACE(where);
        const Rect canvas = ui.app.Root().WorldRect();
        EXPECT_GT(ServiceDialogLooks::ExpectLabelsFit(ui.app.Capture(), canvas, popup.GetNode()), 2);
    }
};

TEST_F(ServicesCards, EveryLanguageFitsTheShortestShapesAtEveryTextSize) {
    // Twelve languages times two screens times three text sizes make 72 rounds.
    for (const char* locale : {"en", "de", "es", "fr", "it", "ja", "ko", "pt-BR", "ru", "tr", "zh-Hans", "zh-Hant"})
        for (auto [width, height, textSize] :
             {std::tuple{1536, 2048, 100}, std::tuple{1080, 1920, 100}, std::tuple{1536, 2048, 115},
              std::tuple{1080, 1920, 115}, std::tuple{1536, 2048, 130}, std::tuple{1080, 1920, 130}}) {
            // The app lives for one round only, so the about dialog, opened last, is not closed
            // explicitly.
            UiApp ui(locale, {}, Screen(width, height));
            // Set in every round, 100 included, and before the first dialog opens, so that no
            // round depends on the size used by the one before.
            ASSERT_TRUE(TextScale::SetPercent(textSize));
            const std::string where = std::string(locale) + " " + std::to_string(width) + "x" +
                                      std::to_string(height) + " at " + std::to_string(textSize) + " %";
            GdprPopup* consent = Open<GdprPopup>(ui);
            ASSERT_NE(consent, nullptr);
            consent->ShowPage(false);
            ui.app.Step();
            // The returned hole is dropped here on purpose. Only the checks inside count, for
            // overlaps and for leaving the card; the page shown need not be the tallest one, so a
            // hole is allowed.
            LargestHole(CardOf(*consent), {&consent->welcomeText->GetNode(), consent->options}, "consent " + where);
            ExpectLabelsFit(ui, *consent, "consent " + where);
            Popup::CloseByType<GdprPopup>(true);
            ui.app.Step();
            PrivacySettingsPopup* privacy = Open<PrivacySettingsPopup>(ui);
            ASSERT_NE(privacy, nullptr);
            privacy->OnClickDeleteMyData();
            ui.app.Advance(0.4);
            LargestHole(CardOf(*privacy), {&privacy->titleText->GetNode(), privacy->deletingYourDataView},
                        "privacy " + where);
            ExpectLabelsFit(ui, *privacy, "privacy " + where);
            Popup::CloseByType<PrivacySettingsPopup>(true);
            ui.app.Step();
            Popup::OpenByType<PersonalPopup>([](PersonalPopup& p) {
                p.Setup({{"1.4.2", 57, "https://site.example/privacy", "https://site.example/terms", ""},
                         nullptr, nullptr, {}});
            });
            PersonalPopup* about = Popup::GetByType<PersonalPopup>();
            // Has to come before the wait, whose condition dereferences the pointer.
            ASSERT_NE(about, nullptr);
            ui.app.RunUntil([about] { return !about->IsOpening(); }, 2);
            ui.app.Advance(0.2);
            LargestHole(CardOf(*about), {about->popupGroup.Get()}, "about " + where);
            ExpectLabelsFit(ui, *about, "about " + where);
        }
}

TEST_F(ServicesCards, TheConsentCardFollowsTheLanguageAndNeverLeavesTheScreen) {
    UiApp ui("en", {}, Screen(1080, 1920));
    GdprPopup* consent = Open<GdprPopup>(ui);
    ASSERT_NE(consent, nullptr);
    const Rect english = CardOf(*consent);
    const std::string englishText = consent->descriptionWelcomeText->text;

    // The language changes while the dialog is open and on its second page. The text compared
    // below belongs to the welcome page, so labels of the page not showing have to be translated
    // too.
    consent->ShowPage(false);
    ASSERT_TRUE(LocalizationTables::Current()->SelectLocale("de"));
    ui.app.Advance(0.2);
    EXPECT_NE(consent->descriptionWelcomeText->text, englishText);
    const Rect german = CardOf(*consent);
    EXPECT_GT(german.height, english.height); // the German details run longer
    // Only the options page is measured, so in German it has to be the page that sets the card's
    // height.
    EXPECT_LE(LargestHole(german, {&consent->welcomeText->GetNode(), consent->options}, "consent de"),
              UiStyle::GROUP + 1);

    // A text far too long for the screen: the card stops at the safe area less the margins,
    // and the message shrinks to stay inside it.
    std::string longer;
    for (int i = 0; i < 3; ++i)
        longer += consent->descriptionOptionsText->text + " ";
    // Written straight into the label, without a change of language, so the following step has to
    // pick up the new length through layout alone.
    consent->descriptionOptionsText->text = longer;
    ui.app.Step();
    const Rect card = CardOf(*consent);
    const Rect safe = consent->safeArea.Get()->WorldRect();
    EXPECT_NEAR(card.height, safe.height - 2 * UiStyle::MARGIN, 1);
    LargestHole(card, {&consent->welcomeText->GetNode(), consent->options}, "consent, a long text");
}

} // namespace
} // namespace korvel
