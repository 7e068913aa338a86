/*
 * Sizes and places a node's children for the grid and linear layouts, and measures how much room
 * those layouts need. Apply first lets the node's size fitter settle its size, then calls Arrange,
 * which gathers the participating children, works out their sizes and writes each rect through
 * Place. Measuring takes the same child list and, for linear layouts, the same ChildSize, so the
 * size a holder asks for agrees with how its children are later placed. Measuring writes nothing
 * to the nodes; arranging overwrites the children's anchors, size and position, and a fitted grid
 * also updates its own cellSize.
 */
#include "platform/Layout.h"

#include <algorithm>
#include <vector>

#include "platform/ContentSizeFitter.h"
#include "platform/LayoutSize.h"
#include "platform/Node.h"

namespace korvel {

namespace {
// Horizontal and vertical fractions of an alignment: 0 = left/top, 0.5 = centre, 1 = right/bottom.
float AlignX(ChildAlignment a) {
    // The enum runs row by row with three columns each, so the remainder is the column and the
    // quotient the row. LowerCenter is 7: 7 % 3 = 1 gives 0.5 across, 7 / 3 = 2 gives 1 down.
    // Reordering ChildAlignment breaks both functions.
    return static_cast<int>(a) % 3 * 0.5f;
}
float AlignY(ChildAlignment a) {
    // The integer division has to come before the multiplication, or the row would not be a whole
    // number.
    return static_cast<int>(a) / 3 * 0.5f;
}

// The result keeps child order, which is the order of placement. The pointers are borrowed from
// the holder, so use them within one pass only.
std::vector<Node*> LaidOutChildren(const Node& holder) {
    std::vector<Node*> list;
    for (auto& child : holder.Children()) {
        if (!child->active || child->IsDestroyed()) continue;
        // A switched-off LayoutElement is ignored here, so its ignoreLayout does not take the
        // child out of the layout.
        if (auto* element = child->Get<LayoutElement>(); element && element->enabled && element->ignoreLayout)
            continue;
        list.push_back(child.get());
    }
    return list;
}

// Places a child's rect with its top-left corner at (left, top) measured from the holder's
// top-left corner (top grows downward).
void Place(Node& child, float left, float top, Vec2 size) {
    // With both anchors on the same point, sizeDelta is the full size. The position is that of the
    // pivot, with y growing upward, hence the minus sign: a 100 x 40 child with a centred pivot at
    // left 10, top 20 gets (60, -40).
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.anchoredPosition = {left + child.pivot.x * size.x, -(top + (1 - child.pivot.y) * size.y)};
}

float Axis(Vec2 v, bool width) {
    return width ? v.x : v.y;
}

bool FitsOwn(const Node& child, bool width) {
    const auto* fitter = child.Get<ContentSizeFitter>();
    return fitter && fitter->Fits(width);
}

// Unset (-1) and negative weights count as 0; added as they are, they would shrink the total that
// the spare room is divided by.
float Flexible(const LayoutElement* e, bool width) {
    float v = e && e->enabled ? (width ? e->flexibleWidth : e->flexibleHeight) : -1;
    return v > 0 ? v : 0;
}
} // namespace

// A size fitter is itself a Layout, so when this runs on the fitter the `fitter != this` test
// keeps it from calling itself without end.
void Layout::Apply() {
    // The node's own size first, so a group places its children in the final rect.
    if (auto* fitter = GetNode().Get<ContentSizeFitter>(); fitter && fitter != this && fitter->enabled)
        fitter->Apply();
    Arrange(GetNode());
    if (runOnce) SetEnabled(false);
}

// The width hint is not used, since cells have a fixed size. Five children in 3 columns of 100 x
// 100 cells with spacing 10 take 2 rows: 320 x 210 plus padding. No children, or no columns,
// leaves the padding alone.
Vec2 GridLayout::PreferredSize(const Node& holder, float) const {
    int count = static_cast<int>(LaidOutChildren(holder).size());
    int usedColumns = std::min(count, columns);
    int rows = RowsFor(count);
    float w = usedColumns > 0 ? usedColumns * cellSize.x + (usedColumns - 1) * spacing.x : 0;
    float h = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
    return {padding.left + padding.right + w, padding.top + padding.bottom + h};
}

void GridLayout::Arrange(Node& holder) {
    std::vector<Node*> items = LaidOutChildren(holder);
    // Zero columns must stop here, because the column count is a divisor below.
    if (items.empty() || columns <= 0) return;
    Vec2 size = holder.Size();
    float availW = size.x - padding.left - padding.right;
    float availH = size.y - padding.top - padding.bottom;
    int count = static_cast<int>(items.size());
    int rows = RowsFor(count);
    int usedColumns = std::min(count, columns);

    if (fitToHolder) {
        // Width is shared among all columns, even when there are fewer children, so cells don't
        // grow in a part-filled row. With 320 x 500 available, 3 columns, 2 rows and spacing 10,
        // width allows 100 and height 245, so cells become 100 x 100.
        float byWidth = (availW - spacing.x * (columns - 1)) / columns;
        float byHeight = (availH - spacing.y * (rows - 1)) / rows;
        float cell = std::max(0.0f, std::min(byWidth, byHeight));
        cellSize = {cell, cell};
    }

    float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    // Alignment moves the block as a whole, so a short last row still starts at the block's left
    // edge. A block larger than the room gives a negative remainder, and a centred one then
    // overhangs both sides equally.
    float startX = padding.left + (availW - blockW) * AlignX(childAlignment);
    float startY = padding.top + (availH - blockH) * AlignY(childAlignment);
    for (int i = 0; i < count; ++i) {
        int column = i % columns, row = i / columns;
        Place(*items[i], startX + column * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y),
              cellSize);
    }
}

// Works in two passes: the first collects sizes and flexible weights, the second walks a cursor
// along the main axis. Both are needed because a child's share of the spare room depends on the
// total weight.
void LinearLayout::Arrange(Node& holder) {
    std::vector<Node*> items = LaidOutChildren(holder);
    if (items.empty()) return;
    Vec2 size = holder.Size();
    float availW = size.x - padding.left - padding.right;
    float availH = size.y - padding.top - padding.bottom;
    float availMain = vertical ? availH : availW;
    float availCross = vertical ? availW : availH;
    bool controlMain = vertical ? controlChildHeight : controlChildWidth;
    bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;

    size_t n = items.size();
    std::vector<float> main(n), cross(n), flexible(n);
    // The early return guarantees n >= 1; with n = 0 the unsigned subtraction would wrap to a huge
    // count.
    float used = spacing * static_cast<float>(n - 1);
    float totalFlexible = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 size = ChildSize(*items[i], availCross, Ask::Arranged);
        main[i] = Axis(size, !vertical);
        cross[i] = Axis(size, vertical);
        flexible[i] = Flexible(items[i]->Get<LayoutElement>(), !vertical);
        // Forced expansion gives a child a weight of at least 1 but keeps a larger one of its own.
        if (expandMain) flexible[i] = std::max(flexible[i], 1.0f);
        used += main[i];
        totalFlexible += flexible[i];
    }

    float spare = availMain - used;
    std::vector<float> slotExtra(n, 0);
    // Spare room is split by weight: 300 over weights 1 and 2 gives 100 and 200. A controlled
    // child grows by its share; otherwise only its slot grows and the child is aligned inside it.
    // When the children overflow, nothing is shrunk.
    if (spare > 0 && totalFlexible > 0) {
        for (size_t i = 0; i < n; ++i) {
            float share = spare * flexible[i] / totalFlexible;
            if (controlMain)
                main[i] += share;
            else
                slotExtra[i] = share;
        }
        // The room is now handed out, so the alignment of the whole row below must not count it
        // again.
        spare = 0;
    }

    float alignMain = vertical ? AlignY(childAlignment) : AlignX(childAlignment);
    float alignCross = vertical ? AlignX(childAlignment) : AlignY(childAlignment);
    // Clamping at 0 makes overflowing children start at the padding edge and run out at the far
    // end, whatever the alignment.
    float cursor = (vertical ? padding.top : padding.left) + std::max(0.0f, spare) * alignMain;
    for (size_t i = 0; i < n; ++i) {
        float along = cursor + slotExtra[i] * alignMain;
        float across = (vertical ? padding.left : padding.top) + (availCross - cross[i]) * alignCross;
        if (vertical)
            Place(*items[i], across, along, {cross[i], main[i]});
        else
            Place(*items[i], along, across, {main[i], cross[i]});
        cursor += main[i] + slotExtra[i] + spacing;
    }
}

} // namespace korvel

namespace korvel {

Vec2 LinearLayout::ChildSize(const Node& child, float availCross, Ask ask) const {
    // Width first: a wrapping label's height depends on it.
    auto along = [&](bool width, float widthHint, bool stretch) {
        bool controlled = width ? controlChildWidth : controlChildHeight;
        bool expand = width ? childForceExpandWidth : childForceExpandHeight;
        // `width == vertical` holds for the cross axis only: the width in a vertical layout, the
        // height in a horizontal one. A stretched child takes the room as it is, even below its
        // minimum.
        if (stretch && controlled && expand && width == vertical) return availCross;
        if (!controlled && !FitsOwn(child, width)) return Axis(child.Size(), width);
        float least = Axis(LayoutSize::Min(child), width);
        if (ask == Ask::Minimum) return least;
        return std::max(least, Axis(LayoutSize::Preferred(child, widthHint), width));
    };
    // The width the child will be placed at serves as the hint for its height. In a vertical
    // layout 200 wide that stretches its children, a wrapping label 350 wide unwrapped has its
    // height measured at 200, yet a Preferred query still reports 350 as its width.
    float placedWidth = along(true, -1, ask != Ask::Minimum);
    float height = along(false, placedWidth, true);
    float width = ask == Ask::Arranged ? placedWidth : along(true, -1, false);
    return {width, height};
}

// A given width matters only to a vertical layout, where it is the cross axis; in a horizontal one
// the children are measured against the holder's height.
Vec2 LinearLayout::Measure(const Node& holder, float width, Ask ask) const {
    std::vector<Node*> items = LaidOutChildren(holder);
    float padMain = vertical ? padding.top + padding.bottom : padding.left + padding.right;
    float padCross = vertical ? padding.left + padding.right : padding.top + padding.bottom;
    Vec2 size = holder.Size();
    if (width >= 0) size.x = width;
    float availCross = Axis(size, vertical) - padCross;
    // Guards the unsigned size() - 1, so an empty holder asks for its padding only.
    float sumMain = items.empty() ? 0 : spacing * static_cast<float>(items.size() - 1);
    float maxCross = 0;
    for (Node* item : items) {
        Vec2 child = ChildSize(*item, availCross, ask);
        sumMain += Axis(child, !vertical);
        maxCross = std::max(maxCross, Axis(child, vertical));
    }
    float main = padMain + sumMain, cross = padCross + maxCross;
    return vertical ? Vec2{cross, main} : Vec2{main, cross};
}

Vec2 LinearLayout::PreferredSize(const Node& holder, float width) const {
    return Measure(holder, width, Ask::Preferred);
}

Vec2 LinearLayout::MinSize(const Node& holder) const {
    return Measure(holder, -1, Ask::Minimum);
}

} // namespace korvel
