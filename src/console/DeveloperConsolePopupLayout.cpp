// The developer console's layout: a tall card with the title, a strip of three tabs over
// a scrolling list of lines, and a close button. Key and value lines stand in two columns
// on alternating stripes; log lines wrap over the card's width, errors in the warning colour.

#include "console/DeveloperConsolePopup.h"
#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/ContentSizeFitter.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float WIDTH = 984, HEIGHT = 1600;
constexpr float CONTENT_HEIGHT = HEIGHT - 2 * MARGIN;
constexpr float TITLE = 80, TABS = 104, MARK = 6;
constexpr float TABS_TOP = TITLE + GROUP;
constexpr float LIST_TOP = TABS_TOP + TABS + RELATED;
constexpr float CLOSE_TOP = CONTENT_HEIGHT - BUTTON_HEIGHT;
constexpr float LIST_HEIGHT = CLOSE_TOP - GROUP - LIST_TOP;
constexpr float LINE = 30; // the smallest type: the console shows much at once
constexpr float ROW = 64, ROW_PAD = 16, VALUE_WIDTH = 300;
constexpr float CLOSE_INSET = 8;
const char* const TAB_KEYS[] = {"console_tab_log", "console_tab_config", "console_tab_counters"};

Text& LineLabel(Node& node, const std::string& text, const std::string& colorKey, TextAlign align,
                bool wrap) {
    Text& label = UiBuild::Label(node, "", {LINE, false, colorKey, align, wrap}, text);
    label.bestFit = false;
    return label;
}

// A label breaks lines only between words: a word longer than a line (a path, an address)
// is cut into pieces that fit the narrowest card at the largest text size. A line of a few
// kilobytes (a dumped document) is shown by its start, so that no label grows taller than
// the screen.
constexpr size_t LONGEST_WORD = 28;
constexpr size_t LONGEST_LINE = 480; // bytes
std::string Breakable(std::string text) {
    if (text.size() > LONGEST_LINE) {
        size_t cut = LONGEST_LINE;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut; // a whole character
        text = text.substr(0, cut) + "\u2026";
    }
    std::string out;
    out.reserve(text.size() + text.size() / LONGEST_WORD);
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        run = c == ' ' ? 0 : run + ((c & 0xC0) != 0x80); // characters, not bytes
        if (run > LONGEST_WORD && (c & 0xC0) != 0x80) {
            out += '\n';
            run = 1;
        }
        out += text[i];
    }
    return out;
}

void LogLine(Node& list, size_t index, const DeveloperConsolePopup::Row& row) {
    Node& line = list.AddChild("line" + std::to_string(index));
    Text& label =
        LineLabel(line, Breakable(row.key), row.marked ? "warning" : "descr", TextAlign::Left, true);
    label.verticalAlignment = TextVerticalAlign::Top;
}

void KeyValueLine(Node& list, size_t index, const DeveloperConsolePopup::Row& row) {
    Node& line = list.AddChild("line" + std::to_string(index));
    UiBuild::Prefer(line, -1, ROW);
    if (index % 2 == 1) {
        UiBuild::Panel(line, "background", RELATED);
        line.Get<Image>()->raycastTarget = false;
    }
    Node& key = UiBuild::Inset(line, "key", ROW_PAD, VALUE_WIDTH + ROW_PAD, 0, ROW);
    Text& keyLabel = LineLabel(key, row.key, "title", TextAlign::Left, false);
    keyLabel.bestFit = true;
    keyLabel.bestFitMin = SMALLEST * 0.8f;
    Node& value = UiBuild::PlaceRight(line, "value", ROW_PAD, 0, VALUE_WIDTH, ROW);
    Text& valueLabel = UiBuild::Label(
        value, "", {LINE, true, row.marked ? "descr" : "general", TextAlign::Right, false}, row.value);
    valueLabel.bestFitMin = SMALLEST * 0.8f;
    if (row.marked) {
        // The built-in default: said in words beside the value.
        Node& mark = UiBuild::PlaceRight(line, "default", ROW_PAD + VALUE_WIDTH / 2, 0, VALUE_WIDTH / 2, ROW);
        Text& markLabel = LineLabel(mark, "", "descr", TextAlign::Left, false);
        // Half a value's room: at a larger text size the word shrinks back to the smallest type.
        markLabel.bestFit = true;
        markLabel.bestFitMax = markLabel.bestFitMin = LINE;
        Loc::GetLocStringAsync(&markLabel, "console_value_default");
        value.sizeDelta.x = VALUE_WIDTH / 2;
    }
}

} // namespace

BasePopup* DeveloperConsolePopup::Build(Node& holder, ConsoleSources sources) {
    PopupFrame frame;
    DeveloperConsolePopup& popup = MakePopupRoot<DeveloperConsolePopup>(holder, frame);
    popup.sources = std::move(sources);
    BuildPopupFrame(popup, frame, {WIDTH, HEIGHT});
    Node& content = *frame.content;

    Node& title = UiBuild::Inset(content, "titleText", TOUCH_TARGET, TOUCH_TARGET, 0, TITLE);
    popup.titleText =
        &UiBuild::Label(title, "console_title", {DIALOG_TITLE, true, "title", TextAlign::Center, false});
    // Between the close button's and its mirror's room a long title shrinks to a section's size.
    popup.titleText->bestFitMin = SECTION_TITLE * BEST_FIT_FLOOR;

    Node& strip = UiBuild::Row(content, "tabStrip", TABS_TOP, TABS, 0);
    Node& rule = UiBuild::Row(strip, "separator", TABS - 2, 2, 0);
    UiBuild::Panel(rule, "separator", 0);
    rule.Get<Image>()->raycastTarget = false;
    for (int i = 0; i < PAGE_COUNT; ++i) {
        Node& tab = UiBuild::Cell(strip, "tabs[" + std::to_string(i) + "]", i, PAGE_COUNT, 0, 0, TABS);
        Image& hit = tab.Add<Image>();
        hit.color = Color::Clear();
        popup.tabs.push_back(&tab.Add<Button>());
        Node& caption = UiBuild::Row(tab, "caption", 0, TABS - MARK, 0);
        popup.tabTexts.push_back(
            &UiBuild::Label(caption, TAB_KEYS[i], {CAPTION, true, "title", TextAlign::Center, false}));
        Node& mark = UiBuild::Row(tab, "mark", TABS - MARK, MARK, GROUP);
        UiBuild::Panel(mark, "general", MARK / 2);
        mark.Get<Image>()->raycastTarget = false;
        popup.tabMarks.emplace_back(mark);
    }

    Node& view = UiBuild::Row(content, "scroll", LIST_TOP, LIST_HEIGHT, 0);
    view.Add<Image>().color = Color::Clear(); // takes the drags
    Node& list = UiBuild::Row(view, "lines", 0, 0, 0);
    auto& column = list.Add<VerticalLayout>();
    column.controlChildWidth = column.controlChildHeight = true;
    column.childForceExpandWidth = true;
    column.spacing = 8;
    column.padding.top = column.padding.bottom = RELATED;
    list.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    popup.lines = list;
    popup.scroll = &view.Add<ScrollRect>([&](ScrollRect& s) {
        s.content = list;
        s.horizontal = false;
        s.vertical = true;
    });
    Node& empty = UiBuild::Row(view, "emptyText", GROUP, TOUCH_TARGET, 0);
    popup.emptyText =
        &UiBuild::Label(empty, "console_empty", {BODY, false, "descr", TextAlign::Center, false});

    Node& close = UiBuild::Row(content, "buttonClose", CLOSE_TOP, BUTTON_HEIGHT, 0);
    popup.buttonClose = &UiBuild::PillButton(close, "button_close").button;
    Node& corner = UiBuild::PlaceRight(*frame.panel, "buttonCloseIcon", CLOSE_INSET, CLOSE_INSET,
                                       TOUCH_TARGET, TOUCH_TARGET);
    popup.buttonCloseIcon = &UiBuild::IconButton(corner, "art/close.svg", ICON * 0.75f);

    popup.Bind();
    return &popup;
}

void DeveloperConsolePopup::FillLines() {
    Node* list = lines.Get();
    if (!list) return;
    for (const auto& child : list->Children())
        if (!child->IsDestroyed()) child->Destroy();
    for (size_t i = 0; i < shown.size(); ++i) {
        if (page == LOG)
            LogLine(*list, i, shown[i]);
        else
            KeyValueLine(*list, i, shown[i]);
    }
    if (emptyText) emptyText->GetNode().SetActive(shown.empty());
    list->anchoredPosition.y = 0; // back to the top
    if (scroll) scroll->StopMovement();
}

} // namespace korvel
