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

class Layout : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool runOnce = false;

    // Places the children now (even when switched off).
    void Apply();

protected:
    virtual void Arrange(Node& holder) = 0;
};

// Children fill a fixed number of columns, row after row from the top left.
class GridLayout : public Layout {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<GridLayout>(*this); }
    int columns = 1;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    // Square cells as large as fit the holder: the cell pitch is limited by whichever of
    // width (columns) and height (rows) is tighter; cellSize is updated.
    bool fitToHolder = false;

    int RowsFor(int childCount) const { return columns > 0 ? (childCount + columns - 1) / columns : 0; }

protected:
    void Arrange(Node& holder) override;
};

// Children one after another along one axis (vertical: top to bottom).
class LinearLayout : public Layout {
public:
    float spacing = 0;
    // Whether the layout sets the children's sizes (from their LayoutElement, or their
    // current size) and whether spare room goes to the children.
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

protected:
    explicit LinearLayout(bool vertical) : vertical(vertical) {}
    void Arrange(Node& holder) override;

private:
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
