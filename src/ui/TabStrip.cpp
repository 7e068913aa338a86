/*
 * Builds the strip in one pass and hands back pointers to the nodes it made, which all sit
 * somewhere under the body. Tabs and marker share one content node and are placed by anchors as
 * fractions of its width, so they scale with it. That content is a plain row or, with more tabs
 * than fit, a wider node inside a clamped horizontal scroller.
 */
#include "ui/TabStrip.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "ui/UiBuild.h"

namespace korvel {

using namespace UiStyle;

void TabStrip::Slot(Node& node, int index, int count) {
    // No tabs counts as one, so the marker's slot still has a finite width.
    float share = 1.0f / float(std::max(1, count));
    node.anchorMin = {share * float(index), 0};
    node.anchorMax = {share * float(index + 1), 1};
    node.pivot = {0.5f, 0.5f};
    node.anchoredPosition = {0, 0};
    node.sizeDelta = {0, 0};
}

TabStrip TabStrip::Build(Node& body, const TabStripLook& look) {
    TabStrip strip;
    const int count = int(look.names.size());
    const bool slides = look.visible > 0 && look.visible < count;
    if (slides) {
        // The row is as many strip widths wide as the tabs need, and slides within the strip.
        Node& view = UiBuild::Row(body, "tabScroller", 0, TAB_HEIGHT, 0);
        view.Add<Image>().color = Color::Clear();
        Node& content = view.AddChild(look.contentName);
        content.anchorMin = {0, 0};
        // Six tabs with four visible give 1.5 strip widths; each tab is a sixth of that, a quarter
        // of the strip.
        content.anchorMax = {float(count) / float(look.visible), 1};
        content.pivot = {0, 0.5f};
        content.sizeDelta = {0, 0};
        strip.scroller = &view.Add<ScrollRect>([&](ScrollRect& s) {
            s.content = content;
            s.horizontal = true;
            s.vertical = false;
            s.movementType = ScrollRect::MovementType::Clamped;
        });
        strip.content = &content;
    } else {
        strip.content = &UiBuild::Row(body, look.contentName, 0, TAB_HEIGHT, 0);
    }
    Node& content = *strip.content;
    for (int i = 0; i < count; ++i) {
        Node& tab = content.AddChild(look.names[size_t(i)]);
        Slot(tab, i, count);
        tab.Add<Image>().color = Color::Clear();
        strip.buttons.push_back(&tab.Add<Button>());
        Node& labelNode = tab.AddChild("label");
        labelNode.Stretch();
        labelNode.sizeDelta = {-RELATED, -MARKER_HEIGHT};
        Text& label = UiBuild::Label(labelNode, "", {BODY, true, look.labelColor, TextAlign::Center, false});
        label.bestFit = true;
        label.bestFitMax = BODY;
        label.bestFitMin = BODY * BEST_FIT_FLOOR;
        strip.labels.push_back(&label);
    }
    Node& marker = content.AddChild(look.markerName);
    Slot(marker, 0, count);
    // Slot stretched the marker over the full height; joining both y anchors at the bottom makes
    // sizeDelta.y its real height. Calling Slot on it again would undo this, so move it by its x
    // anchors alone.
    marker.anchorMax.y = 0;
    marker.pivot = {0.5f, 0};
    marker.sizeDelta = {-2 * GROUP, MARKER_HEIGHT};
    UiBuild::Panel(marker, "general", MARKER_HEIGHT / 2);
    strip.marker = &marker;
    Node& rule = UiBuild::Row(body, "tabLine", TAB_HEIGHT, LINE_HEIGHT, 0);
    UiBuild::Panel(rule, "divider", 0);
    strip.rule = &rule;
    return strip;
}

} // namespace korvel
