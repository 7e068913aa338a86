// The settings dialog's layout: a title, one row per switch (icon, label, switch), the
// text size row (icon, label, the size), the link rows and the OK button, on the shared
// dialog frame.

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "services/IAboutDialog.h"
#include "services/SettingsPopup.h"
#include "themes/ChangeThemeButtonSub.h"
#include "themes/ChangeThemeSub.h"
#include "ui/ColorTransition.h"
#include "ui/PopupFrame.h"
#include "ui/RectTransformAnchoredTransition.h"
#include "ui/ToggleSimpleTransition.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

namespace {

constexpr float WIDTH = UiStyle::DIALOG_WIDTH;
// Tall enough for the title at the largest text size.
constexpr float TITLE = 104;
// Each row is exactly one touch target high, so rows can be stacked by adding ROW to y.
constexpr float ROW = TOUCH_TARGET;
constexpr float LABEL_X = ICON + GROUP;
// The switch: a pill track with a round knob that slides from one end to the other.
constexpr float TRACK_W = 144, TRACK_H = 80, KNOB = 64, KNOB_INSET = (TRACK_H - KNOB) / 2;
// Shared by the track's colour and the knob's slide, so both finish together.
constexpr float SWITCH_TIME = 0.15f;
// Room for the widest size ("130 %") at the largest text.
constexpr float SIZE_VALUE_W = 200;

// Starts a row of any kind with its icon, centred in the row's height, and returns the row for the
// caller to fill.
Node& RowStart(Node& content, const std::string& name, float y, const std::string& sprite) {
    Node& row = UiBuild::Row(content, name, y, ROW, 0);
    Node& icon = UiBuild::Place(row, "icon", 0, (ROW - ICON) / 2, ICON, ICON);
    UiBuild::Icon(icon, sprite, "icon");
    return row;
}

// rightSpace is the width kept free at the row's end for the control there, so a long label cannot
// run under it.
Text& RowLabel(Node& row, const std::string& key, float rightSpace) {
    Node& label = UiBuild::Inset(row, "label", LABEL_X, rightSpace, 0, ROW);
    return UiBuild::Label(label, key, {BODY, false, "title", TextAlign::Left, true});
}

// A colour transition towards a theme colour, repainted on every theme change.
void ThemedColorStep(Node& holder, Image& target, const std::string& colorKey) {
    auto& step = holder.Add<ColorTransition>([&](ColorTransition& t) {
        t.target = {ThemeTarget(target)};
        t.duration = SWITCH_TIME;
        t.ease = Ease::OutCubic;
    });
    // The theme colour goes to the transition, not to the image. The track therefore shows a new
    // theme's colour only when the transition plays again, which is what RepaintSwitches brings
    // about.
    holder.Add<ChangeThemeSub>([&](ChangeThemeSub& c) {
        c.graphics = {ThemeTarget(step)};
        c.id = colorKey;
    });
}

// Slides the knob to x. The vertical position is the same inset for both states, so the knob moves
// only sideways.
void KnobStep(Node& holder, Node& knob, float x) {
    holder.Add<RectTransformAnchoredTransition>([&](RectTransformAnchoredTransition& t) {
        t.target = knob;
        t.position = {x, -KNOB_INSET};
        t.duration = SWITCH_TIME;
        t.ease = Ease::OutCubic;
    });
}

// A switch row: the whole row takes the press.
ToggleSimpleTransition& SwitchRow(Node& content, const std::string& name, float y, const std::string& sprite,
                                  const std::string& key, Text*& label) {
    Node& row = RowStart(content, name, y, sprite);
    label = &RowLabel(row, key, TRACK_W + GROUP);
    Node& track = UiBuild::PlaceRight(row, "track", 0, (ROW - TRACK_H) / 2, TRACK_W, TRACK_H);
    Image& trackImage = track.Add<Image>();
    trackImage.shape = ImageShape::RoundedRect;
    // Half the height, 80 / 2 = 40, rounds the ends into full half circles.
    trackImage.cornerRadius = TRACK_H / 2;
    // Neither the track nor the knob takes presses, which leaves them to the row that carries the
    // toggle.
    trackImage.raycastTarget = false;
    Node& knob = UiBuild::Place(track, "knob", KNOB_INSET, KNOB_INSET, KNOB, KNOB);
    UiBuild::Panel(knob, "panel", KNOB / 2);
    knob.Get<Image>()->raycastTarget = false;

    // Each state has a holder with two steps, one for the track colour and one for the knob
    // position. The toggle is handed both holders and plays one or the other.
    Node& onLook = row.AddChild(BaseTransition::DOWN_HOLDER);
    Node& offLook = row.AddChild(BaseTransition::NORMAL_HOLDER);
    ThemedColorStep(onLook, trackImage, "toggleOn");
    ThemedColorStep(offLook, trackImage, "toggleOff");
    // On, the knob's left edge is at 144 - 8 - 64 = 72, which leaves the same 8 at the right end
    // as the off position leaves at the left.
    KnobStep(onLook, knob, TRACK_W - KNOB_INSET - KNOB);
    KnobStep(offLook, knob, KNOB_INSET);
    return row.Add<ToggleSimpleTransition>([&](ToggleSimpleTransition& t) {
        t.onTransitionsTarget = onLook;
        t.offTransitionsTarget = offLook;
    });
}

// A link row: tinted while pressed, a chevron at its end.
Button& LinkRow(Node& content, const std::string& name, float y, const std::string& sprite,
                const std::string& key, Text*& label) {
    Node& row = RowStart(content, name, y, sprite);
    Button& button = UiBuild::LinkRow(row, ROW);
    // The space left free is one icon wide, for the chevron.
    label = &RowLabel(row, key, ICON);
    return button;
}

// The text size row: the whole row takes the press, tinted while pressed like a link row,
// the size in use at its end.
Button& ChoiceRow(Node& content, const std::string& name, float y, const std::string& sprite,
                  const std::string& key, Text*& label, Text*& value) {
    Node& row = RowStart(content, name, y, sprite);
    // The image covers the whole row, giving the button a surface to be pressed and tinted.
    Image& hit = row.Add<Image>();
    hit.shape = ImageShape::RoundedRect;
    hit.cornerRadius = RELATED;
    Button& button = row.Add<Button>();
    button.colorTint = true;
    row.Add<ChangeThemeButtonSub>([&](ChangeThemeButtonSub& c) {
        c.graphics = {ThemeTarget(button)};
        c.id = "tab";
    });
    label = &RowLabel(row, key, SIZE_VALUE_W + GROUP);
    Node& end = UiBuild::PlaceRight(row, "value", 0, 0, SIZE_VALUE_W, ROW);
    // The text is written by ShowTextSize, first called from Bind, so the size has a single
    // source.
    value = &UiBuild::Label(end, "", {BODY, true, "title", TextAlign::Right, false});
    return button;
}

void Separator(Node& content, float y) {
    // Two units high and starting one above y, the line straddles the border between two rows. It
    // begins at the labels' left edge, leaving the icon column open.
    Node& line = UiBuild::Inset(content, "separator", LABEL_X, 0, y - 1, 2);
    UiBuild::Panel(line, "separator", 0);
    line.Get<Image>()->raycastTarget = false;
}

} // namespace

// Works out which optional rows exist, sizes the frame to fit them, then stacks the rows downwards
// and binds them last. The popup takes over the links.
BasePopup* SettingsPopup::Build(Node& holder, SettingsLinks links) {
    PopupFrame frame;
    SettingsPopup& popup = MakePopupRoot<SettingsPopup>(holder, frame);
    // Both tests must come before the move below, which leaves openTutorial in an unspecified
    // state. Availability is asked once, so a later change does not add or remove the row.
    const bool hasTutorial = bool(links.openTutorial), hasAbout = links.about && links.about->IsAvailable();
    popup.links = std::move(links);
    // Five switches and the text size row are always present. Each flag adds 0 or 1, so a tutorial
    // without an about dialog makes 7 rows.
    const int rows = 6 + hasTutorial + hasAbout;
    // Must match the stacking below: title, gap, rows, gap and button, with a margin at top and
    // bottom. A new fixed row needs the count above raised, or the button would overrun the frame
    // by one ROW.
    const float height = 2 * MARGIN + TITLE + GROUP + rows * ROW + GROUP + BUTTON_HEIGHT;
    BuildPopupFrame(popup, frame, {WIDTH, height});
    Node& content = *frame.content;

    Node& title = UiBuild::Row(content, "titleText", 0, TITLE, 0);
    popup.titleText =
        &UiBuild::Label(title, "settings_title", {DIALOG_TITLE, true, "title", TextAlign::Center, false});

    // y is the top of the next row. Every row advances it by ROW, and separators are drawn at it
    // without moving it.
    float y = TITLE + GROUP;
    popup.soundToggle =
        &SwitchRow(content, "soundToggle", y, "art/sound.svg", "settings_title_sound", popup.soundEffectText);
    y += ROW;
    Separator(content, y);
    popup.notifToggle = &SwitchRow(content, "notifToggle", y, "art/notifications.svg",
                                   "settings_notifications", popup.notificationsText);
    y += ROW;
    Separator(content, y);
    popup.screenTimeoutToggle = &SwitchRow(content, "screenTimeoutToggle", y, "art/auto_lock.svg",
                                           "settings_title_auto_lock", popup.screenTimeoutText);
    y += ROW;
    Separator(content, y);
    popup.reducedMotionToggle = &SwitchRow(content, "reducedMotionToggle", y, "art/reduced_motion.svg",
                                           "settings_reduced_motion", popup.reducedMotionText);
    y += ROW;
    Separator(content, y);
    popup.relaxedPlayToggle = &SwitchRow(content, "relaxedPlayToggle", y, "art/relaxed.svg",
                                         "settings_relaxed_play", popup.relaxedPlayText);
    y += ROW;
    Separator(content, y);
    popup.buttonTextSize = &ChoiceRow(content, "buttonTextSize", y, "art/text_size.svg", "settings_text_size",
                                      popup.textSizeText, popup.textSizeValueText);
    y += ROW;
    // The separator belongs to the row beneath it, so leaving out a link leaves no stray line. The
    // row's button and label pointers then stay null, and Bind passes over the button.
    if (hasTutorial) {
        Separator(content, y);
        popup.buttonTutorial = &LinkRow(content, "buttonTutorial", y, "art/tutorial.svg", "settings_tutorial",
                                        popup.tutorialText);
        y += ROW;
    }
    if (hasAbout) {
        Separator(content, y);
        popup.buttonAbout =
            &LinkRow(content, "buttonAbout", y, "art/about.svg", "settings_about", popup.aboutText);
        y += ROW;
    }

    // Placed from the running y, so it moves up when link rows are absent.
    Node& close = UiBuild::Row(content, "buttonClose", y + GROUP, BUTTON_HEIGHT, 0);
    popup.buttonClose = &UiBuild::PillButton(close, "button_ok").button;

    // Last, because it needs the control pointers assigned above and the links already stored.
    popup.Bind();
    return &popup;
}

} // namespace korvel
