/*
 * Holds a screen's back-key registration for as long as the screen is shown, with going to the
 * main scene as the default answer.
 */
#include "ui/ScreenHandler.h"

#include "platform/Node.h"
#include "ui/BackButton.h"
#include "ui/GameScene.h"

namespace korvel {

ScreenHandler::~ScreenHandler() {
    // Covers a handler destroyed while its screen is still shown.
    BackButton::RemoveBack(this);
}

void ScreenHandler::OnEnterScene() {
    BackButton::AddBack(this);
}

void ScreenHandler::OnLeaveScene() {
    BackButton::RemoveBack(this);
}

void ScreenHandler::OnEscape(bool& removeLast) {
    removeLast = true;
    GameScene::ChangeTo(GameScene::MAIN);
}

Node* ScreenHandler::Content() const {
    // The holder's node name is the lookup key, so it must match the screen's name.
    return GameScene::ContentOf(GetNode().name);
}

} // namespace korvel
