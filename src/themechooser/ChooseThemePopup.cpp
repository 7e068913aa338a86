/*
 * Keeps one theme card marked and turns a tap into a theme change. Bind wires the cards and marks
 * the current theme; later taps go through Select, which moves the mark, and only then are the
 * theme events raised. The popup listens to the change event itself to recolour its backdrop.
 */
#include "themechooser/ChooseThemePopup.h"

#include <cctype>

#include "platform/BlurredStill.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "sound/SoundPlayer.h"
#include "log/GameLog.h"
#include "themes/ThemeController.h"

namespace korvel {

namespace {

// A card's two looks and its check mark.
void ShowSelected(Node& card, bool on) {
    // Child 0 is the selected look and child 1 the default one, so exactly one of them is active.
    if (card.ChildCount() >= 2) {
        card.Child(0).SetActive(on);
        card.Child(1).SetActive(!on);
    }
    if (Node* check = card.FindChild("check")) check->SetActive(on);
}

} // namespace

// Turns "Dark Blue" into "theme_name_dark_blue". The casts are needed because the character
// functions are undefined for negative char values.
std::string ChooseThemePopup::NameKey(const std::string& themeName) {
    std::string key = NAME_KEY_PREFIX;
    for (char c : themeName)
        key += std::isalnum(static_cast<unsigned char>(c)) ? char(std::tolower(static_cast<unsigned char>(c)))
                                                           : '_';
    return key;
}

void ChooseThemePopup::Bind() {
    for (size_t i = 0; i < themeButtons.size(); ++i) {
        Button* button = themeButtons[i];
        ShowSelected(button->GetNode(), false);
        button->onClick.Subscribe([this, i] { OnClickTheme(int(i)); });
    }
    if (buttonOk) buttonOk->onClick.Subscribe([this] { OnClickOk(); });

    int current = ThemeController::Theme();
    // A theme index without a card falls back to the first card; only the mark moves, the theme
    // stays as it is.
    if (current < 0 || size_t(current) >= themeButtons.size()) current = 0;
    // Calls Select and not OnClickTheme, so opening the dialog plays no click and raises no theme
    // change.
    if (!themeButtons.empty()) Select(current);

    // The backdrop was made in the theme the dialog opened in.
    ThemeController::onThemeChanged.Subscribe(Owner(*this), [this](int index) {
        ThemeController* theme = ThemeController::Instance();
        if (!theme) return;
        Color shade = theme->GetBaseColor(index, "shade");
        // Both ends share the same shade, so the fade changes opacity alone.
        settings.fadeColorFrom = shade.WithAlpha(0);
        settings.fadeColorTo = shade;
        Node* backdrop = fader.Get();
        Image* image = backdrop ? backdrop->Get<Image>() : nullptr;
        if (image && !IsOpening() && !IsClosing()) image->color = shade;
        // The still under the card shows the page as it was: take it again, recoloured.
        Node* stillNode = staticBluredScreen.Get();
        if (auto* still = stillNode ? stillNode->Get<BlurredStill>() : nullptr; still && !IsClosing())
            still->Capture();
    });
}

bool ChooseThemePopup::Select(int index) {
    // Also refuses the card already marked, which would otherwise be unmarked again below as
    // lastButton.
    if (index < 0 || size_t(index) >= themeButtons.size() || index == selected) return false;
    Button* button = themeButtons[size_t(index)];
    Node& card = button->GetNode();
    ShowSelected(card, true);
    if (lastButton) ShowSelected(lastButton->GetNode(), false);
    lastButton = button;
    lastSelect = card.ChildCount() >= 2 ? &card.Child(0) : nullptr;
    lastDefault = card.ChildCount() >= 2 ? &card.Child(1) : nullptr;
    selected = index;
    return true;
}

void ChooseThemePopup::OnClickTheme(int index) {
    SoundPlayer::PlayUIClick();
    // A tap on the marked card still clicks but raises no events.
    if (!Select(index)) return;
    GameLog::Print(GameLog::UI(), "Select", "Change Theme", index);
    // Listeners of the pre-change event run before any listener of the change itself.
    ThemeController::RaiseOnThemePreChanged(index);
    ThemeController::RaiseOnThemeChanged(index);
}

void ChooseThemePopup::OnClickOk() {
    SoundPlayer::PlayUIClick();
    CloseDialog(false);
}

} // namespace korvel
