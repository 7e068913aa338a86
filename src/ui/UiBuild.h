#pragma once
// Small builders the screens and dialogs are made of: placed nodes, themed labels filled
// from the string table, themed pictures and pill buttons. Every colour is a theme key,
// followed on every theme change.

#include <string>

#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace korvel {

class Button;

namespace UiBuild {

// A child placed from its parent's top-left corner in y-down canvas pixels.
Node& Place(Node& parent, const std::string& name, float x, float y, float width, float height);
// A child centred across its parent, `y` down from the top.
Node& PlaceCentred(Node& parent, const std::string& name, float y, float width, float height);
// A child spanning its parent's width between the margins, `y` down from the top.
Node& Row(Node& parent, const std::string& name, float y, float height, float margin);

// A child spanning its parent's width less `left` and `right`, `y` down from the top.
Node& Inset(Node& parent, const std::string& name, float left, float right, float y, float height);
// A child held to its parent's right edge, `right` from it and `y` down from the top.
Node& PlaceRight(Node& parent, const std::string& name, float right, float y, float width, float height);
// Column `column` of `columns` equal ones across the parent with `gap` between them, `y`
// down from the top.
Node& Cell(Node& parent, const std::string& name, int column, int columns, float gap, float y, float height);

struct LabelStyle {
    float size = 40;
    bool bold = false;
    std::string colorKey = "title"; // a "base" colour of the theme
    TextAlign alignment = TextAlign::Center;
    bool wrap = true;
};

// A label whose text comes from `locKey` (empty: `text` as given).
Text& Label(Node& node, const std::string& locKey, const LabelStyle& style, const std::string& text = "");
// Colours the node's image or text with a "base" theme colour and follows changes.
void ThemeColor(Node& node, const std::string& colorKey, const std::string& group = "base");
// A rounded (or solid, radius 0) panel painted with a theme colour.
void Panel(Node& node, const std::string& colorKey, float radius);
// An SVG icon tinted with a theme colour.
void Icon(Node& node, const std::string& sprite, const std::string& colorKey);
// A pill button (height 132) with the "buttons" set `setId` and a centred caption.
struct Pill {
    Button& button;
    Text& caption;
};
Pill PillButton(Node& node, const std::string& captionKey, const std::string& setId = "primary",
                const std::string& captionColor = "buttonText");
// Makes a list row `rowHeight` high a link: tinted while pressed (the "tab" colours), with
// a chevron at its end. The row's caption and icon are the caller's.
Button& LinkRow(Node& row, float rowHeight);
// A small icon on a clear hit area as big as the node (a touch target at least).
Button& IconButton(Node& node, const std::string& sprite, float iconSize = 72);

// A caption over a big figure: "Time" over "01:15". `value` spans the node under the
// caption; both take their parent's width.
struct Figure {
    Text& caption;
    Text& value;
};
Figure CaptionedFigure(Node& node, const std::string& captionKey, float figureSize);
// The caption's and the figure's heights for `figureSize` (what the figure needs).
float CaptionedFigureHeight(float figureSize);

// A row of equal columns across the parent, `y` down from its top, `gap` between them;
// Column adds the next one (named, as tall as the row).
Node& Columns(Node& parent, const std::string& name, float y, float height, float gap);
Node& Column(Node& row, const std::string& name);

// Gives the node fixed preferred sizes for the layout group it sits in (negative: unset).
void Prefer(Node& node, float width, float height, float flexibleWidth = -1, float flexibleHeight = -1);

} // namespace UiBuild
} // namespace korvel
