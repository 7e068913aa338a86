// The access-code pad's layout: the title and a hint, the row of dots, and a pad of three
// columns (1–9, then delete, 0 and enter), with a close control in the card's corner.

#include "console/ConsoleAccess.h"
#include "console/ConsoleCodePopup.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "ui/PopupFrame.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {
constexpr float WIDTH = DIALOG_WIDTH;
constexpr float TITLE = 80, MESSAGE = 56, DOTS = 72;
constexpr float KEY_GAP = 24;
// Each top is the end of the block above plus a gap, measured inside the content; HEIGHT then adds
// the two margins. A block that grows moves what stands under it and makes the card taller.
constexpr float MESSAGE_TOP = TITLE + RELATED;
constexpr float DOTS_TOP = MESSAGE_TOP + MESSAGE + GROUP;
constexpr float PAD_TOP = DOTS_TOP + DOTS + GROUP;
constexpr int ROWS = 4, COLUMNS = 3;
// Four rows have three gaps between them, so the pad ends with its last row and not with a gap.
constexpr float PAD_HEIGHT = ROWS * BUTTON_HEIGHT + (ROWS - 1) * KEY_GAP;
constexpr float HEIGHT = 2 * MARGIN + PAD_TOP + PAD_HEIGHT;
constexpr float DIGIT_SIZE = 56;
constexpr float CLOSE_INSET = 8;

// A row's step is one key plus one gap, the same measure PAD_HEIGHT is built from, so row 3 ends
// exactly at the pad's lower edge.
Node& Key(Node& pad, const std::string& name, int row, int column) {
    return UiBuild::Cell(pad, name, column, COLUMNS, KEY_GAP, row * (BUTTON_HEIGHT + KEY_GAP), BUTTON_HEIGHT);
}

Button& DigitKey(Node& pad, int digit, int row, int column) {
    Node& key = Key(pad, "digits[" + std::to_string(digit) + "]", row, column);
    UiBuild::Pill pill = UiBuild::PillButton(key, "", "secondary", "title");
    pill.caption.text = std::to_string(digit);
    pill.caption.fontSize = pill.caption.bestFitMax = DIGIT_SIZE;
    return pill.button;
}

Button& IconKey(Node& pad, const std::string& name, int row, int column, const std::string& setId,
                const std::string& sprite, const std::string& colorKey) {
    Node& key = Key(pad, name, row, column);
    UiBuild::Pill pill = UiBuild::PillButton(key, "", setId, colorKey);
    // The pill is built with an empty caption; the icon is added as a child in its place and takes
    // the same colour key.
    Node& icon = key.AddChild("icon");
    icon.sizeDelta = {ICON, ICON};
    UiBuild::Icon(icon, sprite, colorKey);
    return pill.button;
}

} // namespace

BasePopup* ConsoleCodePopup::Build(Node& holder) {
    PopupFrame frame;
    ConsoleCodePopup& popup = MakePopupRoot<ConsoleCodePopup>(holder, frame);
    BuildPopupFrame(popup, frame, {WIDTH, HEIGHT});
    Node& content = *frame.content;

    Node& title = UiBuild::Inset(content, "titleText", TOUCH_TARGET, TOUCH_TARGET, 0, TITLE);
    popup.titleText =
        &UiBuild::Label(title, "console_code_title", {DIALOG_TITLE, true, "title", TextAlign::Center, false});
    // Between the close button's and its mirror's room a long title shrinks to a section's size.
    popup.titleText->bestFitMin = SECTION_TITLE * BEST_FIT_FLOOR;
    Node& hint = UiBuild::Row(content, "messageText", MESSAGE_TOP, MESSAGE, 0);
    popup.messageText =
        &UiBuild::Label(hint, "console_code_hint", {CAPTION, false, "descr", TextAlign::Center, false});
    Node& refused = UiBuild::Row(content, "refusedText", MESSAGE_TOP, MESSAGE, 0);
    popup.refusedText =
        &UiBuild::Label(refused, "console_code_wrong", {CAPTION, true, "warning", TextAlign::Center, false});
    // The hint and the refusal share one place, so this one starts hidden until ShowRefusal swaps
    // them.
    refused.SetActive(false);

    Node& dots = UiBuild::Row(content, "dots", DOTS_TOP, DOTS, 0);
    Node& line = dots.AddChild("placeholder");
    // As wide as four dots, the length of the shortest code: 4 * 36 + 3 * 20 = 204.
    line.sizeDelta = {4 * DOT + 3 * DOT_GAP, 4};
    UiBuild::Panel(line, "separator", 2);
    popup.placeholder = line;
    // One dot for each digit the entry can hold, so that ShowDots can still show the twelfth. It
    // also sets their x positions, which are not set here.
    for (size_t i = 0; i < ConsoleAccess::MAX_DIGITS; ++i) {
        Node& dot = dots.AddChild("dot" + std::to_string(i));
        dot.sizeDelta = {DOT, DOT};
        Image& image = dot.Add<Image>();
        image.shape = ImageShape::Circle;
        image.raycastTarget = false;
        UiBuild::ThemeColor(dot, "general");
        popup.dots.push_back(&image);
    }

    Node& pad = UiBuild::Row(content, "pad", PAD_TOP, PAD_HEIGHT, 0);
    // The ten slots exist before they are filled, because key 0 is built after key 9 and the index
    // must equal the digit.
    popup.digits.assign(10, nullptr);
    // Digit 5 lands in row (5 - 1) / 3 = 1, column (5 - 1) % 3 = 1; digit 7 in row 2, column 0.
    for (int digit = 1; digit <= 9; ++digit)
        popup.digits[digit] = &DigitKey(pad, digit, (digit - 1) / COLUMNS, (digit - 1) % COLUMNS);
    popup.buttonDelete = &IconKey(pad, "buttonDelete", 3, 0, "secondary", "art/back.svg", "title");
    popup.digits[0] = &DigitKey(pad, 0, 3, 1);
    popup.buttonEnter = &IconKey(pad, "buttonEnter", 3, 2, "primary", "art/check.svg", "buttonText");

    Node& close = UiBuild::PlaceRight(*frame.panel, "buttonClose", CLOSE_INSET, CLOSE_INSET, TOUCH_TARGET,
                                      TOUCH_TARGET);
    popup.buttonClose = &UiBuild::IconButton(close, "art/close.svg", ICON * 0.75f);

    // This comes last: Bind skips buttons that are still null, and it calls ShowDots, which needs
    // the dots and the line in place.
    popup.Bind();
    return &popup;
}

} // namespace korvel
