/*
 * Takes a finished level from its result dialog to the next screen. Show prepares an advert if
 * there is a unit for it and opens one of two dialogs, whose buttons hold closures that keep this
 * object alive. Leaving goes through ShowAdsThen, where isShowAds limits the advert to one, then
 * GoToScene or GoToDailyScene, where changeStart lets one switch through. The new-game button goes
 * round both flags. What becomes of the dialog is set up as a one-time scene event handler before
 * the switch is requested.
 */
#include "game/ShowComplete.h"

#include "ads/IAdvertising.h"
#include "board/Level.h"
#include "save/DataController.h"
#include "game/DailyAwardPopup.h"
#include "daily/DailyController.h"
#include "game/CompletePopup.h"
#include "game/CompletionFlow.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "services/IRatingPrompt.h"
#include "log/GameLog.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"

namespace korvel {

// The two services are kept by reference and must outlive this object. The two functions are
// copied, so rewiring the flow later does not change a completion already under way.
ShowComplete::ShowComplete(const CompletionFlow& flow)
    : advertising(flow.advertising), rating(flow.rating), openNewGame(flow.openNewGame),
      handOverDailyDialog(flow.handOverDailyDialog) {}

void ShowComplete::Show(std::shared_ptr<Level> level, std::function<void()> completeCallback) {
    // A missing unit and an empty name end up the same, so later code tests just adUnit. Loading
    // starts while the dialog is up, ahead of the press that shows the advert.
    adUnit = advertising.GetInterstitialUnit();
    if (adUnit && adUnit->empty()) adUnit.reset();
    if (adUnit) advertising.LoadInterstitialAd(*adUnit);

    // The dialog keeps this completion alive through its handlers.
    std::shared_ptr<ShowComplete> self = shared_from_this();
    // Stays false unless OpenByType runs the set-up before it returns. The lambdas below hold
    // Show's locals by reference, so they must not run after Show has ended.
    bool opened = false;
    auto setUp = [&](BaseWinPopup& dialog, auto&& showResult) {
        opened = true;
        // Subscribed before the dialog is filled, so a reveal that ends early is not missed.
        dialog.onTweenedCircle.Subscribe(Owner(dialog), [self, &dialog] { self->AfterReveal(dialog); });
        showResult();
        if (completeCallback) completeCallback();
    };
    // A null level gets the ordinary dialog.
    if (level && level->IsDaily())
        Popup::OpenByType<DailyAwardPopup>(
            [&](DailyAwardPopup& dialog) { setUp(dialog, [&] { self->ShowDaily(dialog, level); }); });
    else
        Popup::OpenByType<CompletePopup>(
            [&](CompletePopup& dialog) { setUp(dialog, [&] { self->ShowDefault(dialog, level); }); });
    if (!opened) GameLog::Error(GameLog::GAME(), "Show Complete", "the result dialog did not open");
}

// The save is passed to the rating prompt as its callback, not run here. The controller is looked
// up when that callback runs; with none, nothing is saved.
void ShowComplete::AfterReveal(BaseWinPopup& dialog) {
    rating.TryShow([] {
        if (DataController* data = DataController::Instance()) data->SaveData();
    });
}

// New Game shows no advert and leaves the dialog open until a new game starts; the other controls
// leave through LeaveTo.
void ShowComplete::ShowDefault(CompletePopup& dialog, const std::shared_ptr<Level>& level) {
    GameLog::Print(GameLog::GAME(), "Show Complete Popup");
    BasePopup* popup = &dialog;
    dialog.Setup(
        level,
        [popup, openNewGame = openNewGame] {
            GameLog::Print(GameLog::GAME(), "Click", "New Game");
            // Calling an empty std::function would throw, so the press is logged and ignored.
            if (!openNewGame) {
                GameLog::Error(GameLog::GAME(), "Click", "New Game", "no new-game dialog wired");
                return;
            }
            // The start may come well after the click, so the dialog is found again through its
            // node; if it has gone, nothing is left to close.
            NodeRef ref(popup->GetNode());
            openNewGame([ref] {
                Node* node = ref.Get();
                if (auto* dialog = node ? node->Get<CompletePopup>() : nullptr) CloseDialogCallback(*dialog);
            });
        },
        LeaveTo(dialog, "Home", GameScene::MAIN), LeaveTo(dialog, "Stats", GameScene::STATS),
        LeaveTo(dialog, "Hardware Back", GameScene::MAIN));
}

// Works without a current day: the dialog then gets a null day, and the number is -1 when there is
// no controller. The number is fixed here, while the completed state is read again on the click.
void ShowComplete::ShowDaily(DailyAwardPopup& dialog, const std::shared_ptr<Level>& level) {
    DailyController* daily = DailyController::Instance();
    const DailyDay* day = daily ? daily->CurrentDaily() : nullptr;
    int dayNumber = daily ? daily->CurrentDay() : -1;
    if (day)
        GameLog::Print(GameLog::GAME(), "Show DailyCompletePopup", day->Year(), day->Month(), day->Day(),
                       day->Completed());
    else
        GameLog::Error(GameLog::GAME(), "Daily is Null: " + Clock::Now().ToString("yyyy-MM-dd"));

    std::shared_ptr<ShowComplete> self = shared_from_this();
    BasePopup* popup = &dialog;
    dialog.Setup(
        day,
        [self, popup, dayNumber] {
            GameLog::Print(GameLog::GAME(), "Click", "Continue");
            // The day record as it stands now: a save load may have replaced the tree.
            DailyController* controller = DailyController::Instance();
            self->ShowAdsAndGoToDailyScene(*popup, controller ? controller->CurrentDaily() : nullptr,
                                           dayNumber);
        },
        LeaveTo(dialog, "Home", GameScene::MAIN), LeaveTo(dialog, "Hardware Back", GameScene::MAIN));
    dialog.ShowUndosUsed(level ? level->undo.undosUsed : 0);
}

// The closure shares ownership of this object but holds the dialog as a plain pointer, so it must
// not be called once the dialog has gone. The control text is also kept as a pointer; the callers
// pass literals.
std::function<void()> ShowComplete::LeaveTo(BasePopup& dialog, const char* control, std::string sceneName) {
    return [self = shared_from_this(), popup = &dialog, control, sceneName] {
        GameLog::Print(GameLog::GAME(), "Click", control);
        self->ShowAdsAndGoToScene(*popup, sceneName);
    };
}

void ShowComplete::ShowAdsAndGoToScene(BasePopup& dialog, const std::string& sceneName) {
    ShowAdsThen(dialog,
                [sceneName](ShowComplete& self, BasePopup* popup) { self.GoToScene(popup, sceneName); });
}

void ShowComplete::ShowAdsAndGoToDailyScene(BasePopup& dialog, const DailyDay* day, int dayNumber) {
    // Reduced to a flag at once, because the finish may run after an advert, when the record
    // behind `day` may have been replaced.
    bool completed = day && day->Completed();
    ShowAdsThen(dialog, [completed, dayNumber](ShowComplete& self, BasePopup* popup) {
        self.GoToDailyScene(popup, completed, dayNumber);
    });
}

// The first press with a unit shows the advert and finishes afterwards; without a unit, or on a
// later press, the finish runs at once. If Home starts the advert and Stats is pressed before it
// ends, Stats switches first and Home's finish then stops at changeStart.
void ShowComplete::ShowAdsThen(BasePopup& dialog, Finish finish) {
    if (isShowAds || !adUnit) {
        isShowAds = true;
        finish(*this, &dialog);
        return;
    }
    isShowAds = true;
    // The advert's callback may outlast the dialog, so it holds weak references and does nothing
    // if either this object or the dialog has gone.
    std::weak_ptr<ShowComplete> weak = weak_from_this();
    NodeRef ref(dialog.GetNode());
    advertising.ShowInterstitialAd(*adUnit, [weak, ref, finish](bool shown) {
        auto done = [weak, ref, finish] {
            std::shared_ptr<ShowComplete> self = weak.lock();
            Node* node = ref.Get();
            auto* dialog = node ? node->Get<BasePopup>() : nullptr;
            if (self && dialog) finish(*self, dialog);
        };
        Engine* engine = Engine::Current();
        // The pause follows an advert that was really shown; without one, or without an engine to
        // time it, the finish runs now.
        if (!shown || !engine) {
            done();
            return;
        }
        engine->GetScheduler().Delay(AFTER_ADVERT, true, done, ref.Get() ? Owner(*ref.Get()) : Owner());
    });
}

void ShowComplete::GoToScene(BasePopup* dialog, const std::string& sceneName) {
    if (changeStart) return;
    changeStart = true;
    // Set up before the switch, since the leaving event may be raised while ChangeTo runs.
    if (dialog) CloseDialogCallback(*dialog);
    if (!GameScene::ChangeTo(sceneName))
        GameLog::Error(GameLog::GAME(), "Show Complete", "switch refused", sceneName);
}

// Unlike GoToScene, keeps the dialog open across the switch and acts on entering the daily screen.
// The hand-over function is copied into the handler, so it does not need this object by then.
void ShowComplete::GoToDailyScene(BasePopup* dialog, bool completed, int dayNumber) {
    if (changeStart) return;
    changeStart = true;
    // The daily screen takes the dialog over once it has been entered.
    if (dialog)
        OnceWithDialog(GameScene::OnDidSceneEntered, *dialog, GameScene::DAILY,
                       [completed, dayNumber, handOver = handOverDailyDialog](BasePopup& popup) {
                           if (handOver)
                               handOver(popup, completed, dayNumber);
                           else
                               popup.CloseDialog(true);
                       });
    if (!GameScene::ChangeTo(GameScene::DAILY, true))
        GameLog::Error(GameLog::GAME(), "Show Complete", "switch refused", GameScene::DAILY);
}

EventToken ShowComplete::CloseDialogCallback(BasePopup& dialog) {
    return OnceWithDialog(GameScene::OnSceneLeaved, dialog, {},
                          [](BasePopup& popup) { popup.CloseDialog(true); });
}

EventToken ShowComplete::OnceWithDialog(Event<const std::string&>& event, BasePopup& dialog,
                                        std::string sceneName, std::function<void(BasePopup&)> action) {
    // The handler needs its own token to unsubscribe, but the token is known only once Subscribe
    // returns, so both share a cell that is filled afterwards.
    auto token = std::make_shared<EventToken>(0);
    NodeRef ref(dialog.GetNode());
    *token =
        event.Subscribe(Owner(dialog), [&event, ref, token, sceneName, action](const std::string& scene) {
            // Other screens leave the subscription in place. On a match it is removed before the
            // action runs, so an action that raises the event again is not repeated.
            if (!sceneName.empty() && scene != sceneName) return;
            event.Unsubscribe(*token);
            Node* node = ref.Get();
            if (auto* popup = node ? node->Get<BasePopup>() : nullptr) action(*popup);
        });
    return *token;
}

} // namespace korvel
