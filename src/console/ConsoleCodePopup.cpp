/*
 * Collects the digits typed on the pad and compares them with the code given to Setup. Bind
 * connects the buttons to the handlers. OnDigit and OnDelete change the entry and redraw the dots,
 * while OnEnter judges it and either opens the console or counts a refusal. These three ignore
 * taps once the popup is closing.
 */
#include "console/ConsoleCodePopup.h"

#include <algorithm>

#include "console/ConsoleAccess.h"
#include "console/DeveloperConsolePopup.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "sound/SoundPlayer.h"
#include "ui/Popup.h"

namespace korvel {

void ConsoleCodePopup::Bind() {
    for (size_t d = 0; d < digits.size(); ++d)
        if (digits[d]) digits[d]->onClick.Subscribe([this, d] { OnDigit(static_cast<int>(d)); });
    if (buttonDelete) buttonDelete->onClick.Subscribe([this] { OnDelete(); });
    if (buttonEnter) buttonEnter->onClick.Subscribe([this] { OnEnter(); });
    if (buttonClose)
        buttonClose->onClick.Subscribe([this] {
            SoundPlayer::PlayUIClick();
            CloseDialog(false);
        });
    ShowDots();
}

void ConsoleCodePopup::OnDigit(int digit) {
    if (IsClosing() || digit < 0 || digit > 9) return;
    SoundPlayer::PlayUIClick();
    // A tap on a full entry still clicks, but the thirteenth digit is dropped.
    if (entered.size() >= ConsoleAccess::MAX_DIGITS) return;
    entered.push_back(static_cast<char>('0' + digit));
    ShowDots();
}

void ConsoleCodePopup::OnDelete() {
    if (IsClosing()) return;
    SoundPlayer::PlayUIClick();
    if (!entered.empty()) entered.pop_back();
    ShowDots();
}

void ConsoleCodePopup::OnEnter() {
    if (IsClosing()) return;
    SoundPlayer::PlayUIClick();
    if (ConsoleAccess::Matches(entered, code)) {
        GameLog::Print(GameLog::UI(), "Console", "access code accepted");
        entered.clear();
        CloseDialog(false);
        Popup::OpenByType<DeveloperConsolePopup>();
        return;
    }
    // The count needs no reset, since a match closes the pad: refusals 1 and 2 leave it open, the
    // third closes it.
    ++refusals;
    GameLog::Error(GameLog::UI(), "Console", "wrong access code refused,", refusals, "of",
                   ConsoleAccess::MAX_ATTEMPTS);
    entered.clear();
    ShowDots();
    ShowRefusal();
    if (refusals >= ConsoleAccess::MAX_ATTEMPTS) CloseDialog(false);
}

void ConsoleCodePopup::ShowDots() {
    // One dot per digit entered, centred in the row; a line while there is none.
    const size_t shown = std::min(entered.size(), dots.size());
    // With no digits, shown - 1 would wrap around because it is unsigned, hence the separate 0.
    // Four digits give 4 * 36 + 3 * 20 = 204, so the dots stand at -84, -28, 28 and 84.
    const float width = shown == 0 ? 0 : shown * DOT + (shown - 1) * DOT_GAP;
    for (size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i]) continue;
        Node& dot = dots[i]->GetNode();
        dot.SetActive(i < shown);
        dot.anchoredPosition.x = -width / 2 + DOT / 2 + static_cast<float>(i) * (DOT + DOT_GAP);
    }
    if (Node* line = placeholder.Get()) line->SetActive(shown == 0);
}

void ConsoleCodePopup::ShowRefusal() {
    if (messageText) messageText->GetNode().SetActive(false);
    if (refusedText) refusedText->GetNode().SetActive(true);
}

} // namespace korvel
