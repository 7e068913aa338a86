/*
 * Runs a short tutorial as a horizontal pager with one button that steps forward and closes the
 * dialog on the last page. Build creates the pager with the popup as its delegate, Start loads the
 * pages, and OnCellFill gives each its icon and text. The button's caption follows finished snaps,
 * so a swipe and a press both end in OnPanelChanged. The two captions arrive asynchronously and
 * are kept in fields, because later page changes need them again.
 */
#include "daily/TutorialDailyPopup.h"

#include <algorithm>
#include <cctype>

#include "localization/Loc.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "sound/SoundPlayer.h"
#include "themes/ThemeController.h"
#include "ui/PageScroller.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float TITLE_HEIGHT = 88;
constexpr float ICON_SIZE = 168;
constexpr float PANEL_HEIGHT = ICON_SIZE + GROUP + 280;
constexpr float HEIGHT = 2 * MARGIN + TITLE_HEIGHT + GROUP + PANEL_HEIGHT + GROUP + BUTTON_HEIGHT;
// Indexed by page number, in the same order as the descriptions chosen in OnCellFill.
const char* const PANEL_ART[TutorialDailyPopup::PANELS] = {"art/daily.svg", "art/medal.svg"};

// The lambda takes unsigned char because std::toupper is undefined for negative values, which
// bytes from 0x80 up can be in a plain char. "ok" becomes "OK", while the bytes of an accented
// letter pass through.
std::string Upper(std::string text) {
    // Only ASCII letters change: other scripts have no capitals or keep their own.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c < 0x80 ? char(std::toupper(c)) : char(c); });
    return text;
}

// Creates an empty page. OnCellFill looks up the children by the names "icon" and "info", so the
// names must match in both places.
Node& BuildPanel(Node& content) {
    Node& page = content.AddChild("panel");
    Node& icon = UiBuild::PlaceCentred(page, "icon", 0, ICON_SIZE, ICON_SIZE);
    icon.Add<Image>([](Image& i) {
        i.shape = ImageShape::Sprite;
        i.preserveAspect = true;
        i.raycastTarget = false;
    });
    // Takes the rest of the panel under the icon and its gap, which comes to 280.
    Node& info = UiBuild::Row(page, "info", ICON_SIZE + GROUP, PANEL_HEIGHT - ICON_SIZE - GROUP, 0);
    UiBuild::Label(info, "", {BODY, false, "title"});
    return page;
}
} // namespace

BasePopup* TutorialDailyPopup::Build(Node& holder) {
    PopupFrame frame;
    TutorialDailyPopup& popup = MakePopupRoot<TutorialDailyPopup>(holder, frame);
    BuildPopupFrame(popup, frame, {DIALOG_WIDTH, HEIGHT});
    Node& title = UiBuild::Row(*frame.content, "titleText", 0, TITLE_HEIGHT, 0);
    popup.titleText = &UiBuild::Label(title, "tutorial_daily_title", {DIALOG_TITLE, true, "title"});

    Node& view = UiBuild::Row(*frame.content, "scrollSnap", TITLE_HEIGHT + GROUP, PANEL_HEIGHT, 0);
    view.Add<Image>().color = Color::Clear(); // takes the swipes
    Node& content = view.AddChild("content");
    view.Add<ScrollRect>([&](ScrollRect& s) {
        s.content = content;
        s.horizontal = true;
        s.vertical = false;
    });
    popup.scrollSnap = &view.Add<PageScroller>();
    popup.scrollSnap->Init(&popup, &BuildPanel);

    // The offset works out to title, gap, pager, gap, so the button sits one GROUP below the
    // pager.
    Node& next = UiBuild::Row(*frame.content, "buttonNext", HEIGHT - 2 * MARGIN - BUTTON_HEIGHT, BUTTON_HEIGHT, 0);
    UiBuild::Pill pill = UiBuild::PillButton(next, "");
    popup.buttonNext = &pill.button;
    popup.nextText = &pill.caption;
    popup.buttonNext->onClick.Subscribe([&popup] { popup.OnClickNext(); });

    NodeRef self(frame.root);
    // Makes a callback that saves a string in the given field. The popup is found again through
    // its node, since it may have closed before the string arrives. With `show` the caption is
    // also written at once, because the first page is already up and no snap will set it; on the
    // last page that is skipped.
    auto store = [self](std::string TutorialDailyPopup::*field, bool show) {
        return [self, field, show](const std::string& value) {
            Node* node = self.Get();
            TutorialDailyPopup* p = node ? node->Get<TutorialDailyPopup>() : nullptr;
            if (!p) return;
            p->*field = value;
            if (show && p->nextText && p->CurrentPanel() < PANELS - 1) p->nextText->text = value;
        };
    };
    Loc::GetLocStringAsync("button_next", store(&TutorialDailyPopup::nextValue, true));
    Loc::GetLocStringAsync("button_ok", store(&TutorialDailyPopup::okValue, false));
    return &popup;
}

void TutorialDailyPopup::Start() {
    BasePopup::Start();
    if (!scrollSnap) return;
    scrollSnap->ReloadData();
    scrollSnap->JumpTo(0, Ease::Linear, 0);
    // Subscribed after the jump to page 0, so a snap reported during that jump cannot play the
    // click of a page change.
    scrollSnap->onSnapFinish.Subscribe(Owner(*this), [this](Node&, int index) { OnPanelChanged(index); });
}

int TutorialDailyPopup::CurrentPanel() const {
    return scrollSnap ? scrollSnap->CurrentIndex() : 0;
}

void TutorialDailyPopup::OnCellFill(Node& page, int index) {
    // An index outside the tutorial hides the page, so a valid one has to switch it on again below
    // in case the same node is refilled.
    if (index < 0 || index >= PANELS) {
        page.SetActive(false);
        return;
    }
    page.SetActive(true);
    if (Node* icon = page.FindChild("icon"))
        if (Image* image = icon->Get<Image>()) {
            image->sprite = PANEL_ART[index];
            // The calendar icon takes the theme's accent; the medal keeps its own colours.
            ThemeController* themes = ThemeController::Instance();
            image->color = index == 0 && themes ? themes->GetBaseColor("general") : Color::White();
        }
    Node* info = page.FindChild("info");
    Text* text = info ? info->Get<Text>() : nullptr;
    if (!text) return;
    if (index == 0) info1Text = text;
    else info2Text = text;
    Loc::GetLocStringAsync(text, index == 0 ? "tutorial_daily_desc_0" : "tutorial_daily_desc_1");
}

void TutorialDailyPopup::ShowButtonLabel(int panel) {
    if (!nextText) return;
    // The comparison with PANELS - 1 picks the last page, where the button closes the dialog and
    // so reads OK.
    nextText->text = panel < PANELS - 1 ? nextValue : Upper(okValue);
}

void TutorialDailyPopup::OnPanelChanged(int index) {
    // A press on the button has already made its sound and left `playClick` set, so only a swipe
    // clicks here. Clearing the flag lets the next swipe be heard.
    if (!playClick) SoundPlayer::PlayUIClick();
    playClick = false;
    ShowButtonLabel(index);
}

void TutorialDailyPopup::OnClickNext() {
    GameLog::Print(GameLog::UI(), "Button", "Next");
    playClick = true;
    SoundPlayer::PlayUIClick();
    // Without a pager there is nothing to step through, so the button simply closes the dialog.
    if (!scrollSnap || CurrentPanel() >= PANELS - 1) {
        CloseDialog(false);
        return;
    }
    // The caption is not touched here; it changes when the snap finishes and OnPanelChanged runs.
    scrollSnap->MoveNext();
}

} // namespace korvel
