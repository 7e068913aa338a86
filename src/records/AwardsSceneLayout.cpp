// The awards screen's page: the sub-page header (back, title, settings), three tabs with
// the marker under the selected one, and the pages that snap sideways: the daily page's
// list of year blocks (or its empty state) and the events and achievements pages' empty
// states. A year block is the year over a grid of cups, three to a row.

#include <string>

#include "platform/Button.h"
#include "platform/GreyOut.h"
#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "records/AwardCupCell.h"
#include "records/AwardsDailyCell.h"
#include "records/AwardsSceneHandler.h"
#include "ui/ScreenLayout.h"
#include "ui/SnapScrollRect.h"
#include "ui/TabStrip.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"
#include "ui/WidthLimit.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float CUP = 272;
constexpr float MONTH_LINE = 64;
// A locked cup: its picture in grey, a little darker than the unlocked one.
constexpr float LOCKED_BRIGHTNESS = 0.9f;

// Page `index` of three across the pages' content.
Node& AddPage(Node& content, const std::string& name, int index) {
    Node& page = content.AddChild(name);
    float third = 1.0f / float(AwardsSceneHandler::TAB_COUNT);
    page.anchorMin = {third * float(index), 0};
    page.anchorMax = {third * float(index + 1), 1};
    page.sizeDelta = {0, 0};
    return page;
}

} // namespace

AwardCupCell& AwardCupCell::Build(Node& parent) {
    Node& node = parent.AddChild("month");
    AwardCupCell& cell = node.Add<AwardCupCell>();
    Node& cup = UiBuild::PlaceCentred(node, "cupRend", GROUP, CUP, CUP);
    Image& image = cup.Add<Image>();
    image.shape = ImageShape::Sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    cell.cupRend = &image;
    cell.effect = &cup.Add<GreyOut>([](GreyOut& g) { g.brightness = LOCKED_BRIGHTNESS; });
    // The whole cell takes the tap (a drag of the list takes the press away).
    node.Add<Image>().color = Color::Clear();
    cell.button = &node.Add<Button>();
    cell.button->onClick.Subscribe(Owner(cell), [&cell] { cell.OnClick(); });
    Node& month = UiBuild::Row(node, "monthText", GROUP + CUP + RELATED, MONTH_LINE, RELATED);
    cell.monthText = &UiBuild::Label(month, "", {BODY, false, "title", TextAlign::Center, false});
    cell.monthText->bestFit = true;
    cell.monthText->bestFitMax = BODY;
    cell.monthText->bestFitMin = BODY * BEST_FIT_FLOOR;
    return cell;
}

Node& AwardsDailyCell::Build(Node& parent) {
    Node& block = UiBuild::Row(parent, "yearBlock", 0, YEAR_HEIGHT, 0);
    AwardsDailyCell& cell = block.Add<AwardsDailyCell>();
    Node& year = UiBuild::Row(block, "yearText", GROUP, YEAR_HEIGHT - GROUP, MARGIN);
    cell.yearText = &UiBuild::Label(year, "", {SECTION_TITLE, true, "title", TextAlign::Left, false});
    Node& grid = UiBuild::Row(block, "layout", YEAR_HEIGHT, 0, 0);
    cell.layout = grid;
    cell.awardsCupCellTemplate = [](Node& g) -> AwardCupCell& { return AwardCupCell::Build(g); };
    return block;
}

void AwardsSceneHandler::Build(Node& content) {
    ScreenFrame frame = ScreenLayout::Build(content, "button_awards", true, true);
    titleText = frame.title;
    buttonBack = frame.buttonBack;
    buttonSettings = &ScreenLayout::AddHeaderButton(frame, "buttonSettings", "art/settings.svg");
    Node& body = *frame.body;

    TabStripLook look;
    look.names = {"dailyTab", "eventsTab", "achTab"};
    TabStrip strip = TabStrip::Build(body, look);
    tabContent = *strip.content;
    buttons = strip.buttons;
    labels = strip.labels;
    dailyTabText = labels[0], eventsTabText = labels[1], achTabText = labels[2];
    line = *strip.marker;

    // The pages snap sideways under the tabs.
    Node& pagesView = body.AddChild("contentScroller");
    pagesView.Stretch();
    float top = TabStrip::HEIGHT;
    pagesView.sizeDelta.y = -top;
    pagesView.anchoredPosition.y = -top / 2;
    pagesView.Add<Image>().color = Color::Clear();
    Node& pages = pagesView.AddChild("content");
    pages.anchorMin = {0, 0};
    pages.anchorMax = {float(TAB_COUNT), 1};
    pages.pivot = {0, 0.5f};
    pages.sizeDelta = {0, 0};
    pagesView.Add<ScrollRect>([&](ScrollRect& s) {
        s.content = pages;
        s.horizontal = true;
        s.vertical = false;
    });
    contentScroller = &pagesView.Add<SnapScrollRect>([](SnapScrollRect& snap) {
        snap.itemsCount = TAB_COUNT;
        snap.time = TAB_MOVE;
    });

    Node& daily = AddPage(pages, "dailyPage", 0);
    Node& listView = daily.AddChild("dailyScroll");
    listView.Stretch();
    listView.Add<Image>().color = Color::Clear();
    Node& list = UiBuild::Row(listView, "content", 0, 0, 0);
    list.Add<WidthLimit>([](WidthLimit& w) {
        w.maxWidth = COLUMN_MAX_WIDTH;
        w.margin = MARGIN;
    });
    dailyScroll = &listView.Add<ScrollRect>([&](ScrollRect& s) {
        s.content = list;
        s.horizontal = false;
        s.vertical = true;
    });
    dailyScrollGroup = listView;
    dailyEmptyGroup = ScreenLayout::EmptyState(daily, "art/awards.svg", "dc_no_awards_0", "dc_no_awards_1");
    Node& parked = daily.AddChild("parked");
    parked.SetActive(false);
    scrollLoop.holder = parked;
    scrollLoop.scrollItem = [](Node& parent) -> Node& { return AwardsDailyCell::Build(parent); };

    Node& events = AddPage(pages, "eventsPage", 1);
    Node& eventList = events.AddChild("eventScroll");
    eventList.Stretch();
    eventList.SetActive(false); // no events yet
    eventScrollGroup = eventList;
    eventEmptyGroup = ScreenLayout::EmptyState(events, "art/awards.svg", "events_no_medal_0", "events_no_medal_1");
    // The achievements page has nothing of its own yet: the same empty state says so.
    Node& achievements = AddPage(pages, "achPage", 2);
    ScreenLayout::EmptyState(achievements, "art/awards.svg", "events_no_medal_0", "events_no_medal_1");
    SetPrepared(true);
}

} // namespace korvel
