/*
 * Lays out a home page of fixed width, with the app icon above a play button that starts a switch
 * to the play screen, and answers the back key through an optional callback.
 */
#include "ui/MainSceneHadler.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "ui/GameScene.h"
#include "ui/UiBuild.h"
#include "ui/UiStyle.h"

namespace korvel {

using namespace UiStyle;

void MainSceneHadler::Build(Node& content) {
    frame = ScreenLayout::Build(content, "our_game_korvel", false, true);
    Node& body = *frame.body;
    // WIDTH comes to 1080 - 192 = 888, whatever the canvas width. The icon is centred by hand from
    // it, at (888 - 360) / 2 = 264 from the left.
    constexpr float ART = 360, WIDTH = 1080 - 2 * 96;
    Node& hero = body.AddChild("hero");
    hero.sizeDelta = {WIDTH, ART + ABOVE_SECTION + BUTTON_HEIGHT};
    Node& art = UiBuild::Place(hero, "appIcon", (WIDTH - ART) / 2, 0, ART, ART);
    // The app's icon keeps its own colours (no tint).
    auto& icon = art.Add<Image>();
    icon.shape = ImageShape::Sprite;
    icon.sprite = "art/app_icon.svg";
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    Node& play = UiBuild::Place(hero, "buttonPlay", 0, ART + ABOVE_SECTION, WIDTH, BUTTON_HEIGHT);
    UiBuild::PillButton(play, "button_play").onClick.Subscribe([] { GameScene::ChangeTo(GameScene::PLAY); });
    SetPrepared(true);
}

void MainSceneHadler::OnEscape(bool& removeLast) {
    // Keeps this receiver registered whether or not a callback is set.
    removeLast = false;
    if (openLeaveDialog) openLeaveDialog();
}

} // namespace korvel
