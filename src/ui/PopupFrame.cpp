#include "ui/PopupFrame.h"

#include "platform/BlurredStill.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/SafeAreaFitter.h"
#include "platform/SoftShadow.h"
#include "themes/ThemeController.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"
#include "ui/WidthLimit.h"

namespace korvel {

namespace {
constexpr float RISE = 96;

} // namespace

void BuildPopupFrame(BasePopup& popup, PopupFrame& frame, Vec2 panelSize, bool tapBackdropCancels) {
    Node& root = *frame.root;
    popup.settings = PopupSettings::Dialog();
    Color shade = Color::Black().WithAlpha(0.6f);
    if (ThemeController* theme = ThemeController::Instance()) shade = theme->GetBaseColor("shade");
    popup.settings.fadeColorFrom = shade.WithAlpha(0);
    popup.settings.fadeColorTo = shade;

    if (popup.settings.blurBackground) {
        Node& still = root.AddChild("blurredStill");
        still.Stretch();
        still.Add<Image>().raycastTarget = false;
        still.Add<BlurredStill>();
        popup.staticBluredScreen = still;
    }
    Node& backdrop = root.AddChild("fader");
    backdrop.Stretch();
    backdrop.Add<Image>().color = popup.settings.fadeColorFrom;
    popup.fader = backdrop;
    // The backdrop takes every tap outside the card, so nothing under the dialog reacts.
    Button& tap = backdrop.Add<Button>();
    if (tapBackdropCancels) tap.onClick.Subscribe([&popup] { popup.OnClickFader(); });

    // The card stays clear of notches and system bars; the backdrop covers everything.
    Node& safe = root.AddChild("safeArea");
    safe.Stretch();
    // Fitted now already, so the opening moves the card to where it will stay.
    auto& fitter = safe.Add<SafeAreaFitter>();
    if (Engine* engine = Engine::Current()) fitter.Fit(engine->GetDevice());
    popup.safeArea = safe;
    Node& panel = safe.AddChild("panel");
    panel.sizeDelta = panelSize;
    // One width rule for every card, whatever the canvas's shape.
    // Sized now already, so content laid out from the card's width at build (a pager's
    // pages) gets the width the card keeps.
    panel.Add<WidthLimit>([&](WidthLimit& limit) { limit.MakeDialogCard(panelSize.x); }).Apply();
    UiBuild::Panel(panel, "panel", UiStyle::CARD_RADIUS);
    panel.Add<SoftShadow>();
    popup.tweenTarget = panel;
    frame.panel = &panel;

    // Where the card rises from: a little below its place.
    Node& anchor = safe.AddChild("startAnchor");
    anchor.sizeDelta = {0, 0};
    anchor.anchoredPosition = {0, -RISE};
    popup.tweenStartAnchor = anchor;

    Node& content = panel.AddChild("content");
    content.Stretch();
    content.sizeDelta = {-2 * UiStyle::MARGIN, -2 * UiStyle::MARGIN};
    content.Add<Group>();
    popup.popupGroup = content;
    frame.content = &content;
}

} // namespace korvel
