#pragma once
// The visual language shared by every screen and dialog, in reference pixels of the
// 1080 x 1920 canvas (3 px ≈ 1 dp): an 8-px spacing grid, the type ramp, shapes and the
// motion timings. Colours never live here: they come from the theme.

#include "platform/CanvasScaler.h"

namespace korvel::UiStyle {

// Spacing.
inline constexpr float RELATED = 16; // between related items
inline constexpr float GROUP = 32;   // between groups
inline constexpr float MARGIN = 48;  // page margins (plus the safe area)
inline constexpr float ABOVE_SECTION = 64;

// Type.
inline constexpr float SCREEN_TITLE = 64;
inline constexpr float DIALOG_TITLE = 56;
inline constexpr float SECTION_TITLE = 44;
inline constexpr float BODY = 40;
inline constexpr float CAPTION = 32;
inline constexpr float SMALLEST = 30;
// Long translations shrink to 80 % before they wrap.
inline constexpr float BEST_FIT_FLOOR = 0.8f;
inline constexpr const char* FONT_BOLD = "NotoSans-Bold";
inline constexpr const char* FONT_REGULAR = "NotoSans-Regular";
inline constexpr const char* FONT_CJK = "NotoSansCJK-Regular";

// Shapes and targets.
inline constexpr float BUTTON_HEIGHT = 132; // pill buttons
inline constexpr float PILL_SIDE = BUTTON_HEIGHT / 4; // a pill caption keeps clear of the round ends
inline constexpr float PILL_RING = 8;       // a ringed secondary pill's ring width
inline constexpr float TOUCH_TARGET = 132;
inline constexpr float CARD_RADIUS = 48; // cards and dialogs
// A dialog card's width: on the reference canvas 88 from either edge. On any phone the card
// takes the same share of the canvas's width (a 20:9 canvas, about 966 wide, keeps the
// reference margins' proportion rather than losing them), and never more than this: a
// tablet's card is a phone's. WidthLimit::Width applies it.
inline constexpr float DIALOG_WIDTH = 904;
// The card's share of its parent's width: its width on the reference canvas, as a ratio.
inline constexpr float DIALOG_SHARE = DIALOG_WIDTH / CanvasScaler::REFERENCE_WIDTH;
// The widest a column of buttons runs on a wide canvas (a tablet's); on the reference
// canvas the page's buttons are this wide.
inline constexpr float COLUMN_MAX_WIDTH = 888;
// Big figures (a time, a move count) under their caption.
inline constexpr float FIGURE = 88;
inline constexpr float ICON = 72;
inline constexpr float HEADER_HEIGHT = 176;
inline constexpr float NAV_BAR_HEIGHT = 192;

// Motion (seconds).
inline constexpr float PRESS_SCALE = 0.95f;
inline constexpr float PRESS_TIME = 0.08f;
inline constexpr float DIALOG_OPEN = 0.3f;
inline constexpr float DIALOG_CLOSE = 0.25f;

} // namespace korvel::UiStyle
