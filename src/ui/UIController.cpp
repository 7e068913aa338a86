/*
 * Holds two lists of nodes and opens or shuts input on each through the raycast flag of the nodes'
 * Group. The scene-change event drives the screens' list: false shuts it, true opens it again.
 * Static calls drive the common list and do nothing when Instance gives no controller.
 */
#include "ui/UIController.h"

#include "platform/Group.h"
#include "ui/GameScene.h"

namespace korvel {

float UIController::ScreenMatch(float width, float height) {
    // A height of zero gives the phone value. 1200 x 2000 just reaches 0.6 * 2000 = 1200 and
    // counts as a tablet; 1080 x 1920 falls short of 1152.
    return height > 0 && width >= TABLET_ASPECT * height ? MATCH_TABLET : MATCH_PHONE;
}

UIController::UIController(std::vector<Node*> screenLayers, std::vector<Node*> commonLayers,
                           std::function<void(float)> applyMatch, Vec2 screenSize) {
    for (Node* n : screenLayers)
        if (n) sceneGroup.emplace_back(n);
    for (Node* n : commonLayers)
        if (n) commonGroup.emplace_back(n);
    match = ScreenMatch(screenSize.x, screenSize.y);
    if (applyMatch) applyMatch(match);
    changeToken = GameScene::onChangeScene.Subscribe([](bool done) {
        if (done)
            OnSceneBlocksRaycasts();
        else
            OffSceneBlocksRaycasts();
    });
}

UIController::~UIController() {
    GameScene::onChangeScene.Unsubscribe(changeToken);
}

void UIController::SetGates(std::vector<NodeRef>& layers, bool on) {
    for (auto& ref : layers)
        if (Node* node = ref.Get()) node->GetOrAdd<Group>().blocksRaycasts = on;
}

bool UIController::IsBlocksRaycasts() {
    UIController* ui = Peek();
    // With no controller the answer is true. Only the common gate is reported; the screens' gate
    // keeps no flag.
    return !ui || ui->commonOn;
}

void UIController::OnRaycasts() {
    if (UIController* ui = Instance()) {
        ui->commonOn = true;
        SetGates(ui->commonGroup, true);
    }
}

void UIController::OffRaycasts() {
    if (UIController* ui = Instance()) {
        ui->commonOn = false;
        SetGates(ui->commonGroup, false);
    }
}

void UIController::OnSceneBlocksRaycasts() {
    if (UIController* ui = Instance()) SetGates(ui->sceneGroup, true);
}

void UIController::OffSceneBlocksRaycasts() {
    if (UIController* ui = Instance()) SetGates(ui->sceneGroup, false);
}

} // namespace korvel
