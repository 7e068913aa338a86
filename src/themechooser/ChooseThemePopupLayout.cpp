// The theme chooser's layout: a title, the theme cards two to a row and the OK button.
// A card shows a small board and the theme's name painted in the theme it stands for;
// its ring and check mark are in the current theme's accent.

#include <cmath>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "themes/ChangeThemeGraphic.h"
#include "themechooser/ChooseThemePopup.h"
#include "themes/ThemeController.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float WIDTH = UiStyle::DIALOG_WIDTH;
constexpr float TITLE = 80;
constexpr int COLUMNS = 2;
constexpr float CARD_H = 352;
constexpr float RING = 8, CARD_RADIUS_INNER = 32;
// The swatch's board: 2 x 2 cells, three numbered tiles and the blank.
constexpr float TILE = 72, GAP = 8, BOARD = 2 * TILE + 3 * GAP, BOARD_TOP = 32;
// Two lines of a theme's name at the largest text size.
constexpr float NAME_H = 120;
constexpr float CHECK = 56;

// Paints `target` with a colour of theme `themeIndex`, whatever theme is current.
void PaintInTheme(Node& node, Component& target, int themeIndex, const std::string& group,
                  const std::string& key) {
    node.Add<ChangeThemeGraphic>([&](ChangeThemeGraphic& c) {
        c.graphics = {ThemeTarget(target)};
        c.dataId = group;
        c.id = key;
        c.themeIndex = themeIndex;
        c.themeChange = false;
    });
}

Image& Shape(Node& node, float radius) {
    Image& image = node.Add<Image>();
    image.shape = ImageShape::RoundedRect;
    image.cornerRadius = radius;
    image.raycastTarget = false;
    return image;
}

Node& Fill(Node& card, const std::string& name, const std::string& colorKey) {
    Node& look = card.AddChild(name);
    look.Stretch();
    UiBuild::Panel(look, colorKey, CARD_RADIUS);
    look.Get<Image>()->raycastTarget = false;
    return look;
}

void SwatchBoard(Node& swatch, int themeIndex) {
    Node& board = UiBuild::PlaceCentred(swatch, "board", BOARD_TOP, BOARD, BOARD);
    PaintInTheme(board, Shape(board, GAP * 2), themeIndex, "game", "grid");
    for (int cell = 0; cell < 3; ++cell) {
        float x = GAP + (cell % 2) * (TILE + GAP), y = GAP + (cell / 2) * (TILE + GAP);
        Node& tile = UiBuild::Place(board, "tile" + std::to_string(cell + 1), x, y, TILE, TILE);
        PaintInTheme(tile, Shape(tile, std::round(TILE * 0.16f)), themeIndex, "game", "tile");
        Node& number = tile.AddChild("number");
        number.Stretch();
        Text& text = UiBuild::Label(number, "", {BODY, true, "title"}, std::to_string(cell + 1));
        text.followsTextSize = false;
        number.Remove<ChangeThemeGraphic>();
        PaintInTheme(number, text, themeIndex, "game", "tileNumber");
    }
}

Button& ThemeCard(Node& content, int index, int count, const ThemeData& theme) {
    float y = TITLE + GROUP + (index / COLUMNS) * (CARD_H + GROUP);
    Node& card =
        UiBuild::Cell(content, "theme" + std::to_string(index), index % COLUMNS, COLUMNS, GROUP, y, CARD_H);
    // A last card alone on its row stands in the middle of it, as wide as the others.
    if (index == count - 1 && index % COLUMNS == 0 && COLUMNS == 2) {
        float halfShrink = card.sizeDelta.x / -2;
        card.anchorMin.x = 0.25f;
        card.anchorMax.x = 0.75f;
        card.anchoredPosition.x = halfShrink;
    }
    Fill(card, "selected", "general");
    Fill(card, "default", "controlBorder");

    Node& swatch = card.AddChild("swatch");
    swatch.Stretch();
    swatch.sizeDelta = {-2 * RING, -2 * RING};
    PaintInTheme(swatch, Shape(swatch, CARD_RADIUS_INNER), index, "base", "background");
    SwatchBoard(swatch, index);
    Node& name =
        UiBuild::Inset(swatch, "nameText", RELATED, RELATED, CARD_H - 2 * RING - NAME_H - RELATED, NAME_H);
    Text& label = UiBuild::Label(name, ChooseThemePopup::NameKey(theme.themeName), {BODY, true, "title"},
                                 theme.themeName);
    name.Remove<ChangeThemeGraphic>();
    PaintInTheme(name, label, index, "base", "title");

    // The chosen card's check mark, over the swatch's corner.
    Node& check = UiBuild::PlaceRight(card, "check", RELATED, RELATED, CHECK, CHECK);
    UiBuild::Panel(check, "general", CHECK / 2);
    check.Get<Image>()->raycastTarget = false;
    Node& mark = check.AddChild("mark");
    mark.Stretch();
    mark.sizeDelta = {-RELATED, -RELATED};
    UiBuild::Icon(mark, "art/check.svg", "buttonText");
    check.SetActive(false);

    return card.Add<Button>();
}

} // namespace

BasePopup* ChooseThemePopup::Build(Node& holder) {
    PopupFrame frame;
    ChooseThemePopup& popup = MakePopupRoot<ChooseThemePopup>(holder, frame);
    const auto& themes = ThemeController::GetData();
    const int count = int(themes.size());
    const int rows = (count + COLUMNS - 1) / COLUMNS;
    const float grid = rows * CARD_H + std::max(0, rows - 1) * GROUP;
    const float height = 2 * MARGIN + TITLE + GROUP + grid + GROUP + BUTTON_HEIGHT;
    BuildPopupFrame(popup, frame, {WIDTH, height});
    Node& content = *frame.content;

    Node& title = UiBuild::Row(content, "titleText", 0, TITLE, 0);
    popup.titleText =
        &UiBuild::Label(title, "theme_title", {DIALOG_TITLE, true, "title", TextAlign::Center, false});
    for (int i = 0; i < count; ++i)
        popup.themeButtons.push_back(&ThemeCard(content, i, count, themes[size_t(i)]));

    Node& ok = UiBuild::Row(content, "buttonOk", TITLE + GROUP + grid + GROUP, BUTTON_HEIGHT, 0);
    popup.buttonOk = &UiBuild::PillButton(ok, "button_ok").button;

    popup.Bind();
    return &popup;
}

} // namespace korvel
