/*
 * Lays out the home page as one centred block, the app icon above a play button whose click asks
 * GameScene for the play screen, and passes the back key on to the leave dialog's callback.
 */
#include "ui/MainSceneFrame.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "ui/GameScene.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

void MainSceneFrame::Build(Node& content) {
    frame = ScreenLayout::Build(content, "our_game_korvel", false, true);
    Node& body = *frame.body;
    constexpr float ART = 360, SIDE = 2 * MARGIN;
    // Across the page within wide margins, whatever the canvas width.
    Node& hero = body.AddChild("hero");
    hero.anchorMin = {0, 0.5f};
    hero.anchorMax = {1, 0.5f};
    // With the anchors at both edges the width is an inset: the body's width less SIDE on the left
    // and right. A SIDE of 96 on a body 1080 wide would leave 888.
    hero.sizeDelta = {-2 * SIDE, ART + ABOVE_SECTION + BUTTON_HEIGHT};
    Node& art = UiBuild::PlaceCentred(hero, "appIcon", 0, ART, ART);
    // The app's icon keeps its own colours (no tint).
    auto& icon = art.Add<Image>();
    icon.shape = ImageShape::Sprite;
    icon.sprite = "art/app_icon.svg";
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    Node& play = UiBuild::Row(hero, "buttonPlay", ART + ABOVE_SECTION, BUTTON_HEIGHT, 0);
    UiBuild::PillButton(play, "button_play").onClick.Subscribe([] { GameScene::ChangeTo(GameScene::PLAY); });
    SetPrepared(true);
}

void MainSceneFrame::OnEscape(bool& removeLast) {
    // Set before the callback is looked at, so the screen stays registered even when no dialog has
    // been given.
    removeLast = false;
    if (openLeaveDialog) openLeaveDialog();
}

} // namespace korvel
