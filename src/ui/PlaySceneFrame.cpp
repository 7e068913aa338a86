/*
 * Lays out the play screen, subscribes its back button and only then calls SetPrepared, so it is
 * not marked prepared half built.
 */
#include "ui/PlaySceneFrame.h"

#include "platform/Button.h"
#include "ui/GameScene.h"

namespace korvel {

void PlaySceneFrame::Build(Node& content) {
    frame = ScreenLayout::Build(content, "game_type_classic", true, false);
    frame.buttonBack->onClick.Subscribe([] { GameScene::ChangeTo(GameScene::MAIN); });
    SetPrepared(true);
}

void PlaySceneFrame::OnEscape(bool& removeLast) {
    removeLast = false;
    GameScene::ChangeTo(GameScene::MAIN);
}

} // namespace korvel
