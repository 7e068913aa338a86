#include "game/ShowComplete.h"

#include "board/Level.h"
#include "core/DataController.h"
#include "game/CompletePopup.h"
#include "game/CompletionFlow.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "telemetry/GameLog.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"

namespace korvel {

void ShowComplete::Show(std::shared_ptr<Level> level, std::function<void()> completeCallback) {
    if (CompletionFlow::getInterstitialUnit) adUnit = CompletionFlow::getInterstitialUnit();
    if (adUnit && adUnit->empty()) adUnit.reset();
    if (adUnit && CompletionFlow::loadInterstitial) CompletionFlow::loadInterstitial(*adUnit);

    if (level && level->IsDaily() && CompletionFlow::showDaily) {
        CompletionFlow::showDaily(shared_from_this(), level);
        if (completeCallback) completeCallback();
        return;
    }
    if (level && level->IsDaily())
        GameLog::Error(GameLog::GAME(), "Show Complete", "no daily dialog wired: showing the result dialog");

    // The dialog keeps this completion alive through its handlers.
    std::shared_ptr<ShowComplete> self = shared_from_this();
    bool opened = false;
    Popup::OpenByType<CompletePopup>([&](CompletePopup& dialog) {
        opened = true;
        dialog.onTweenedCircle.Subscribe(Owner(dialog), [self, &dialog] { self->AfterReveal(dialog); });
        self->ShowDefault(dialog, level);
        if (completeCallback) completeCallback();
    });
    if (!opened) GameLog::Error(GameLog::GAME(), "Show Complete", "the result dialog did not open");
}

void ShowComplete::AfterReveal(BaseWinPopup& dialog) {
    CompletionFlow::tryShowRating([] {
        if (DataController* data = DataController::Instance()) data->SaveData();
    });
}

void ShowComplete::ShowDefault(CompletePopup& dialog, const std::shared_ptr<Level>& level) {
    GameLog::Print(GameLog::GAME(), "Show Complete Popup");
    std::shared_ptr<ShowComplete> self = shared_from_this();
    BasePopup* popup = &dialog;
    dialog.Setup(
        level,
        [popup] {
            GameLog::Print(GameLog::GAME(), "Click", "New Game");
            if (!CompletionFlow::openNewGame) {
                GameLog::Error(GameLog::GAME(), "Click", "New Game", "no new-game dialog wired");
                return;
            }
            NodeRef ref(popup->GetNode());
            CompletionFlow::openNewGame([ref] {
                Node* node = ref.Get();
                if (auto* dialog = node ? node->Get<CompletePopup>() : nullptr) CloseDialogCallback(*dialog);
            });
        },
        [self, popup] {
            GameLog::Print(GameLog::GAME(), "Click", "Home");
            self->ShowAdsAndGoToScene(*popup, GameScene::MAIN);
        },
        [self, popup] {
            GameLog::Print(GameLog::GAME(), "Click", "Stats");
            self->ShowAdsAndGoToScene(*popup, GameScene::STATS);
        },
        [self, popup] {
            GameLog::Print(GameLog::GAME(), "Click", "Hardware Back");
            self->ShowAdsAndGoToScene(*popup, GameScene::MAIN);
        });
}

void ShowComplete::ShowAdsAndGoToScene(BasePopup& dialog, const std::string& sceneName) {
    if (isShowAds || !adUnit || !CompletionFlow::showInterstitial) {
        isShowAds = true;
        GoToScene(&dialog, sceneName);
        return;
    }
    isShowAds = true;
    std::weak_ptr<ShowComplete> weak = weak_from_this();
    NodeRef ref(dialog.GetNode());
    CompletionFlow::showInterstitial(*adUnit, [weak, ref, sceneName](bool shown) {
        auto finish = [weak, ref, sceneName] {
            std::shared_ptr<ShowComplete> self = weak.lock();
            Node* node = ref.Get();
            auto* dialog = node ? node->Get<BasePopup>() : nullptr;
            if (self && dialog) self->GoToScene(dialog, sceneName);
        };
        Engine* engine = Engine::Current();
        if (!shown || !engine) {
            finish();
            return;
        }
        engine->GetScheduler().Delay(AFTER_ADVERT, true, finish, ref.Get() ? Owner(*ref.Get()) : Owner());
    });
}

void ShowComplete::GoToScene(BasePopup* dialog, const std::string& sceneName) {
    if (changeStart) return;
    changeStart = true;
    if (dialog) CloseDialogCallback(*dialog);
    if (!GameScene::ChangeTo(sceneName))
        GameLog::Error(GameLog::GAME(), "Show Complete", "switch refused", sceneName);
}

EventToken ShowComplete::CloseDialogCallback(BasePopup& dialog) {
    auto token = std::make_shared<EventToken>(0);
    NodeRef ref(dialog.GetNode());
    *token = GameScene::OnSceneLeaved.Subscribe(Owner(dialog), [ref, token](const std::string&) {
        GameScene::OnSceneLeaved.Unsubscribe(*token);
        Node* node = ref.Get();
        if (auto* popup = node ? node->Get<BasePopup>() : nullptr) popup->CloseDialog(true);
    });
    return *token;
}

} // namespace korvel
