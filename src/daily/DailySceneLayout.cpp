// The daily screen's page: the header (back, settings), a card with the month pager (each
// page a month: its name and year between the month buttons, the cup and the medal count,
// the weekday headers over their columns and the six-row calendar), and the play button
// under it. Sized from the screen it fills; the card keeps a phone's width on a tablet.

#include <string>

#include "daily/CalendarController.h"
#include "daily/CalendarDateItem.h"
#include "daily/DailyChallengeCell.h"
#include "daily/DailyController.h"
#include "daily/DailySceneHandler.h"
#include "daily/RestoreDailyPopup.h"
#include "daily/TutorialDailyPopup.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/GreyOut.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "records/AwardPopup.h"
#include "log/GameLog.h"
#include "sound/SoundPlayer.h"
#include "ui/GameScene.h"
#include "ui/PageScroller.h"
#include "ui/ScreenLayout.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"
#include "ui/WidthLimit.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float PAD = RELATED; // inside the card, above and below the pages
// Beside the pages and around the card: on the narrowest canvas (about 950 wide) seven day
// cells are still whole touch targets; the cells' own room stands in for the padding.
constexpr float SIDE_PAD = 4;
constexpr float CARD_MARGIN = 8;
constexpr float TITLE_ROW = TOUCH_TARGET;      // month name and year between the buttons
constexpr float CUP_ROW = 144;                 // the cup and the medal count
constexpr float CUP = 128;
constexpr float WEEKDAY_ROW = 56;
constexpr float DATE_ROW = TOUCH_TARGET;       // one calendar row
constexpr float GRID = CalendarController::ROWS * DATE_ROW;
constexpr float PAGE_HEIGHT = TITLE_ROW + RELATED + CUP_ROW + RELATED + WEEKDAY_ROW + GRID;
constexpr float CARD_HEIGHT = PAGE_HEIGHT + 2 * PAD;
constexpr float WIDE_MARGIN = MARGIN;
// Wide enough for seven day cells that are each a whole touch target (and a little over).
constexpr float CARD_MAX_WIDTH = CalendarController::COLUMNS * TOUCH_TARGET + 2 * SIDE_PAD + 4 * RELATED;

} // namespace

DailyChallengeCell& DailyChallengeCell::Build(Node& page) {
    DailyChallengeCell& cell = page.Add<DailyChallengeCell>();
    cell.dailyGroup = &page;

    // Month name and year in the middle of the title row; the screen's month buttons stand
    // at its two ends, over the pager.
    Node& titles = UiBuild::Inset(page, "titles", TOUCH_TARGET + RELATED, TOUCH_TARGET + RELATED, 0, TITLE_ROW);
    Node& month = UiBuild::Row(titles, "monthNumText", 8, 64, 0);
    cell.monthNumText = &UiBuild::Label(month, "", {SECTION_TITLE, true, "title", TextAlign::Center, false});
    Node& year = UiBuild::Row(titles, "yearNumText", 72, 48, 0);
    cell.yearNumText = &UiBuild::Label(year, "", {CAPTION, false, "descr", TextAlign::Center, false});

    // The cup beside the medal count, the pair centred.
    float cupY = TITLE_ROW + RELATED;
    Node& cupRow = UiBuild::Row(page, "cupRow", cupY, CUP_ROW, 0);
    Node& cup = UiBuild::Place(cupRow, "cupGraphic", 0, (CUP_ROW - CUP) / 2, CUP, CUP);
    cup.anchorMin.x = cup.anchorMax.x = 0.5f;
    cup.anchoredPosition.x = -CUP - RELATED / 2;
    cell.cupGraphic = &cup.Add<Image>([](Image& i) {
        i.shape = ImageShape::Sprite;
        i.preserveAspect = true;
        i.raycastTarget = false;
    });
    cell.grayEffect = &cup.Add<GreyOut>();
    Node& medals = UiBuild::Place(cupRow, "medalText", 0, 0, 240, CUP_ROW);
    medals.anchorMin.x = medals.anchorMax.x = 0.5f;
    medals.anchoredPosition.x = RELATED / 2;
    cell.medalText = &UiBuild::Label(medals, "", {FIGURE * 0.75f, true, "title", TextAlign::Left, false});

    // Weekday headers: filled Monday first, each over its column of the Sunday-first grid.
    float weekY = cupY + CUP_ROW + RELATED;
    Node& week = UiBuild::Row(page, "dayShort", weekY, WEEKDAY_ROW, 0);
    for (int i = 0; i < 7; ++i) {
        int column = (i + 1) % CalendarController::COLUMNS;
        Node& label = week.AddChild("dayShortText[" + std::to_string(i) + "]");
        label.anchorMin = {float(column) / 7, 0};
        label.anchorMax = {float(column + 1) / 7, 1};
        label.sizeDelta = {0, 0};
        cell.dayShortText[size_t(i)] =
            &UiBuild::Label(label, "", {CAPTION, true, "descr", TextAlign::Center, false});
    }

    Node& grid = UiBuild::Row(page, "calendar", weekY + WEEKDAY_ROW, GRID, 0);
    Node& holder = grid.AddChild("holder");
    holder.Stretch();
    CalendarController& calendar = grid.Add<CalendarController>();
    calendar.holder = &holder;
    cell.calendar = &calendar;
    calendar.onCreated.Subscribe(Owner(cell), [&cell] { cell.OnCalendarCreated(); });
    calendar.onItemClick.Subscribe(Owner(cell), [](CalendarDateItem& item) {
        if (item.Interactable()) SoundPlayer::PlayUIClick();
    });
    return cell;
}

void DailySceneHandler::Build(Node& content) {
    BuildLayout(content);
}

void DailySceneHandler::BuildLayout(Node& content) {
    ScreenFrame frame = ScreenLayout::Build(content, "button_daily_challenges", true, true);
    titleText = frame.title;
    buttonBack = frame.buttonBack;
    buttonSettings = &ScreenLayout::AddHeaderButton(frame, "buttonSettings", "art/settings.svg");
    Node& body = *frame.body;

    auto limit = [](Node& node, float margin) {
        node.Add<WidthLimit>([margin](WidthLimit& w) {
            w.maxWidth = CARD_MAX_WIDTH;
            w.margin = margin;
        });
    };
    Node& card = UiBuild::Row(body, "card", RELATED, CARD_HEIGHT, CARD_MARGIN);
    limit(card, CARD_MARGIN);
    UiBuild::Panel(card, "panel", CARD_RADIUS);
    Node& view = UiBuild::Inset(card, "scroller", SIDE_PAD, SIDE_PAD, PAD, PAGE_HEIGHT);
    view.Add<Image>().color = Color::Clear(); // takes the swipes
    Node& pages = view.AddChild("content");
    view.Add<ScrollRect>([&](ScrollRect& s) {
        s.content = pages;
        s.horizontal = true;
        s.vertical = false;
    });
    scroller = &view.Add<PageScroller>();
    scroller->snapDuration = PAGE_TIME;
    scroller->onReloaded.Subscribe(Owner(*this), [this] { OnReloaded(); });
    scroller->onSnapFinish.Subscribe(Owner(*this), [this](Node& page, int index) { OnSnapFinish(page, index); });
    scroller->onSnapStartedDirection.Subscribe(Owner(*this), [this](SnapDirection d) { OnSnapStarted(d); });
    // The pages are built once for the months offered now; entering refills them.
    DailyController* daily = DailyController::Instance();
    challengeData = MonthRange(daily ? daily->MinYear : Clock::Now().Year(), Clock::Now());
    pagesBuiltFor = int(challengeData.size());
    scroller->Init(this, [](Node& parent) -> Node& {
        Node& page = parent.AddChild("Cell");
        DailyChallengeCell::Build(page);
        return page;
    });

    Node& previous = UiBuild::Place(view, "buttonPreviousMonth", 0, 0, TOUCH_TARGET, TOUCH_TARGET);
    buttonPreviousMonth = &UiBuild::IconButton(previous, "art/back.svg");
    Node& next = UiBuild::PlaceRight(view, "buttonNextMonth", 0, 0, TOUCH_TARGET, TOUCH_TARGET);
    buttonNextMonth = &UiBuild::IconButton(next, "art/back.svg");
    next.FindChild("icon")->localRotation = 180;

    Node& play = UiBuild::Row(body, "playGroup", RELATED + CARD_HEIGHT + GROUP, BUTTON_HEIGHT, WIDE_MARGIN);
    play.anchorMin.x = 0;
    limit(play, WIDE_MARGIN);
    play.Add<Group>();
    playGroup = &play;
    Node& button = UiBuild::Row(play, "buttonPlay", 0, BUTTON_HEIGHT, 0);
    UiBuild::Pill pill = UiBuild::PillButton(button, "button_play");
    buttonPlay = &pill.button;
    playText = &pill.caption;

    buttonBack->onClick.Subscribe(Owner(*this), [] {
        GameLog::Print(GameLog::UI(), "Button", "Back");
        SoundPlayer::PlayUIClick();
        GameScene::ChangeTo(GameScene::MAIN);
    });
    buttonSettings->onClick.Subscribe(Owner(*this), [this] { OnClickSettings(); });
    buttonPlay->onClick.Subscribe(Owner(*this), [this] { OnClickPlay(); });
    buttonNextMonth->onClick.Subscribe(Owner(*this), [this] { OnClickNextMonth(); });
    buttonPreviousMonth->onClick.Subscribe(Owner(*this), [this] { OnClickPreviousMonth(); });
}

} // namespace korvel
