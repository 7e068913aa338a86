#pragma once
// The strip of tabs over a screen's pages: the tabs side by side across the strip, each a
// label on a clear button, the marker under the selected tab and a rule line under the
// strip. With more tabs than fit the width, the tabs ride a row the player slides. The
// screen moves the marker (by its anchors, one tab's share wide) and colours the labels.

#include <string>
#include <vector>

#include "ui/UiStyle.h"

namespace korvel {

class Button;
class Node;
class ScrollRect;
class Text;

struct TabStripLook {
    std::vector<std::string> names; // one node name a tab
    // How many tabs fit the width; more tabs than that slide in a row named "tabScroller".
    int visible = 0;
    std::string labelColor = "title"; // a "base" theme colour for every label
    std::string contentName = "tabContent";
    std::string markerName = "line";
};

struct TabStrip {
    static constexpr float TAB_HEIGHT = UiStyle::TOUCH_TARGET;
    static constexpr float MARKER_HEIGHT = 8;
    static constexpr float LINE_HEIGHT = 2;
    static constexpr float HEIGHT = TAB_HEIGHT + LINE_HEIGHT; // where the pages start

    Node* content = nullptr;        // the tabs and the marker
    ScrollRect* scroller = nullptr; // the sliding row's, when the tabs slide
    std::vector<Button*> buttons;
    std::vector<Text*> labels;
    Node* marker = nullptr;
    Node* rule = nullptr;

    // Builds the strip at the top of `body`.
    static TabStrip Build(Node& body, const TabStripLook& look);
    // Places `node` over tab `index` of `count` across its parent, the parent's full height.
    static void Slot(Node& node, int index, int count);
};

} // namespace korvel
