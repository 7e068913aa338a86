/*
 * Builds the two-button dialog and makes sure that it carries out one choice at most. Build lays
 * out the frame with an empty title and wires the buttons; Setup then has to supply the two
 * actions and the day for the title. Both button handlers share the `chosen` flag, run the stored
 * action and then close the dialog.
 */
#include "daily/RestoreDailyPopup.h"

#include "daily/DailyDay.h"
#include "localization/Loc.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "sound/SoundPlayer.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float TITLE_HEIGHT = 160;
// Sums the margins and rows that Build stacks: title, gap, button, smaller gap, button. A change
// to the rows has to be made here too.
constexpr float HEIGHT = 2 * MARGIN + TITLE_HEIGHT + GROUP + 2 * BUTTON_HEIGHT + RELATED;
} // namespace

BasePopup* RestoreDailyPopup::Build(Node& holder) {
    PopupFrame frame;
    RestoreDailyPopup& popup = MakePopupRoot<RestoreDailyPopup>(holder, frame);
    BuildPopupFrame(popup, frame, {DIALOG_WIDTH, HEIGHT});
    Node& title = UiBuild::Row(*frame.content, "titleText", 0, TITLE_HEIGHT, 0);
    popup.titleText = &UiBuild::Label(title, "", {DIALOG_TITLE, true, "title"});
    // The month and day make the title longer, so it may shrink to the BEST_FIT_FLOOR share of its
    // full size.
    popup.titleText->bestFit = true;
    popup.titleText->bestFitMax = DIALOG_TITLE;
    popup.titleText->bestFitMin = DIALOG_TITLE * BEST_FIT_FLOOR;

    float y = TITLE_HEIGHT + GROUP;
    Node& resume = UiBuild::Row(*frame.content, "continueButton", y, BUTTON_HEIGHT, 0);
    UiBuild::Pill resumePill = UiBuild::PillButton(resume, "button_continue");
    popup.continueButton = &resumePill.button;
    popup.continueText = &resumePill.caption;
    Node& restart = UiBuild::Row(*frame.content, "restartButton", y + BUTTON_HEIGHT + RELATED, BUTTON_HEIGHT, 0);
    UiBuild::Pill restartPill = UiBuild::PillButton(restart, "button_level_reset", "secondary", "title");
    popup.restartButton = &restartPill.button;
    popup.restartText = &restartPill.caption;
    popup.continueButton->onClick.Subscribe([&popup] { popup.OnClickContinue(); });
    popup.restartButton->onClick.Subscribe([&popup] { popup.OnClickRestart(); });
    return &popup;
}

void RestoreDailyPopup::Setup(const DailyDay* day, std::function<void()> onContinue,
                              std::function<void()> onRestart) {
    // Stored before the title check, so the buttons have their actions even when there is no label
    // to fill.
    continueCallback = std::move(onContinue);
    restartCallback = std::move(onRestart);
    if (!titleText) return;
    // `day` is read only here, before any string is requested. The callbacks carry copies of the
    // month key and number, so the day object need not outlive this call.
    std::optional<std::string> monthKey = day ? Loc::GetMonthKey(day->Month()) : std::nullopt;
    int dayNumber = day ? day->Day() : 0;
    NodeRef label(titleText->GetNode());
    Loc::GetLocStringAsync("title_daily_challenge_1", [label, monthKey, dayNumber](const std::string& title) {
        // With no day, or a month without a key, the title stands alone.
        if (!monthKey) {
            Node* node = label.Get();
            if (Text* text = node ? node->Get<Text>() : nullptr) text->text = title;
            return;
        }
        // Asked for inside the first callback so that both strings are at hand when the title is
        // put together; until then the label is left as it was.
        Loc::GetLocStringAsync(*monthKey, [label, title, dayNumber](const std::string& month) {
            Node* node = label.Get();
            if (Text* text = node ? node->Get<Text>() : nullptr)
                text->text = title + " - " + month + " " + std::to_string(dayNumber);
        });
    });
}

void RestoreDailyPopup::OnClickContinue() {
    if (chosen) return;
    // Set before the action runs, so a second tap on either button is ignored while the dialog is
    // closing. It is not reset here, so each dialog serves one choice.
    chosen = true;
    GameLog::Print(GameLog::UI(), "Button", "Continue");
    SoundPlayer::PlayUIClick();
    if (continueCallback) continueCallback();
    CloseDialog(false);
}

void RestoreDailyPopup::OnClickRestart() {
    if (chosen) return;
    chosen = true;
    GameLog::Print(GameLog::UI(), "Button", "Restart");
    SoundPlayer::PlayUIClick();
    // Runs before the close is requested, so the action starts with the dialog still up.
    if (restartCallback) restartCallback();
    CloseDialog(false);
}

} // namespace korvel
