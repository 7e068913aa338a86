/*
 * Builds the daily card and keeps its texts, cup and play-or-completed state current. Build
 * creates the nodes once and binds them to the view; Init then fills them from DailyController,
 * and since it only sets texts and switches nodes on or off, it can run again on a later visit.
 * The title and the date arrive through callbacks that hold a NodeRef and look the Text up again,
 * so a late string does nothing once the label is gone. A theme change repeats only the cup step.
 * Play leads straight to the daily challenge, or through the tutorial dialog while its counter is
 * still 0.
 */
#include "daily/DailyView.h"

#include "core/Wallet.h"
#include "daily/DailyController.h"
#include "daily/TutorialDailyPopup.h"
#include "localization/Loc.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/GreyOut.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "sound/SoundPlayer.h"
#include "themes/ThemeController.h"
#include "ui/Popup.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float TROPHY = 112;
// Also sets how far the title and date stay clear of the right edge, so a wider button narrows
// both texts.
constexpr float PLAY_WIDTH = 280;
} // namespace

std::string DailyView::BreakLines(std::string text) {
    // Searches for a backslash followed by the letter n and puts one real line break in their
    // place. The next search starts at `at + 1`, just past that break, so two sequences in a row
    // are both found.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

DailyView& DailyView::Build(Node& node) {
    UiBuild::Panel(node, "panel", CARD_RADIUS);
    DailyView& view = node.Add<DailyView>();
    Node& cup = UiBuild::Place(node, "trophy", GROUP, 0, TROPHY, TROPHY);
    cup.anchorMin.y = cup.anchorMax.y = cup.pivot.y = 0.5f;
    view.trophy = &cup.Add<Image>([](Image& i) {
        i.shape = ImageShape::Sprite;
        i.preserveAspect = true;
        i.raycastTarget = false;
    });
    view.grayEffect = &cup.Add<GreyOut>();

    // The texts get what is left between the cup and the button: on the left a gap, the cup and
    // another gap, on the right the button with a gap on either side.
    float textLeft = GROUP + TROPHY + GROUP;
    float textRight = GROUP + PLAY_WIDTH + RELATED;
    // Two lines of the title at the largest text size, the date under them.
    constexpr float TITLE_H = 120;
    Node& title = UiBuild::Inset(node, "titleText", textLeft, textRight, RELATED, TITLE_H);
    view.titleText = &UiBuild::Label(title, "", {CAPTION, true, "title", TextAlign::Left});
    // A long translation shrinks from CAPTION down to SMALLEST instead of spilling over the date
    // below.
    view.titleText->bestFit = true;
    view.titleText->bestFitMax = CAPTION;
    view.titleText->bestFitMin = SMALLEST;
    Node& date = UiBuild::Inset(node, "dateText", textLeft, textRight, RELATED + TITLE_H, 56);
    view.dateText = &UiBuild::Label(date, "", {BODY, false, "descr", TextAlign::Left, false});

    Node& play = UiBuild::PlaceRight(node, "playHolder", GROUP, 0, PLAY_WIDTH, BUTTON_HEIGHT);
    play.anchorMin.y = play.anchorMax.y = play.pivot.y = 0.5f;
    UiBuild::Pill pill = UiBuild::PillButton(play, "button_play");
    view.playHolder = &play;
    view.buttonPlayDaily = &pill.button;
    view.playText = &pill.caption;
    // Takes the same place as the play button, so just one of the two may be active. It starts
    // hidden, and Init picks between them.
    Node& done = UiBuild::PlaceRight(node, "completedHolder", GROUP, 0, PLAY_WIDTH, BUTTON_HEIGHT);
    done.anchorMin.y = done.anchorMax.y = done.pivot.y = 0.5f;
    view.completedHolder = &done;
    view.completedText = &UiBuild::Label(done, "title_completed", {BODY, true, "general", TextAlign::Right, false});
    done.SetActive(false);
    view.buttonPlayDaily->onClick.Subscribe(Owner(view), [&view] { view.OnClickPlay(); });
    return view;
}

void DailyView::OnAttach() {
    // Fetches the cup again for the new theme; otherwise the card would keep the old sprite until
    // the next Init.
    ThemeController::onThemeChanged.Subscribe(Owner(*this), [this](int) { CheckTrophy(); });
}

void DailyView::Init() {
    if (titleText) {
        NodeRef label(titleText->GetNode());
        // Uses the callback form because the string has to pass through BreakLines before it is
        // shown.
        Loc::GetLocStringAsync("title_daily_challenge", [label](const std::string& title) {
            Node* node = label.Get();
            if (Text* text = node ? node->Get<Text>() : nullptr) text->text = BreakLines(title);
        });
    }
    if (playText) Loc::GetLocStringAsync(playText, "button_play");
    if (completedText) Loc::GetLocStringAsync(completedText, "title_completed");
    DailyController* daily = DailyController::Instance();
    CalendarDate today = DailyController::CurrentDate();
    if (!daily || today.year < daily->MinYear) {
        if (dateText) dateText->text = "-";
        if (playHolder) playHolder->SetActive(false);
        if (completedHolder) completedHolder->SetActive(false);
        // No offered month matches such a date, so the cup of index 0 stands in.
        if (trophy && daily)
            if (auto sprite = daily->GetTrophySprite(0)) trophy->sprite = *sprite;
        return;
    }
    if (dateText) {
        if (std::optional<std::string> monthKey = Loc::GetMonthKey(today.month)) {
            NodeRef label(dateText->GetNode());
            // The day is copied because the month name may arrive after `today` has gone out of
            // scope. "March" and 5 give "March 5".
            int day = today.day;
            Loc::GetLocStringAsync(*monthKey, [label, day](const std::string& month) {
                Node* node = label.Get();
                if (Text* text = node ? node->Get<Text>() : nullptr) text->text = month + " " + std::to_string(day);
            });
        }
    }
    // Despite the name, true is treated here as "already solved": it shows the completed mark and
    // hides play.
    bool solved = daily->DailyAvailable();
    if (completedHolder) completedHolder->SetActive(solved);
    if (playHolder) playHolder->SetActive(!solved);
    CheckTrophy();
}

void DailyView::CheckTrophy() {
    DailyController* daily = DailyController::Instance();
    if (!trophy || !daily) return;
    // Months count from 1 and cup sprites from 0, so March (3) asks for sprite 2. Without a sprite
    // the previous one stays.
    if (auto sprite = daily->GetTrophySprite(DailyController::CurrentDate().month - 1)) trophy->sprite = *sprite;
    if (grayEffect) grayEffect->SetEnabled(false);
    trophy->color = Color::White();
}

void DailyView::OnClickPlay() {
    GameLog::Print(GameLog::UI(), "Button", "Play");
    SoundPlayer::PlayUIClick();
    // A count above 0 means the tutorial has been opened before, so the challenge starts at once.
    if (Wallet::GetCount("tutorial.scene.daily", 0) > 0) {
        if (DailyController* daily = DailyController::Instance()) daily->PlayDaily();
        return;
    }
    Popup::OpenByType<TutorialDailyPopup>([](TutorialDailyPopup& popup) {
        // However it closes (the button, the back key, the backdrop), today's daily follows.
        popup.onClose.Subscribe([] {
            if (DailyController* daily = DailyController::Instance()) daily->PlayDaily();
        });
    });
    // Set as soon as the tutorial is opened, not when it closes, so the next press skips it.
    Wallet::Set("tutorial.scene.daily", 1);
}

} // namespace korvel
