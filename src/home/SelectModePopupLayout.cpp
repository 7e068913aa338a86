// The new-game dialog's card, top to bottom: the title naming the type, with a close button
// beside it; the replay button and its warning (when an unfinished game is kept);
// the four smaller boards in two columns; the large-boards expander and, under it, the
// four largest boards, which fade in as the section opens. The card grows and shrinks with
// the section.

#include <string>

#include "board/Difficulty.h"
#include "home/SelectModePopup.h"
#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Text.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float WIDTH = DIALOG_WIDTH;
constexpr float TITLE = 80;
constexpr float NOTE = 48; // the warning under the replay button
constexpr float SIZE_BUTTON = 168;
constexpr float SMALL_GRID = 2 * SIZE_BUTTON + RELATED;

// A difficulty's button: its name over its board size.
// In `column` of two across the parent.
Button& SizeButton(Node& parent, int difficulty, int column, float y, std::vector<Text*>& names) {
    Node& node = UiBuild::Cell(parent, "modes[" + std::to_string(difficulty) + "]", column, 2, RELATED, y,
                               SIZE_BUTTON);
    // Captions in the title colour: they read on the secondary fill in every theme.
    UiBuild::Pill pill = UiBuild::PillButton(node, "", "secondary", "title");
    Button& button = pill.button;
    Node& caption = pill.caption.GetNode();
    caption.name = "diffText[" + std::to_string(difficulty) + "]";
    caption.sizeDelta = {-2 * GROUP, -SIZE_BUTTON / 2};
    caption.anchoredPosition = {0, SIZE_BUTTON / 4 - RELATED / 2};
    names[size_t(difficulty)] = caption.Get<Text>();
    Node& size = node.AddChild("size");
    size.Stretch();
    size.sizeDelta = {-2 * GROUP, -SIZE_BUTTON / 2};
    size.anchoredPosition = {0, -SIZE_BUTTON / 4 + RELATED};
    UiBuild::Label(size, "", {CAPTION, false, "title", TextAlign::Center, false},
                   SelectModePopup::SizeLabel(difficulty));
    return button;
}

} // namespace

BasePopup* SelectModePopup::Build(Node& holder) {
    PopupFrame frame;
    SelectModePopup& popup = MakePopupRoot<SelectModePopup>(holder, frame);
    BuildPopupFrame(popup, frame, {WIDTH, 0});
    popup.panel = frame.panel;
    Node& content = *frame.content;
    popup.modes.assign(DIFFICULTY_COUNT + 1, nullptr);
    popup.diffText.assign(DIFFICULTY_COUNT, nullptr);

    // The title names the type the dialog starts; the close button sits beside it.
    Node& title = UiBuild::Row(content, "titleText", 0, TITLE, TOUCH_TARGET);
    popup.titleText = &UiBuild::Label(title, "", {DIALOG_TITLE, true, "title"});
    // A long type name shrinks the title a little rather than wrapping it.
    popup.titleText->wrap = false;
    popup.titleText->bestFit = true;
    popup.titleText->bestFitMax = DIALOG_TITLE;
    popup.titleText->bestFitMin = SECTION_TITLE * BEST_FIT_FLOOR;
    Node& close = UiBuild::PlaceRight(content, "buttonClose", -MARGIN + RELATED, -MARGIN + RELATED,
                                      TOUCH_TARGET, TOUCH_TARGET);
    auto& closeHit = close.Add<Image>();
    closeHit.color = Color::Clear();
    popup.buttonClose = &close.Add<Button>();
    Node& cross = close.AddChild("cross");
    cross.Stretch();
    cross.sizeDelta = {-TOUCH_TARGET / 2, -TOUCH_TARGET / 2};
    // A cross of two bars: the art has no close icon.
    for (float turn : {45.0f, -45.0f}) {
        Node& bar = cross.AddChild("bar");
        bar.anchorMin = bar.anchorMax = {0.5f, 0.5f};
        bar.pivot = {0.5f, 0.5f};
        bar.sizeDelta = {ICON * 0.75f, 6};
        bar.localRotation = turn;
        UiBuild::Panel(bar, "icon", 3);
        bar.Get<Image>()->raycastTarget = false;
    }

    Node& restart = UiBuild::Row(content, "restart", 0, BUTTON_HEIGHT, 0);
    popup.restart = &restart;
    Node& replay =
        UiBuild::Row(restart, "modes[" + std::to_string(DIFFICULTY_COUNT) + "]", 0, BUTTON_HEIGHT, 0);
    UiBuild::Pill replayPill = UiBuild::PillButton(replay, "");
    popup.modes[DIFFICULTY_COUNT] = &replayPill.button;
    popup.restartText = &replayPill.caption;
    Node& note = UiBuild::Row(restart, "lostNote", BUTTON_HEIGHT + RELATED, NOTE, 0);
    popup.lostNote = &UiBuild::Label(note, "", {CAPTION, false, "warning"});

    Node& small = UiBuild::Row(content, "smallSizes", 0, SMALL_GRID, 0);
    for (int i = 0; i < SMALL_SIZES; ++i)
        popup.modes[size_t(i)] =
            &SizeButton(small, i, i % 2, (i / 2) * (SIZE_BUTTON + RELATED), popup.diffText);

    // The expander: a caption and an arrow that turns over as the section opens.
    Node& expander = UiBuild::Row(content, "buttonBigSize", 0, TOUCH_TARGET, 0);
    auto& hit = expander.Add<Image>();
    hit.color = Color::Clear();
    expander.Add<Button>().onClick.Subscribe(Owner(popup), [&popup] { popup.OnClickShowSize(); });
    Node& caption = UiBuild::Inset(expander, "bigSizeText", 0, ICON + RELATED, 0, TOUCH_TARGET);
    popup.bigSizeText = &UiBuild::Label(caption, "", {BODY, true, "general", TextAlign::Left, false});
    Node& arrow = UiBuild::PlaceRight(expander, "bigSizeArrow", 0, (TOUCH_TARGET - ICON) / 2, ICON, ICON);
    // The left-pointing arrow turned to point down.
    arrow.pivot = {0.5f, 0.5f};
    arrow.anchoredPosition += Vec2{-ICON / 2, -ICON / 2};
    arrow.localRotation = 90;
    UiBuild::Icon(arrow, "art/back.svg", "general");
    popup.bigSizeArrow = &arrow;

    Node& section = UiBuild::Row(content, "bigSizeHolder", 0, COLLAPSED, 0);
    popup.bigSizeHolder = &section;
    popup.sizeBossGroup = &section.Add<Group>();
    popup.layoutElement = &section.Add<LayoutElement>();
    popup.verticalLayout = &section.Add<VerticalLayout>([](VerticalLayout& v) {
        v.spacing = RELATED;
        v.padding.top = RELATED;
        v.controlChildWidth = true;
        v.childForceExpandWidth = true;
    });
    for (int row = 0; row < 2; ++row) {
        // Placed as the layout would place them: the layout is only measured.
        Node& line = UiBuild::Row(section, "sizes" + std::to_string(row),
                                  RELATED + row * (SIZE_BUTTON + RELATED), SIZE_BUTTON, 0);
        line.Add<LayoutElement>().preferredHeight = SIZE_BUTTON;
        popup.sizesGroup.push_back(&line.Add<Group>());
        for (int column = 0; column < 2; ++column) {
            int difficulty = SMALL_SIZES + 2 * row + column;
            popup.modes[size_t(difficulty)] = &SizeButton(line, difficulty, column, 0, popup.diffText);
        }
    }
    // Built collapsed, so the first frame shows no flash of the open section; the full
    // height is measured again once the dialog has started.
    popup.height = popup.verticalLayout->PreferredSize(section).y;
    popup.layoutElement->preferredHeight = COLLAPSED;
    popup.sizeBossGroup->blocksRaycasts = false;
    for (Group* group : popup.sizesGroup)
        group->alpha = 0;
    popup.ApplySectionHeight();
    return &popup;
}

void SelectModePopup::ApplySectionHeight() {
    Node* content = bigSizeHolder ? bigSizeHolder->Parent() : nullptr;
    if (!content || !panel) return;
    float y = 0;
    auto place = [&](const char* name, float rowHeight, float after) {
        if (Node* node = content->FindChild(name)) node->anchoredPosition.y = -y;
        y += rowHeight + after;
    };
    place("titleText", TITLE, GROUP);
    if (restartActive) {
        if (restart) restart->sizeDelta.y = BUTTON_HEIGHT + RELATED + NOTE;
        place("restart", BUTTON_HEIGHT + RELATED + NOTE, GROUP);
    }
    place("smallSizes", SMALL_GRID, RELATED);
    place("buttonBigSize", TOUCH_TARGET, 0);
    float section = layoutElement ? std::max(COLLAPSED, layoutElement->preferredHeight) : COLLAPSED;
    bigSizeHolder->sizeDelta.y = section;
    place("bigSizeHolder", section, 0);
    panel->sizeDelta.y = y + 2 * MARGIN;
}

} // namespace korvel
