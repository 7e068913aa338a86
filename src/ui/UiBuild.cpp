/*
 * Assembles nodes and components for the screens. The placing functions add a child and set its
 * anchors, pivot and size; anchors count y upwards, so a distance down from the top is stored
 * negated. Panel, Icon and Label add their graphic to an existing node and then call ThemeColor,
 * which attaches the theme component to the image or text it finds there, so the graphic must come
 * first. Pills, link rows and figures are put together from these.
 */
#include "ui/UiBuild.h"

#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/Tween.h"
#include "themes/ChangeThemeButtonSub.h"
#include "themes/ChangeThemeGraphic.h"
#include "ui/UiStyle.h"

namespace korvel::UiBuild {

Node& Place(Node& parent, const std::string& name, float x, float y, float width, float height) {
    Node& node = parent.AddChild(name);
    node.anchorMin = node.anchorMax = {0, 1};
    node.pivot = {0, 1};
    node.anchoredPosition = {x, -y};
    node.sizeDelta = {width, height};
    return node;
}

Node& PlaceCentred(Node& parent, const std::string& name, float y, float width, float height) {
    Node& node = parent.AddChild(name);
    node.anchorMin = node.anchorMax = {0.5f, 1};
    node.pivot = {0.5f, 1};
    node.anchoredPosition = {0, -y};
    node.sizeDelta = {width, height};
    return node;
}

Node& Row(Node& parent, const std::string& name, float y, float height, float margin) {
    Node& node = parent.AddChild(name);
    node.anchorMin = {0, 1};
    node.anchorMax = {1, 1};
    node.pivot = {0.5f, 1};
    node.anchoredPosition = {0, -y};
    // The anchors span the parent, so the width here is a difference: a margin of 48 gives -96, or
    // 984 in a parent 1080 wide.
    node.sizeDelta = {-2 * margin, height};
    return node;
}

Node& Inset(Node& parent, const std::string& name, float left, float right, float y, float height) {
    Node& node = Row(parent, name, y, height, 0);
    node.sizeDelta.x = -(left + right);
    // The pivot is in the middle, so unequal sides shift the centre by half their difference: left
    // 100 and right 40 in a parent 1000 wide give a width of 860 centred 30 right of the middle,
    // from 100 to 960.
    node.anchoredPosition.x = (left - right) / 2;
    return node;
}

Node& PlaceRight(Node& parent, const std::string& name, float right, float y, float width, float height) {
    Node& node = parent.AddChild(name);
    node.anchorMin = node.anchorMax = {1, 1};
    node.pivot = {1, 1};
    node.anchoredPosition = {-right, -y};
    node.sizeDelta = {width, height};
    return node;
}

Node& Cell(Node& parent, const std::string& name, int column, int columns, float gap, float y, float height) {
    Node& node = parent.AddChild(name);
    // Each column takes an equal share of the width the gaps leave.
    float share = 1.0f / static_cast<float>(columns);
    node.anchorMin = {column * share, 1};
    node.anchorMax = {(column + 1) * share, 1};
    node.pivot = {0, 1};
    // Three columns with a gap of 30 in a parent 960 wide: each share is 320 and gives up 20, so a
    // column is 300 wide. Each start moves a further 10, which puts them at 0, 330 and 660, the
    // last ending at 960.
    float shrink = gap * static_cast<float>(columns - 1) / static_cast<float>(columns);
    node.sizeDelta = {-shrink, height};
    node.anchoredPosition = {static_cast<float>(column) * (gap - shrink), -y};
    return node;
}

void ThemeColor(Node& node, const std::string& colorKey, const std::string& group) {
    // An image wins over a text on the same node; with neither, nothing is added.
    Component* target = node.Get<Image>();
    if (!target) target = node.Get<Text>();
    if (!target) return;
    node.Add<ChangeThemeGraphic>([&](ChangeThemeGraphic& c) {
        c.graphics = {ThemeTarget(*target)};
        c.dataId = group;
        c.id = colorKey;
    });
}

Text& Label(Node& node, const std::string& locKey, const LabelStyle& style, const std::string& text) {
    Text& label = node.Add<Text>();
    label.font = style.bold ? UiStyle::FONT_BOLD : UiStyle::FONT_REGULAR;
    // A bold label finds CJK through the bold font's own fallbacks (its bold CJK cut first).
    if (!style.bold) label.fallbackFonts = {UiStyle::FONT_CJK};
    label.fontSize = style.size;
    label.alignment = style.alignment;
    label.wrap = style.wrap;
    // Long translations shrink a little before they would be cut.
    label.bestFit = true;
    label.bestFitMax = style.size;
    // Size 40 may shrink to 32, but size 32 stops at 30, the smallest type, rather than 25.6.
    label.bestFitMin = std::max(UiStyle::SMALLEST, style.size * UiStyle::BEST_FIT_FLOOR);
    label.text = text;
    ThemeColor(node, style.colorKey);
    // The given text stands until the table's string arrives, and for good when there is no key.
    if (!locKey.empty()) Loc::GetLocStringAsync(&label, locKey);
    return label;
}

void Panel(Node& node, const std::string& colorKey, float radius) {
    Image& image = node.Add<Image>();
    image.shape = radius > 0 ? ImageShape::RoundedRect : ImageShape::Solid;
    image.cornerRadius = radius;
    ThemeColor(node, colorKey);
}

void Icon(Node& node, const std::string& sprite, const std::string& colorKey) {
    Image& image = node.Add<Image>();
    image.shape = ImageShape::Sprite;
    image.sprite = sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    ThemeColor(node, colorKey);
}

Pill PillButton(Node& node, const std::string& captionKey, const std::string& setId,
                const std::string& captionColor) {
    Image& image = node.Add<Image>();
    image.shape = ImageShape::RoundedRect;
    // The node's size is the caller's; the ends are full half circles when it is 132 high, as the
    // radius is 66.
    image.cornerRadius = UiStyle::BUTTON_HEIGHT / 2;
    Button& button = node.Add<Button>();
    button.colorTint = true;
    node.Add<ChangeThemeButtonSub>([&](ChangeThemeButtonSub& c) {
        c.graphics = {ThemeTarget(button)};
        c.id = setId;
    });
    // A press shrinks the button a little and lets it spring back.
    Node* pressed = &node;
    button.onPress.Subscribe([pressed] {
        // Ends a release still springing back, so two tweens don't drive the scale at once.
        Tween::KillTweensOf(*pressed);
        Tween::Scale(*pressed, UiStyle::PRESS_SCALE, UiStyle::PRESS_TIME).SetEase(Ease::OutBack);
    });
    auto release = [pressed] {
        Tween::KillTweensOf(*pressed);
        Tween::Scale(*pressed, 1.0f, UiStyle::PRESS_TIME).SetEase(Ease::OutBack);
    };
    // Both endings restore the full size: a press that ends as a click and one that slides off the
    // button.
    button.onClick.Subscribe(release);
    button.onExit.Subscribe(release);
    // A secondary pill's inside: a high-contrast theme draws the pill as a ring around it
    // (its caption could not read on a fill that also stands out from the page); the
    // other themes leave it clear and the pill a plain fill.
    if (setId == "secondary") {
        Node& inside = node.AddChild("inside");
        inside.Stretch();
        inside.sizeDelta = {-2 * UiStyle::PILL_RING, -2 * UiStyle::PILL_RING};
        // 66 less the ring's 8 gives 58, which keeps the inner curve parallel to the outer one.
        Panel(inside, "pillInside", UiStyle::BUTTON_HEIGHT / 2 - UiStyle::PILL_RING);
        // The inside covers most of the pill, so it must let touches through to the button's own
        // image.
        inside.Get<Image>()->raycastTarget = false;
    }
    Node& caption = node.AddChild("caption");
    caption.Stretch();
    caption.sizeDelta.x = -2 * UiStyle::PILL_SIDE;
    // A pill's caption stays on one line (two would crowd the pill at a large text size):
    // a long one shrinks instead.
    Text& text = Label(caption, captionKey, {UiStyle::BODY, true, captionColor, TextAlign::Center, false});
    return {button, text};
}

Button& LinkRow(Node& row, float rowHeight) {
    Image& hit = row.Add<Image>();
    hit.shape = ImageShape::RoundedRect;
    hit.cornerRadius = UiStyle::RELATED;
    Button& button = row.Add<Button>();
    button.colorTint = true;
    row.Add<ChangeThemeButtonSub>([&](ChangeThemeButtonSub& c) {
        c.graphics = {ThemeTarget(button)};
        c.id = "tab";
    });
    const float icon = UiStyle::ICON;
    // The height given only centres the chevron: in a row 132 high the 72 icon sits 30 down. The
    // row's own height stays as the caller set it.
    Node& chevron = PlaceRight(row, "chevron", 0, (rowHeight - icon) / 2, icon, icon);
    Icon(chevron, "art/chevron.svg", "descr");
    return button;
}

Button& IconButton(Node& node, const std::string& sprite, float iconSize) {
    auto& hit = node.Add<Image>();
    // Clear but still there to be hit, since the icon's own image takes no touches.
    hit.color = Color::Clear();
    Button& button = node.Add<Button>();
    Node& icon = node.AddChild("icon");
    icon.sizeDelta = {iconSize, iconSize};
    Icon(icon, sprite, "icon");
    return button;
}

namespace {
// The caption's line over a figure: a caption's size and a little room for its descenders.
constexpr float FIGURE_CAPTION_HEIGHT = 48;
float FigureLine(float figureSize) {
    return figureSize + 16;
}
} // namespace

float CaptionedFigureHeight(float figureSize) {
    // A figure of 88 needs 48 + 104 = 152.
    return FIGURE_CAPTION_HEIGHT + FigureLine(figureSize);
}

Figure CaptionedFigure(Node& node, const std::string& captionKey, float figureSize) {
    Node& top = Row(node, "caption", 0, FIGURE_CAPTION_HEIGHT, 0);
    Text& caption = Label(top, captionKey, {UiStyle::CAPTION, false, "descr", TextAlign::Center, false});
    Node& under = Row(node, "value", FIGURE_CAPTION_HEIGHT, FigureLine(figureSize), 0);
    Text& value = Label(under, "", {figureSize, true, "title", TextAlign::Center, false});
    return {caption, value};
}

Node& Columns(Node& parent, const std::string& name, float y, float height, float gap) {
    Node& row = Row(parent, name, y, height, 0);
    auto& layout = row.Add<HorizontalLayout>();
    layout.controlChildWidth = layout.controlChildHeight = true;
    layout.spacing = gap;
    return row;
}

Node& Column(Node& row, const std::string& name) {
    Node& column = row.AddChild(name);
    // Reads the height from sizeDelta, which is the true height because Row pins both y anchors to
    // the top; pass a row made by Columns. No preferred width and equal flexible widths share the
    // row evenly.
    Prefer(column, 0, row.sizeDelta.y, 1);
    return column;
}

void Prefer(Node& node, float width, float height, float flexibleWidth, float flexibleHeight) {
    // One element per node: a second call overwrites all four sizes, putting an omitted flexible
    // one back to -1.
    auto& element = node.GetOrAdd<LayoutElement>();
    element.preferredWidth = width;
    element.preferredHeight = height;
    element.flexibleWidth = flexibleWidth;
    element.flexibleHeight = flexibleHeight;
}

} // namespace korvel::UiBuild
