// The daily screen's page: the shared sub-page frame and, until the calendar is built, what
// the daily challenges are.

#include "daily/DailySceneHandler.h"
#include "platform/Button.h"
#include "ui/GameScene.h"
#include "ui/ScreenLayout.h"

namespace korvel {

void DailySceneHandler::Build(Node& content) {
    ScreenFrame frame = ScreenLayout::EmptyPage(content, "title_daily_challenge_1", "art/daily.svg",
                                                "tutorial_daily_title", "tutorial_daily_desc_0");
    titleText = frame.title;
    buttonBack = frame.buttonBack;
    buttonBack->onClick.Subscribe(Owner(*this), [] { GameScene::ChangeTo(GameScene::MAIN); });
    SetPrepared(true);
}

} // namespace korvel
