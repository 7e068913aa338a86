// The home screen's page: icon buttons for themes and settings in the header; the game-type
// pager (a small solved board in the type's order and its name on each page, arrows beside
// it, dots under it); at the bottom the continue area, the new-game button and the entry
// to the maker's other games.

#include <string>

#include "board/GameValues.h"
#include "board/Generator.h"
#include "daily/DailyView.h"
#include "home/MainSceneHadler.h"
#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "promotion/OurGamesController.h"
#include "themes/ChangeThemeGraphic.h"
#include "ui/PageScroller.h"
#include "ui/Pagination.h"
#include "ui/ScreenLayout.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"
#include "ui/WidthLimit.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float PREVIEW = 528; // the small board on each page
constexpr int PREVIEW_SIDE = 3;
constexpr float PREVIEW_GAP = 16;
constexpr float TYPE_NAME_HEIGHT = 88;
constexpr float DOTS_HEIGHT = 32;
constexpr float DOT = 20;
constexpr float INFO_HEIGHT = 112;
constexpr float WIDE_MARGIN = 2 * MARGIN;
// The other games' entry under the new-game button: a line of text on a full touch target.
constexpr float OUR_GAMES_HEIGHT = TOUCH_TARGET;
constexpr float NEW_GAME_BOTTOM = OUR_GAMES_HEIGHT;
constexpr float PAGER_HEIGHT = GROUP + PREVIEW + GROUP + TYPE_NAME_HEIGHT;
// The continue area and the new-game button under the pager.
constexpr float BOTTOM_HEIGHT = INFO_HEIGHT + RELATED + BUTTON_HEIGHT + GROUP + BUTTON_HEIGHT + NEW_GAME_BOTTOM;
// The daily card above the pager.
constexpr float DAILY_HEIGHT = 208;
constexpr float TOP_HEIGHT = RELATED + DAILY_HEIGHT;

// A panel painted with a colour of the theme's "game" group (the board's own colours).
void GamePanel(Node& node, const std::string& colorKey, float radius) {
    Image& image = node.Add<Image>();
    image.shape = ImageShape::RoundedRect;
    image.cornerRadius = radius;
    image.raycastTarget = false;
    UiBuild::ThemeColor(node, colorKey, "game");
}

// A node anchored to its parent's bottom edge, spanning its width between margins.
Node& BottomRow(Node& parent, const std::string& name, float bottom, float height, float margin) {
    Node& node = parent.AddChild(name);
    node.anchorMin = {0, 0};
    node.anchorMax = {1, 0};
    node.pivot = {0.5f, 0};
    node.anchoredPosition = {0, bottom};
    node.sizeDelta = {-2 * margin, height};
    return node;
}

// One figure of the continue area: a value over its caption, in column `column` of three
// across the row, whatever the row's width.
Text& Figure(Node& row, const std::string& name, int column, const std::string& captionKey) {
    auto inColumn = [column](Node& node) {
        node.anchorMin.x = column / 3.0f;
        node.anchorMax.x = (column + 1) / 3.0f;
        node.pivot.x = 0.5f;
        node.anchoredPosition.x = 0;
        node.sizeDelta.x = 0;
    };
    Node& value = UiBuild::Place(row, name, 0, 0, 0, 64);
    inColumn(value);
    Text& text = UiBuild::Label(value, "", {SECTION_TITLE, true, "title", TextAlign::Center, false});
    Node& caption = UiBuild::Place(row, name + "Caption", 0, 64, 0, INFO_HEIGHT - 64);
    inColumn(caption);
    UiBuild::Label(caption, captionKey, {CAPTION, false, "descr", TextAlign::Center, false});
    return text;
}

// The page object: a small board and the type's name; filled per page index.
Node& BuildPage(Node& content) {
    Node& page = content.AddChild("page");
    Node& preview = UiBuild::PlaceCentred(page, "preview", GROUP, PREVIEW, PREVIEW);
    GamePanel(preview, "grid", PREVIEW * 0.08f);
    float cell = (PREVIEW - (PREVIEW_SIDE + 1) * PREVIEW_GAP) / PREVIEW_SIDE;
    for (int i = 0; i < PREVIEW_SIDE * PREVIEW_SIDE; ++i) {
        float x = PREVIEW_GAP + (i % PREVIEW_SIDE) * (cell + PREVIEW_GAP);
        float y = PREVIEW_GAP + (i / PREVIEW_SIDE) * (cell + PREVIEW_GAP);
        Node& tile = UiBuild::Place(preview, "tile" + std::to_string(i), x, y, cell, cell);
        // The game's own tile face (its disc behind the number), in the board's colour.
        Image& face = tile.Add<Image>();
        face.shape = ImageShape::Sprite;
        face.sprite = GameValues::Current().GetNumberBG();
        face.raycastTarget = false;
        UiBuild::ThemeColor(tile, "tile", "game");
        Node& number = tile.AddChild("number");
        number.Stretch();
        UiBuild::Label(number, "", {72, true, "tileNumber", TextAlign::Center, false}).followsTextSize =
            false;
        // The number takes the board's colour, not the page's.
        number.Remove<ChangeThemeGraphic>();
        UiBuild::ThemeColor(number, "tileNumber", "game");
    }
    Node& name = UiBuild::Row(page, "typeText", GROUP + PREVIEW + GROUP, TYPE_NAME_HEIGHT, WIDE_MARGIN);
    UiBuild::Label(name, "", {DIALOG_TITLE, true, "title", TextAlign::Center, false});
    return page;
}

} // namespace

void MainSceneHadler::BuildLayout(Node& content) {
    ScreenFrame frame = ScreenLayout::Build(content, "our_game_korvel", false, true);
    Node& body = *frame.body;
    titleText = frame.titleText;
    // The title takes what the two buttons leave of the header.
    buttonTheme = &ScreenLayout::AddHeaderButton(frame, "buttonTheme", "art/theme.svg");
    buttonSettings = &ScreenLayout::AddHeaderButton(frame, "buttonSettings", "art/settings.svg");
    // The pager and its dots stand in the middle of the room above the bottom buttons.
    Node& daily = UiBuild::Row(body, "dailyView", RELATED, DAILY_HEIGHT, MARGIN);
    daily.Add<WidthLimit>([](WidthLimit& w) {
        w.maxWidth = COLUMN_MAX_WIDTH;
        w.margin = MARGIN;
    });
    dailyView = &DailyView::Build(daily);
    Node& area = body.AddChild("typeArea");
    area.Stretch();
    area.sizeDelta.y = -BOTTOM_HEIGHT - TOP_HEIGHT;
    area.anchoredPosition.y = (BOTTOM_HEIGHT - TOP_HEIGHT) / 2;
    Node& block = area.AddChild("typeBlock");
    block.anchorMin = {0, 0.5f};
    block.anchorMax = {1, 0.5f};
    block.sizeDelta = {0, PAGER_HEIGHT + RELATED + DOTS_HEIGHT};
    BuildPager(block, PAGER_HEIGHT);
    BuildBottom(body);
}

Node& MainSceneHadler::BuildPager(Node& body, float height) {
    Node& view = UiBuild::Row(body, "modeSnap", 0, height, 0);
    view.Add<Image>().color = Color::Clear(); // takes the drags
    Node& content = view.AddChild("content");
    view.Add<ScrollRect>([&](ScrollRect& s) {
        s.content = content;
        s.horizontal = true;
        s.vertical = false;
    });
    modeSnap = &view.Add<PageScroller>();
    modeSnap->Init(this, &BuildPage);

    float arrowY = GROUP + PREVIEW / 2 - TOUCH_TARGET / 2;
    Node& previous = UiBuild::Place(view, "buttonPreviousType", RELATED, arrowY, TOUCH_TARGET, TOUCH_TARGET);
    buttonPreviousType = &UiBuild::IconButton(previous, "art/back.svg");
    Node& next = UiBuild::Place(view, "buttonNextType", 0, arrowY, TOUCH_TARGET, TOUCH_TARGET);
    next.anchorMin.x = next.anchorMax.x = next.pivot.x = 1; // held to the right edge
    next.anchoredPosition.x = -RELATED;
    buttonNextType = &UiBuild::IconButton(next, "art/back.svg");
    next.FindChild("icon")->localRotation = 180;

    // Dots under the pages; the marker moves to the shown type's dot.
    Node& dots = UiBuild::Row(body, "pagination", height + RELATED, DOTS_HEIGHT, 0);
    Node& marker = dots.AddChild("marker");
    marker.sizeDelta = {DOT, DOT};
    UiBuild::Panel(marker, "general", DOT / 2);
    auto& pagination = dots.Add<Pagination>();
    pagination.indicatorTemplate = marker;
    pagination.distance = 2 * GROUP;
    pagination.dotTemplate = [](Node& parent) -> Node& {
        Node& dot = parent.AddChild("dot");
        dot.sizeDelta = {DOT, DOT};
        Node& fill = dot.AddChild("fill");
        fill.Stretch();
        UiBuild::Panel(fill, "separator", DOT / 2);
        return dot;
    };
    // Centred on the row: the first of three dots sits one distance left of the middle.
    pagination.SetupPagination(TYPE_COUNT);
    for (Node* dot : pagination.indicators)
        dot->anchoredPosition.x += pagination.distance / 2;
    marker.anchoredPosition = pagination.indicators.front()->anchoredPosition;
    Pagination* paging = &pagination;
    modeSnap->onSnapFinish.Subscribe(Owner(*this), [paging](Node&, int index) { paging->SetPage(index); });
    return view;
}

void MainSceneHadler::BuildBottom(Node& body) {
    // The buttons and the figures keep a phone's width on a tablet.
    auto limit = [](Node& node) {
        node.Add<WidthLimit>([](WidthLimit& w) {
            w.maxWidth = COLUMN_MAX_WIDTH;
            w.margin = WIDE_MARGIN;
        });
    };
    Node& entry = BottomRow(body, "ourGames", 0, OUR_GAMES_HEIGHT, WIDE_MARGIN);
    limit(entry);
    ourGames = &OurGamesController::Build(entry);
    Node& newGame = BottomRow(body, "buttonNew", NEW_GAME_BOTTOM, BUTTON_HEIGHT, WIDE_MARGIN);
    limit(newGame);
    UiBuild::Pill pill = UiBuild::PillButton(newGame, "button_new_game");
    buttonNew = &pill.button;
    newGameText = &pill.caption;

    float groupHeight = INFO_HEIGHT + RELATED + BUTTON_HEIGHT;
    Node& group = BottomRow(body, "continueGroup", NEW_GAME_BOTTOM + BUTTON_HEIGHT + GROUP, groupHeight, WIDE_MARGIN);
    limit(group);
    continueGroup = &group;
    Node& info = UiBuild::Row(group, "info", 0, INFO_HEIGHT, 0);
    gridSize = &Figure(info, "gridSize", 0, ""); // captioned with the game type
    timeContinue = &Figure(info, "timeContinue", 1, "label_time");
    movesContinue = &Figure(info, "movesContinue", 2, "label_stats_moves");
    Node& button = BottomRow(group, "buttonContinue", 0, BUTTON_HEIGHT, 0);
    UiBuild::Pill resume = UiBuild::PillButton(button, "button_continue", "secondary", "title");
    buttonContinue = &resume.button;
    continueText = &resume.caption;
    group.SetActive(false);
}

void MainSceneHadler::OnCellFill(Node& page, int index) {
    if (index < 0 || index >= TYPE_COUNT) {
        page.SetActive(false); // the pager's spare object past the last page
        return;
    }
    page.SetActive(true);
    if (Node* name = page.FindChild("typeText"))
        if (Text* text = name->Get<Text>()) text->text = TypeName(index);
    Node* preview = page.FindChild("preview");
    if (!preview) return;
    std::vector<int> order = Generator::GetList(PREVIEW_SIDE, PREVIEW_SIDE, index);
    for (size_t i = 0; i < order.size(); ++i) {
        Node* tile = preview->FindChild("tile" + std::to_string(i));
        if (!tile) continue;
        // The blank is an empty cell of the board.
        tile->SetActive(order[i] != 0);
        if (Node* number = tile->FindChild("number"))
            if (Text* text = number->Get<Text>()) text->text = std::to_string(order[i]);
    }
}

void MainSceneHadler::RefillPages() {
    if (!modeSnap) return;
    for (auto& [index, page] : modeSnap->cells)
        OnCellFill(*page, index);
}

} // namespace korvel
