// The awards screen's page: the shared sub-page frame and its empty state.

#include "platform/Button.h"
#include "records/AwardsSceneHandler.h"
#include "ui/GameScene.h"
#include "ui/ScreenLayout.h"

namespace korvel {

void AwardsSceneHandler::Build(Node& content) {
    ScreenFrame frame = ScreenLayout::EmptyPage(content, "button_awards", "art/awards.svg", "dc_no_awards_0",
                                                "dc_no_awards_1");
    titleText = frame.title;
    buttonBack = frame.buttonBack;
    buttonBack->onClick.Subscribe(Owner(*this), [] { GameScene::ChangeTo(GameScene::MAIN); });
    SetPrepared(true);
}

} // namespace korvel
