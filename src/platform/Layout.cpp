#include "platform/Layout.h"

#include <algorithm>
#include <vector>

#include "platform/Node.h"

namespace korvel {

namespace {
// Horizontal and vertical fractions of an alignment: 0 = left/top, 0.5 = centre, 1 = right/bottom.
float AlignX(ChildAlignment a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
float AlignY(ChildAlignment a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

std::vector<Node*> LaidOutChildren(Node& holder) {
    std::vector<Node*> list;
    for (auto& child : holder.Children()) {
        if (!child->active || child->IsDestroyed()) continue;
        if (auto* element = child->Get<LayoutElement>(); element && element->enabled && element->ignoreLayout)
            continue;
        list.push_back(child.get());
    }
    return list;
}

// Places a child's rect with its top-left corner at (left, top) measured from the holder's
// top-left corner (top grows downward).
void Place(Node& child, float left, float top, Vec2 size) {
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.anchoredPosition = {left + child.pivot.x * size.x, -(top + (1 - child.pivot.y) * size.y)};
}

float Preferred(const LayoutElement* e, bool width, float current) {
    float v = e && e->enabled ? (width ? e->preferredWidth : e->preferredHeight) : -1;
    if (v < 0 && e && e->enabled) v = width ? e->minWidth : e->minHeight;
    return v >= 0 ? v : current;
}

float Flexible(const LayoutElement* e, bool width) {
    float v = e && e->enabled ? (width ? e->flexibleWidth : e->flexibleHeight) : -1;
    return v > 0 ? v : 0;
}

float Minimum(const LayoutElement* e, bool width) {
    float v = e && e->enabled ? (width ? e->minWidth : e->minHeight) : -1;
    return v > 0 ? v : 0;
}
} // namespace

void Layout::Apply() {
    Arrange(GetNode());
    if (runOnce) SetEnabled(false);
}

void GridLayout::Arrange(Node& holder) {
    std::vector<Node*> items = LaidOutChildren(holder);
    if (items.empty() || columns <= 0) return;
    Vec2 size = holder.Size();
    float availW = size.x - padding.left - padding.right;
    float availH = size.y - padding.top - padding.bottom;
    int count = static_cast<int>(items.size());
    int rows = RowsFor(count);
    int usedColumns = std::min(count, columns);

    if (fitToHolder) {
        float byWidth = (availW - spacing.x * (columns - 1)) / columns;
        float byHeight = (availH - spacing.y * (rows - 1)) / rows;
        float cell = std::max(0.0f, std::min(byWidth, byHeight));
        cellSize = {cell, cell};
    }

    float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float startX = padding.left + (availW - blockW) * AlignX(childAlignment);
    float startY = padding.top + (availH - blockH) * AlignY(childAlignment);
    for (int i = 0; i < count; ++i) {
        int column = i % columns, row = i / columns;
        Place(*items[i], startX + column * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y),
              cellSize);
    }
}

void LinearLayout::Arrange(Node& holder) {
    std::vector<Node*> items = LaidOutChildren(holder);
    if (items.empty()) return;
    Vec2 size = holder.Size();
    float availW = size.x - padding.left - padding.right;
    float availH = size.y - padding.top - padding.bottom;
    float availMain = vertical ? availH : availW;
    float availCross = vertical ? availW : availH;
    bool controlMain = vertical ? controlChildHeight : controlChildWidth;
    bool controlCross = vertical ? controlChildWidth : controlChildHeight;
    bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
    bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;

    size_t n = items.size();
    std::vector<float> main(n), cross(n), flexible(n);
    float used = spacing * static_cast<float>(n - 1);
    float totalFlexible = 0;
    for (size_t i = 0; i < n; ++i) {
        auto* element = items[i]->Get<LayoutElement>();
        Vec2 current = items[i]->Size();
        float currentMain = vertical ? current.y : current.x;
        float currentCross = vertical ? current.x : current.y;
        main[i] = controlMain
                      ? std::max(Minimum(element, !vertical), Preferred(element, !vertical, currentMain))
                      : currentMain;
        cross[i] = controlCross ? (expandCross ? availCross : Preferred(element, vertical, currentCross))
                                : currentCross;
        flexible[i] = Flexible(element, !vertical);
        if (expandMain) flexible[i] = std::max(flexible[i], 1.0f);
        used += main[i];
        totalFlexible += flexible[i];
    }

    float spare = availMain - used;
    std::vector<float> slotExtra(n, 0);
    if (spare > 0 && totalFlexible > 0) {
        for (size_t i = 0; i < n; ++i) {
            float share = spare * flexible[i] / totalFlexible;
            if (controlMain)
                main[i] += share;
            else
                slotExtra[i] = share;
        }
        spare = 0;
    }

    float alignMain = vertical ? AlignY(childAlignment) : AlignX(childAlignment);
    float alignCross = vertical ? AlignX(childAlignment) : AlignY(childAlignment);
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
