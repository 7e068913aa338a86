/*
 * Builds the play screen's layout and hooks up its button before SetPrepared; the escape path
 * clears removeLast before it changes the scene.
 */
#include "ui/PlaySceneHandler.h"

#include "platform/Button.h"
#include "ui/GameScene.h"

namespace korvel {

void PlaySceneHandler::Build(Node& content) {
    frame = ScreenLayout::Build(content, "game_type_classic", true, false);
    frame.buttonBack->onClick.Subscribe([] { GameScene::ChangeTo(GameScene::MAIN); });
    SetPrepared(true);
}

void PlaySceneHandler::OnEscape(bool& removeLast) {
    removeLast = false;
    GameScene::ChangeTo(GameScene::MAIN);
}

} // namespace korvel
