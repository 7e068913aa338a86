#include "core/GameController.h"

#include "core/WalletController.h"

namespace korvel {

namespace {
GameController* currentRoot = nullptr;
}

GameController::GameController() : walletController(std::make_unique<WalletController>()) {
    previous = currentRoot;
    currentRoot = this;
}

GameController::~GameController() {
    if (currentRoot == this) currentRoot = previous;
}

GameController* GameController::Current() {
    return currentRoot;
}

bool GameController::Loaded() {
    return currentRoot && currentRoot->loaded;
}
void GameController::SetLoaded(bool value) {
    if (currentRoot) currentRoot->loaded = value;
}
bool GameController::BlockSave() {
    return currentRoot && currentRoot->blockSave;
}
bool GameController::SceneChanging() {
    return currentRoot && currentRoot->sceneChanging;
}
void GameController::SetSceneChanging(bool value) {
    if (currentRoot) currentRoot->sceneChanging = value;
}

} // namespace korvel
