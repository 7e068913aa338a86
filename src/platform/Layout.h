#pragma once
// Layout groups that place a node's active children. They run on demand (Apply(), or the
// engine's pass before drawing); with runOnce set a layout switches itself off after its
// first pass, so the children keep their places and may then be moved freely.

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace korvel {

class Node;

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Preferred and flexible sizes a child offers to a vertical or horizontal layout.
// A negative value means "not set".
class LayoutElement final : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LayoutElement>(*this); }
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    bool ignoreLayout = false;
};

// What the layout pass runs on a node: layout groups that place the children, and the
// size fitter that sizes the node itself (it runs first, so the children are placed in the
// final rect).
class Layout : public Component {
public:
    bool runOnce = false;

    // Runs now (even when switched off).
    void Apply();

protected:
    virtual void Arrange(Node& holder) = 0;
};

// A layout that places the node's active children.
class LayoutGroup : public Layout {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // The size the children ask for, padding included (what a size fitter gives the holder).
    // `width` is the width the holder will have when known (>= 0): wrapping labels inside
    // are measured at it rather than at the holder's current width.
    virtual Vec2 PreferredSize(const Node& holder, float width = -1) const = 0;
    // The least size: the children's minimum sizes, padding included.
    virtual Vec2 MinSize(const Node& holder) const = 0;
};

// Children fill a fixed number of columns, row after row from the top left.
class GridLayout : public LayoutGroup {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<GridLayout>(*this); }
    int columns = 1;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    // Square cells as large as fit the holder: the cell pitch is limited by whichever of
    // width (columns) and height (rows) is tighter; cellSize is updated.
    bool fitToHolder = false;

    int RowsFor(int childCount) const { return columns > 0 ? (childCount + columns - 1) / columns : 0; }
    // The block of cells at the current cell size.
    Vec2 PreferredSize(const Node& holder, float width = -1) const override;
    Vec2 MinSize(const Node& holder) const override { return PreferredSize(holder); }

protected:
    void Arrange(Node& holder) override;
};

// Children one after another along one axis (vertical: top to bottom).
class LinearLayout : public LayoutGroup {
public:
    float spacing = 0;
    // Whether the layout sets the children's sizes (from their LayoutElement, or their
    // current size) and whether spare room goes to the children.
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // Along the axis the children's sizes and the spacing; across it the largest child.
    // A child's size is what it asks for (LayoutSize) where this layout sets it or the child
    // fits its own content, else its current size.
    Vec2 PreferredSize(const Node& holder, float width = -1) const override;
    Vec2 MinSize(const Node& holder) const override;

protected:
    explicit LinearLayout(bool vertical) : vertical(vertical) {}
    void Arrange(Node& holder) override;

private:
    enum class Ask { Arranged, Preferred, Minimum };
    Vec2 Measure(const Node& holder, float width, Ask ask) const;
    // A child's size where this layout sets it (or the child fits its content), else its own:
    // as it will be placed, or as it asks (a child stretched across still asks its own width,
    // though its height is measured at the stretched one).
    Vec2 ChildSize(const Node& child, float availCross, Ask ask) const;
    bool vertical;
};

class VerticalLayout : public LinearLayout {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<VerticalLayout>(*this); }
    VerticalLayout() : LinearLayout(true) {}
};

class HorizontalLayout : public LinearLayout {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<HorizontalLayout>(*this); }
    HorizontalLayout() : LinearLayout(false) {}
};

} // namespace korvel
