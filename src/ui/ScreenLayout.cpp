/*
 * Builds the node tree screens share: a background on the content node, a safe area inside it, and
 * in that a header and a body. Build hands back plain pointers to these nodes, which stay good
 * only while the tree under content lives. EmptyState adds a fixed-size block to a body, and
 * EmptyPage chains both and wires the back button.
 */
#include "ui/ScreenLayout.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/SafeAreaFitter.h"
#include "ui/GameScene.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

ScreenFrame ScreenLayout::Build(Node& content, const std::string& titleKey, bool hasBack, bool hasBar) {
    ScreenFrame frame;
    frame.content = &content;
    content.Stretch();
    UiBuild::Panel(content, "background", 0);
    // Relies on Panel having put an Image on content, as the result is used unchecked. With
    // raycasts off, the background does not catch presses.
    content.Get<Image>()->raycastTarget = false;

    // The page's colour fills the whole screen; what it shows keeps clear of notches and
    // system bars.
    Node& safe = content.AddChild("safeArea");
    safe.Stretch();
    // Without a running engine there is no device to ask, and the safe area simply fills the
    // content.
    if (Engine* engine = Engine::Current()) safe.Add<SafeAreaFitter>().Fit(engine->GetDevice());
    Node& header = UiBuild::Row(safe, "header", 0, HEADER_HEIGHT, 0);
    header.sizeDelta.x = 0;
    frame.header = &header;
    float titleLeft = MARGIN;
    if (hasBack) {
        // The icon is small; its hit area is the full touch target.
        Node& back = UiBuild::Place(header, "buttonBack", RELATED, (HEADER_HEIGHT - TOUCH_TARGET) / 2,
                                    TOUCH_TARGET, TOUCH_TARGET);
        // A clear image draws nothing visible but gives the button an area that can be hit.
        auto& hit = back.Add<Image>();
        hit.color = Color::Clear();
        frame.buttonBack = &back.Add<Button>();
        Node& icon = back.AddChild("icon");
        icon.sizeDelta = {ICON, ICON};
        UiBuild::Icon(icon, "art/back.svg", "icon");
        titleLeft = RELATED + TOUCH_TARGET;
    }
    // The title ends MARGIN short of the 1080 layout width, so the further right it starts, the
    // narrower it gets.
    Node& title = UiBuild::Place(header, "titleText", titleLeft, MARGIN, 1080 - titleLeft - MARGIN,
                                 HEADER_HEIGHT - MARGIN);
    UiBuild::Label(title, titleKey, {SCREEN_TITLE, true, "title", TextAlign::Left, false});
    frame.titleText = &title;

    Node& body = safe.AddChild("body");
    body.Stretch();
    // The body is centred in the safe area, so cutting its height also needs a shift of half the
    // difference between bar and header. With a header of 100 and a bar of 60, the height shrinks
    // by 160 and the centre moves by 30 - 50 = -20, which leaves exactly 100 free above and 60
    // below.
    body.anchoredPosition = {0, hasBar ? NAV_BAR_HEIGHT / 2 - HEADER_HEIGHT / 2 : -HEADER_HEIGHT / 2};
    body.sizeDelta = {0, -HEADER_HEIGHT - (hasBar ? NAV_BAR_HEIGHT : 0)};
    frame.body = &body;
    return frame;
}

Node& ScreenLayout::EmptyState(Node& body, const std::string& sprite, const std::string& headlineKey,
                               const std::string& descriptionKey) {
    constexpr float ART = 216, HEADLINE = 72, LINE = 160;
    float width = 1080 - 2 * 96;
    Node& empty = body.AddChild("emptyState");
    // The height is the sum of the parts stacked below, and each part's offset is the sum of those
    // above it; a new part or gap must go into both. The width is 888, so the art starts at (888 -
    // 216) / 2 = 336.
    empty.sizeDelta = {width, ART + GROUP + HEADLINE + RELATED + LINE};
    Node& art = UiBuild::Place(empty, "emptyIcon", (width - ART) / 2, 0, ART, ART);
    UiBuild::Icon(art, sprite, "cupLocked");
    Node& headline = UiBuild::Place(empty, "emptyTitle", 0, ART + GROUP, width, HEADLINE);
    UiBuild::Label(headline, headlineKey, {SECTION_TITLE, true, "title"});
    Node& line = UiBuild::Place(empty, "emptyText", 0, ART + GROUP + HEADLINE + RELATED, width, LINE);
    UiBuild::Label(line, descriptionKey, {BODY, false, "descr"});
    return empty;
}

ScreenFrame ScreenLayout::EmptyPage(Node& content, const std::string& titleKey, const std::string& sprite,
                                    const std::string& headlineKey, const std::string& descriptionKey) {
    ScreenFrame frame = Build(content, titleKey, true, true);
    // buttonBack is non-null here because Build was called with hasBack set.
    frame.buttonBack->onClick.Subscribe([] { GameScene::ChangeTo(GameScene::MAIN); });
    EmptyState(*frame.body, sprite, headlineKey, descriptionKey);
    return frame;
}

} // namespace korvel
