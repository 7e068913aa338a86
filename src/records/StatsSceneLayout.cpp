// The statistics screen's page: the sub-page header (back, title, settings), the strip of
// tabs with the selected tab's marker and the line under them, and the pager filling the
// rest. Each page is a vertical list of cards: a section title over big figures (and, in
// the time card, the last games' times as bars), then the reset button.

#include <string>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "records/StatsSceneHandler.h"
#include "records/StatsView.h"
#include "ui/PageScroller.h"
#include "ui/ScreenLayout.h"
#include "ui/TabStrip.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"
#include "ui/WidthLimit.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float LINE_HEIGHT = 2;
constexpr float STAT_FIGURE = 72;
constexpr float SECTION_LINE = 64;
constexpr float CHART_HEIGHT = 176;
// A caption may take two lines (a long translation wraps rather than being cut), at the
// largest text size too, set on the lower one so a short caption sits right over its figure.
constexpr float CAPTION_LINES = 112;
constexpr float CAPTION_ONE_LINE = 48; // what the shared captioned figure gives it
const float FIGURE_HEIGHT = UiBuild::CaptionedFigureHeight(STAT_FIGURE) + CAPTION_LINES - CAPTION_ONE_LINE;

// A card of the page: its section title; figures rows are added under it.
struct Card {
    Node& group; // the card and the gap under it, laid out by the view
    Node& card;
    Text& title;
    float height = 0; // of the card's content so far
};

Card AddCard(StatsView& view, Node& content, const std::string& name, const std::string& titleKey) {
    Node& group = UiBuild::Row(content, name, 0, 0, 0);
    Node& card = UiBuild::Row(group, "card", 0, 0, 0);
    UiBuild::Panel(card, "panel", CARD_RADIUS);
    Node& title = UiBuild::Row(card, "title", GROUP, SECTION_LINE, MARGIN);
    Text& text = UiBuild::Label(title, titleKey, {SECTION_TITLE, true, "title", TextAlign::Left, false});
    view.groups.emplace_back(group);
    return {group, card, text, GROUP + SECTION_LINE};
}

void CloseCard(Card& card) {
    card.height += GROUP;
    card.card.sizeDelta.y = card.height;
    card.group.sizeDelta.y = card.height + GROUP;
}

// A row of equal columns in the card; Figure adds a captioned figure as the next column.
Node& FiguresRow(Card& card, const std::string& name) {
    card.height += RELATED;
    Node& row = UiBuild::Columns(card.card, name, card.height, FIGURE_HEIGHT, GROUP);
    row.sizeDelta.x = -2 * MARGIN;
    card.height += FIGURE_HEIGHT;
    return row;
}

struct Pair {
    Text* caption;
    Text* value;
    Node* column;
};

Pair Figure(Node& row, const std::string& name, const std::string& captionKey) {
    Node& column = UiBuild::Column(row, name + "Group");
    UiBuild::Figure figure = UiBuild::CaptionedFigure(column, captionKey, STAT_FIGURE);
    figure.value.GetNode().name = name;
    figure.caption.GetNode().name = name + "Title";
    // A long caption shrinks a little, then wraps onto a second line.
    figure.caption.bestFit = true;
    figure.caption.bestFitMax = CAPTION;
    figure.caption.bestFitMin = SMALLEST;
    figure.caption.wrap = true;
    figure.caption.verticalAlignment = TextVerticalAlign::Bottom;
    figure.caption.GetNode().sizeDelta.y = CAPTION_LINES;
    figure.value.GetNode().anchoredPosition.y -= CAPTION_LINES - CAPTION_ONE_LINE;
    figure.value.text = "0";
    return {&figure.caption, &figure.value, &column};
}

// The last games' times: bars growing from the chart's floor, oldest left.
void AddChart(StatsView& view, Card& card) {
    card.height += GROUP;
    Node& chart = UiBuild::Row(card.card, "timesChart", card.height, CHART_HEIGHT, MARGIN);
    view.chart = chart;
    Node& floor = chart.AddChild("floor");
    floor.anchorMin = {0, 0};
    floor.anchorMax = {1, 0};
    floor.pivot = {0.5f, 0};
    floor.sizeDelta = {0, LINE_HEIGHT};
    UiBuild::Panel(floor, "divider", 0);
    const float bars = float(StatsView::CHART_BARS);
    for (size_t i = 0; i < StatsView::CHART_BARS; ++i) {
        Node& bar = chart.AddChild("bar" + std::to_string(i));
        bar.anchorMin = {float(i) / bars, 0};
        bar.anchorMax = {float(i + 1) / bars, 1};
        bar.pivot = {0.5f, 0};
        bar.sizeDelta = {-RELATED, -LINE_HEIGHT};
        bar.anchoredPosition = {0, LINE_HEIGHT};
        UiBuild::Panel(bar, "general", 8);
        bar.SetActive(false);
        view.chartBars.emplace_back(bar);
    }
    // Before the first win the chart says so instead of standing empty.
    Node& empty = chart.AddChild("chartEmpty");
    empty.Stretch();
    UiBuild::Label(empty, "label_no_games_yet", {CAPTION, false, "descr", TextAlign::Center, false});
    view.chartEmpty = empty;
    card.height += CHART_HEIGHT;
}

} // namespace

Node& StatsView::BuildPage(Node& content) {
    Node& page = content.AddChild("page");
    Node& scrollNode = page.AddChild("scroll");
    scrollNode.Stretch();
    scrollNode.Add<Image>().color = Color::Clear(); // takes the drags
    Node& list = UiBuild::Row(scrollNode, "content", 0, 0, 0);
    StatsView& view = page.Add<StatsView>();
    view.scroll = &scrollNode.Add<ScrollRect>([&](ScrollRect& s) {
        s.content = list;
        s.horizontal = false;
        s.vertical = true;
    });
    // The cards keep a phone's width on a tablet.
    Node& column = UiBuild::Row(list, "column", 0, 0, MARGIN);
    column.Stretch();
    column.sizeDelta.x = -2 * MARGIN;
    column.Add<WidthLimit>([](WidthLimit& w) {
        w.maxWidth = COLUMN_MAX_WIDTH;
        w.margin = MARGIN;
    });
    Node& top = UiBuild::Row(column, "top", 0, GROUP, 0);
    view.groups.emplace_back(top);

    Card cups = AddCard(view, column, "cupsGroup", "label_stat_group_cups");
    view.cupsTitleText = &cups.title;
    Node& cupsRow = FiguresRow(cups, "cupsRow");
    Pair cupsWon = Figure(cupsRow, "cupsWonText", "label_cups_won");
    Pair days = Figure(cupsRow, "daysStreakText", "label_days_streak");
    view.cupsWonTitleText = cupsWon.caption, view.cupsWonText = cupsWon.value;
    view.daysStreakTitleText = days.caption, view.daysStreakText = days.value;
    CloseCard(cups);
    view.dailyOn.emplace_back(cups.group);

    Card games = AddCard(view, column, "gamesGroup", "label_stat_group_games");
    view.gamesTitleText = &games.title;
    Node& counts = FiguresRow(games, "countsRow");
    Pair started = Figure(counts, "gameStartedText", "label_games_started");
    Pair won = Figure(counts, "gamesWonText", "label_games_won");
    Node& rates = FiguresRow(games, "ratesRow");
    Pair rate = Figure(rates, "winRateText", "label_win_rate");
    Pair week = Figure(rates, "winRateThisWeekText", "label_win_rate_this_week");
    view.gameStartedTitleText = started.caption, view.gameStartedText = started.value;
    view.gamesWonTitleText = won.caption, view.gamesWonText = won.value;
    view.winRateTitleText = rate.caption, view.winRateText = rate.value;
    view.winRateThisWeekTitleText = week.caption, view.winRateThisWeekText = week.value;
    view.dailyOff.emplace_back(week.column);
    CloseCard(games);

    Card time = AddCard(view, column, "timeGroup", "label_stat_group_time");
    view.timeTitleText = &time.title;
    Node& times = FiguresRow(time, "timesRow");
    Pair best = Figure(times, "bestTimeText", "label_best_time");
    Pair average = Figure(times, "averageTimeText", "label_average_time");
    view.bestTimeTitleText = best.caption, view.bestTimeText = best.value;
    view.averageTimeTitleText = average.caption, view.averageTimeText = average.value;
    AddChart(view, time);
    CloseCard(time);

    Card moves = AddCard(view, column, "movesGroup", "label_stats_moves");
    view.movesTitleText = &moves.title;
    Node& movesRow = FiguresRow(moves, "movesRow");
    Pair fewest = Figure(movesRow, "bestMovesText", "label_stats_bestmoves");
    view.bestMovesTitleText = fewest.caption, view.bestMovesText = fewest.value;
    CloseCard(moves);
    view.dailyOff.emplace_back(moves.group);

    Card mode = AddCard(view, column, "modeGroup", "label_mode");
    view.modeTitleText = &mode.title;
    Node& types = FiguresRow(mode, "typesRow");
    Pair classic = Figure(types, "classicValueText", "game_type_classic");
    Pair snake = Figure(types, "snakeValueText", "game_type_snake");
    Pair spiral = Figure(types, "spiralValueText", "game_type_spiral");
    view.classicTitleText = classic.caption, view.classicValueText = classic.value;
    view.snakeTitleText = snake.caption, view.snakeValueText = snake.value;
    view.spiralTitleText = spiral.caption, view.spiralValueText = spiral.value;
    CloseCard(mode);
    view.dailyOff.emplace_back(mode.group);

    Card streaks = AddCard(view, column, "streaksGroup", "label_stat_group_streaks");
    view.streaksTitleText = &streaks.title;
    Node& streakRow = FiguresRow(streaks, "streaksRow");
    Pair current = Figure(streakRow, "currentStreakText", "label_current_win_streak");
    Pair bestStreak = Figure(streakRow, "bestWinStreakText", "label_best_win_streak");
    view.currentStreakTitleText = current.caption, view.currentStreakText = current.value;
    view.bestWinStreakTitleText = bestStreak.caption, view.bestWinStreakText = bestStreak.value;
    CloseCard(streaks);

    Node& reset = UiBuild::Row(column, "resetGroup", 0, BUTTON_HEIGHT + MARGIN, 0);
    Node& resetButton = UiBuild::Row(reset, "buttonResetStats", 0, BUTTON_HEIGHT, 0);
    UiBuild::Pill pill = UiBuild::PillButton(resetButton, "button_reset_statistics", "secondary", "title");
    view.buttonResetStats = &pill.button;
    view.resetStatsText = &pill.caption;
    view.groups.emplace_back(reset);
    view.dailyOff.emplace_back(reset);
    return page;
}

void StatsSceneHandler::Build(Node& content) {
    ScreenFrame frame = ScreenLayout::Build(content, "button_statistics", true, true);
    titleText = frame.title;
    buttonBack = frame.buttonBack;
    buttonSettings = &ScreenLayout::AddHeaderButton(frame, "buttonSettings", "art/settings.svg");
    Node& body = *frame.body;

    // The tabs: a strip the player can slide, four tabs to its width whatever the
    // canvas, the marker under the selected tab.
    TabStripLook look;
    for (int j = 0; j < PAGE_COUNT; ++j)
        look.names.push_back("tab" + std::to_string(j));
    look.visible = VISIBLE_TABS;
    look.labelColor = "default";
    look.markerName = "snapLine";
    TabStrip strip = TabStrip::Build(body, look);
    tabScroller = strip.scroller;
    for (int j = 0; j < PAGE_COUNT; ++j)
        tabs.push_back({strip.buttons[size_t(j)], strip.labels[size_t(j)]});
    snapLine = *strip.marker;
    tabLine = *strip.rule;

    // The pages under the tabs.
    Node& pager = body.AddChild("pageScroller");
    pager.Stretch();
    float top = TabStrip::HEIGHT;
    pager.sizeDelta.y = -top;
    pager.anchoredPosition.y = -top / 2;
    pager.Add<Image>().color = Color::Clear();
    Node& pages = pager.AddChild("content");
    pager.Add<ScrollRect>([&](ScrollRect& s) {
        s.content = pages;
        s.horizontal = true;
        s.vertical = false;
    });
    pageScroller = &pager.Add<PageScroller>();
    pageScroller->snapEase = Ease::OutExpo;
    pageScroller->snapDuration = TAB_MOVE;
    pageScroller->Init(this, &StatsView::BuildPage);
    WireTabs();
    SetPrepared(true);
}

} // namespace korvel
