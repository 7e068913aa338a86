// The statistics screen's page: the shared sub-page frame and its empty state.

#include "platform/Button.h"
#include "records/StatsSceneHandler.h"
#include "ui/GameScene.h"
#include "ui/ScreenLayout.h"

namespace korvel {

void StatsSceneHandler::Build(Node& content) {
    ScreenFrame frame = ScreenLayout::EmptyPage(content, "button_statistics", "art/statistics.svg",
                                                "label_no_games_yet", "label_no_games_yet_descr");
    titleText = frame.title;
    buttonBack = frame.buttonBack;
    buttonBack->onClick.Subscribe(Owner(*this), [] { GameScene::ChangeTo(GameScene::MAIN); });
    SetPrepared(true);
}

} // namespace korvel
