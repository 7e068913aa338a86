#include "board/OutlineCell.h"

#include <string>

#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "themes/ThemeDataColors.h"

namespace korvel {

namespace {
constexpr float SEAM_OVERLAP = 1.0f; // reference pixels
}

void OutlineCell::Show() {
    if (outlineGroup) outlineGroup->alpha = 1;
}

void OutlineCell::Hide() {
    if (outlineGroup) outlineGroup->alpha = 0;
}

void OutlineCell::CheckOutline(Coords cell, const std::function<bool(int, int)>& isValidPoint,
                               const OutlineMetrics& metrics) {
    ApplyTheme();
    auto on = OutlineRule::Pieces(Neighbours::Of(cell, isValidPoint));
    for (int k = 0; k < OutlineRule::PIECES; ++k) {
        if (!on[static_cast<size_t>(k)]) {
            if (outlines[static_cast<size_t>(k)]) outlines[static_cast<size_t>(k)]->SetActive(false);
            continue;
        }
        Node& part = Part(k);
        part.SetActive(true);
        auto shapes = OutlineRule::Geometry(k, metrics);
        for (size_t i = 0; i < part.ChildCount(); ++i)
            part.Child(i).SetActive(i < shapes.size());
        for (size_t i = 0; i < shapes.size(); ++i)
            Shape(part, i, shapes[i]);
    }
}

Node& OutlineCell::Part(int piece) {
    Node*& part = outlines[static_cast<size_t>(piece)];
    if (!part) {
        part = &GetNode().AddChild("outlines[" + std::to_string(piece) + "]");
        part->Stretch();
    }
    return *part;
}

void OutlineCell::Shape(Node& part, size_t index, const OutlineShape& shape) {
    while (part.ChildCount() <= index) {
        Node& n = part.AddChild("line");
        auto& image = n.Add<Image>();
        image.raycastTarget = false;
        image.color = ThemeDataColors::OutlineColor();
        lines.push_back(&image);
    }
    Node& n = part.Child(index);
    auto& image = *n.Get<Image>();
    // Shapes are given from the top-left corner of the cell, y down.
    n.anchorMin = n.anchorMax = {0, 1};
    n.localRotation = 0;
    if (shape.kind == OutlineShape::Kind::Rect) {
        // Parts meet edge to edge; drawn a little longer, their anti-aliased ends overlap in
        // one colour instead of leaving a pale seam where they meet.
        bool alongX = shape.w >= shape.h;
        // Drawn as a shape, not a plain fill: shapes land on whole pixels the same way, so
        // a side's edges meet its corner ring's without a step.
        image.shape = ImageShape::RoundedRect;
        image.cornerRadius = 0;
        n.pivot = {0, 1};
        n.anchoredPosition = {shape.x - (alongX ? SEAM_OVERLAP : 0),
                              -(shape.y - (alongX ? 0 : SEAM_OVERLAP))};
        n.sizeDelta = {shape.w + (alongX ? 2 * SEAM_OVERLAP : 0), shape.h + (alongX ? 0 : 2 * SEAM_OVERLAP)};
        return;
    }
    // A quarter of a ring: the arc from the top, clockwise for the right-hand quarters, turned
    // into place for the lower ones.
    image.shape = ImageShape::Ring;
    image.ringThickness = shape.outer - shape.inner;
    image.fillAmount = 0.25f;
    n.pivot = {0.5f, 0.5f};
    n.anchoredPosition = {shape.x, -shape.y};
    n.sizeDelta = {2 * shape.outer, 2 * shape.outer};
    switch (shape.quadrant) {
    case 0: // top-left
        image.fillClockwise = false;
        break;
    case 1: // top-right
        image.fillClockwise = true;
        break;
    case 2: // bottom-right: the top-right quarter turned a quarter clockwise
        image.fillClockwise = true;
        n.localRotation = -90;
        break;
    default: // bottom-left: the top-left quarter turned a quarter counter-clockwise
        image.fillClockwise = false;
        n.localRotation = 90;
        break;
    }
}

void OutlineCell::ApplyTheme() {
    Color color = ThemeDataColors::OutlineColor();
    for (Image* image : lines)
        image->color = color;
}

std::vector<int> OutlineCell::ShownPieces() const {
    std::vector<int> shown;
    for (int k = 0; k < OutlineRule::PIECES; ++k)
        if (outlines[static_cast<size_t>(k)] && outlines[static_cast<size_t>(k)]->active) shown.push_back(k);
    return shown;
}

} // namespace korvel
