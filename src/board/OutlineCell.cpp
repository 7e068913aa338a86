#include "board/OutlineCell.h"

#include <string>

#include "platform/Clip.h"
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

// A child of a part's node holding one picture in the outline colour, made on first use.
Node& OutlineCell::Picture(Node& n, const char* name) {
    if (Node* child = n.FindChild(name)) return *child;
    Node& child = n.AddChild(name);
    auto& image = child.Add<Image>();
    image.raycastTarget = false;
    image.color = ThemeDataColors::OutlineColor();
    lines.push_back(&image);
    return child;
}

void OutlineCell::Shape(Node& part, size_t index, const OutlineShape& shape) {
    while (part.ChildCount() <= index)
        part.AddChild("line").Add<Clip>();
    // Each shape is seen through its own square or band: the node clips, a child draws. The
    // renderer lands a shape on whole pixels from its box's corner and size, so every band
    // of a side is drawn from the same box as that side's corner rings (as wide as a ring
    // and as far out) and cut to the band: a side's outer edge and its rings' meet without
    // a step at any scale. A ring turned into place would land a pixel off.
    Node& n = part.Child(index);
    // Shapes are given from the top-left corner of the cell, y down.
    n.anchorMin = n.anchorMax = {0, 1};
    n.pivot = {0, 1};
    n.localRotation = 0;
    Node& drawn = Picture(n, shape.kind == OutlineShape::Kind::Rect ? "fill" : "arc");
    if (Node* other = n.FindChild(shape.kind == OutlineShape::Kind::Rect ? "arc" : "fill"))
        other->SetActive(false);
    drawn.SetActive(true);
    drawn.anchorMin = drawn.anchorMax = {0, 1};
    Image& image = *drawn.Get<Image>();
    if (shape.kind == OutlineShape::Kind::Rect) {
        // Parts meet edge to edge; drawn a little longer, their anti-aliased ends overlap in
        // one colour instead of leaving a pale seam where they meet.
        bool alongX = shape.facing <= 1;
        float x = shape.x - (alongX ? SEAM_OVERLAP : 0), y = shape.y - (alongX ? 0 : SEAM_OVERLAP);
        float w = shape.w + (alongX ? 2 * SEAM_OVERLAP : 0), h = shape.h + (alongX ? 0 : 2 * SEAM_OVERLAP);
        // The box the side's rings are drawn from, across the band: its outer edge is the band's.
        float box = 2 * shape.outer;
        float boxX = x, boxY = y, boxW = w, boxH = h;
        if (shape.facing <= 1) { // the outer edge on top (0) or below
            boxY = shape.facing == 0 ? y : y + h - box;
            boxH = box;
        } else { // on the left (2) or the right
            boxX = shape.facing == 2 ? x : x + w - box;
            boxW = box;
        }
        // The cut reaches a little past the outer edge, so the box alone decides it.
        float past = 2 * SEAM_OVERLAP;
        float cutX = x - (shape.facing == 2 ? past : 0), cutY = y - (shape.facing == 0 ? past : 0);
        float cutW = w + (shape.facing >= 2 ? past : 0), cutH = h + (shape.facing <= 1 ? past : 0);
        n.anchoredPosition = {cutX, -cutY};
        n.sizeDelta = {cutW, cutH};
        image.shape = ImageShape::RoundedRect;
        image.cornerRadius = 0;
        drawn.pivot = {0, 1};
        drawn.anchoredPosition = {boxX - cutX, -(boxY - cutY)};
        drawn.sizeDelta = {boxW, boxH};
        return;
    }
    // A quarter of a ring: the whole ring, upright, seen through the quarter's square.
    image.shape = ImageShape::Ring;
    image.ringThickness = shape.outer - shape.inner;
    image.fillAmount = 1;
    // The square's top-left corner: left of the centre for the left quarters (0, 3), above
    // it for the upper ones (0, 1).
    float left = shape.quadrant == 0 || shape.quadrant == 3 ? shape.x - shape.outer : shape.x;
    float top = shape.quadrant <= 1 ? shape.y - shape.outer : shape.y;
    n.anchoredPosition = {left, -top};
    n.sizeDelta = {shape.outer, shape.outer};
    drawn.pivot = {0.5f, 0.5f};
    drawn.anchoredPosition = {shape.x - left, -(shape.y - top)};
    drawn.sizeDelta = {2 * shape.outer, 2 * shape.outer};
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
