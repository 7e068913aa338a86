#include "ui/ScreenLayout.h"

#include "platform/Button.h"
#include "platform/ContentSizeFitter.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Layout.h"
#include "platform/SafeAreaFitter.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"
#include "ui/WidthLimit.h"

namespace korvel {

using namespace UiStyle;

ScreenFrame ScreenLayout::Build(Node& content, const std::string& titleKey, bool hasBack, bool hasBar) {
    ScreenFrame frame;
    frame.content = &content;
    content.Stretch();
    UiBuild::Panel(content, "background", 0);
    content.Get<Image>()->raycastTarget = false;

    // The page's colour fills the whole screen; what it shows keeps clear of notches and
    // system bars.
    Node& safe = content.AddChild("safeArea");
    safe.Stretch();
    if (Engine* engine = Engine::Current()) safe.Add<SafeAreaFitter>().Fit(engine->GetDevice());

    // One row: the back button, the title taking the room that is left, the icon buttons.
    Node& header = UiBuild::Row(safe, "header", 0, HEADER_HEIGHT, 0);
    auto& row = header.Add<HorizontalLayout>();
    float vertical = (HEADER_HEIGHT - TOUCH_TARGET) / 2;
    row.padding = {hasBack ? RELATED : MARGIN, MARGIN, vertical, vertical};
    row.childAlignment = ChildAlignment::MiddleLeft;
    row.controlChildWidth = row.controlChildHeight = true;
    frame.header = &header;
    if (hasBack) {
        // The icon is small; its hit area is the full touch target.
        Node& back = header.AddChild("buttonBack");
        UiBuild::Prefer(back, TOUCH_TARGET, TOUCH_TARGET);
        frame.buttonBack = &UiBuild::IconButton(back, "art/back.svg", ICON);
    }
    Node& title = header.AddChild("titleText");
    UiBuild::Prefer(title, 0, TOUCH_TARGET, 1);
    frame.title = &UiBuild::Label(title, titleKey, {SCREEN_TITLE, true, "title", TextAlign::Left, false});
    frame.titleText = &title;

    Node& body = safe.AddChild("body");
    body.Stretch();
    body.anchoredPosition = {0, hasBar ? NAV_BAR_HEIGHT / 2 - HEADER_HEIGHT / 2 : -HEADER_HEIGHT / 2};
    body.sizeDelta = {0, -HEADER_HEIGHT - (hasBar ? NAV_BAR_HEIGHT : 0)};
    frame.body = &body;
    return frame;
}

Button& ScreenLayout::AddHeaderButton(ScreenFrame& frame, const std::string& name,
                                      const std::string& sprite) {
    Node& header = *frame.header;
    // The buttons' clear hit areas reach to the edge's own small margin.
    if (auto* row = header.Get<HorizontalLayout>()) row->padding.right = RELATED;
    Node& node = header.AddChild(name);
    UiBuild::Prefer(node, TOUCH_TARGET, TOUCH_TARGET);
    return UiBuild::IconButton(node, sprite, ICON);
}

Node& ScreenLayout::EmptyState(Node& body, const std::string& sprite, const std::string& headlineKey,
                               const std::string& descriptionKey) {
    constexpr float ART = 216;
    // Across the body within wide margins, as tall as its texts need, in the middle.
    Node& empty = body.AddChild("emptyState");
    empty.anchorMin = {0, 0.5f};
    empty.anchorMax = {1, 0.5f};
    empty.sizeDelta = {-4 * MARGIN, 0};
    // A phone's width on a tablet too, so its lines stay short enough to read.
    empty.Add<WidthLimit>([](WidthLimit& limit) {
        limit.maxWidth = COLUMN_MAX_WIDTH;
        limit.margin = 2 * MARGIN;
    });
    auto& column = empty.Add<VerticalLayout>();
    column.controlChildWidth = column.controlChildHeight = true;
    column.childForceExpandWidth = true;
    column.spacing = RELATED;
    empty.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;

    Node& art = empty.AddChild("emptyIcon");
    UiBuild::Prefer(art, ART, ART);
    UiBuild::Icon(art, sprite, "cupLocked");
    Node& gap = empty.AddChild("gap");
    UiBuild::Prefer(gap, 0, GROUP - 2 * RELATED);
    Node& headline = empty.AddChild("emptyTitle");
    UiBuild::Label(headline, headlineKey, {SECTION_TITLE, true, "title"});
    Node& line = empty.AddChild("emptyText");
    UiBuild::Label(line, descriptionKey, {BODY, false, "descr"});
    return empty;
}

ScreenFrame ScreenLayout::EmptyPage(Node& content, const std::string& titleKey, const std::string& sprite,
                                    const std::string& headlineKey, const std::string& descriptionKey) {
    ScreenFrame frame = Build(content, titleKey, true, true);
    EmptyState(*frame.body, sprite, headlineKey, descriptionKey);
    return frame;
}

} // namespace korvel
