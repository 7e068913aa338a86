#include "game/PlaySceneHandler.h"

#include "game/HintButton.h"

#include <cmath>

#include "board/Level.h"
#include "board/LevelFormatError.h"
#include "board/PuzzleController.h"
#include "save/DataController.h"
#include "core/Wallet.h"
#include "daily/DailyController.h"
#include "game/LeavePopup.h"
#include "game/PausePopup.h"
#include "core/TimeUtils.h"
#include "game/TutorialGamePopup.h"
#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Group.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "records/GameStats.h"
#include "records/RecordController.h"
#include "services/RelaxedPlay.h"
#include "sound/SoundPlayer.h"
#include "log/GameLog.h"
#include "ui/BackButton.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"
#include "ui/UIController.h"

namespace korvel {

namespace {
// The play screen shows hours from the first hour on, so 59:59 is followed by 1:00:00.
constexpr float LONG_FORM_FROM = 3600;
// Undo and redo with nothing to do fade to this.
constexpr float DISABLED_ALPHA = 0.4f;

void Count(const char* key) {
    Wallet::Add(key, 1);
}
} // namespace

void PlaySceneHandler::Build(Node& content) {
    BuildLayout(content);
}

std::shared_ptr<Level> PlaySceneHandler::CurrentLevel() const {
    GameStats* stats = GameStats::Instance();
    return stats ? stats->currentLevel : nullptr;
}

bool PlaySceneHandler::Solved() const {
    return puzzleController && puzzleController->Solved();
}

bool PlaySceneHandler::Playing() const {
    return session.level && session.level == CurrentLevel() && puzzleController &&
           puzzleController->Session() == &session;
}

void PlaySceneHandler::ShareSession(bool on) {
    GameStats* stats = GameStats::Instance();
    if (!stats) return;
    if (on)
        stats->liveGame = &session;
    else if (stats->liveGame == &session)
        stats->liveGame = nullptr;
}

void PlaySceneHandler::OnAttach() {
    PuzzleController::onLevelLoaded.Subscribe(Owner(*this), [this] { OnLevelLoaded(); });
    PuzzleController::onTileMove.Subscribe(Owner(*this), [this](int moves) { OnTileMove(moves); });
    PuzzleController::onSolved.Subscribe(Owner(*this), [this] { OnSolved(); });
    PuzzleController::onGameCompleted.Subscribe(Owner(*this), [this] { OnGameCompleted(); });
    RelaxedPlay::onChanged.Subscribe(Owner(*this), [this](bool) { ShowTimerFigure(); });
    if (Engine* engine = Engine::Current())
        engine->onApplicationPause.Subscribe(Owner(*this),
                                             [this](bool paused) { OnApplicationPause(paused); });
}

void PlaySceneHandler::OnDestroy() {
    ShareSession(false);
    BackButton::RemoveBack(this);
}

// --- entering -------------------------------------------------------------------------

void PlaySceneHandler::InitGame() {
    GameLog::Print(GameLog::GAME(), "Init Game");
    HideBanner();
    ResetGame();
    std::shared_ptr<Level> level = CurrentLevel();
    if (!level) {
        GameLog::Error(GameLog::GAME(), "Level is null!");
        // The screen still shows (with its back button), so the player is not left behind
        // a covered screen; its back key leads home as the button does.
        noLevel = true;
        BackButton::AddBack(this);
        return;
    }
    if (level->IsDaily())
        GameNotifications::RaiseDailyLevelStart(*level);
    else
        GameNotifications::RaiseLevelStart(*level);

    if (!level->Restarted() && !level->Restored()) {
        Count("stats.game.total");
        if (GameStats* stats = GameStats::Instance()) {
            if (stats->lastMode == Mode::Daily)
                Count("stats.game.daily");
            else if (stats->lastType == GameType::Spiral)
                Count("stats.game.spiral");
            else if (stats->lastType == GameType::Snake)
                Count("stats.game.snake");
            else if (stats->lastType == GameType::Classic)
                Count("stats.game.classic");
        }
        if (RecordController* records = RecordController::Instance())
            records->TryGetOrAddRecord(*level).WriteNewGame(*level);
    }
    if (Engine* engine = Engine::Current())
        loadTask = engine->GetScheduler().EndOfFrame([this, level] { LoadBoard(level); }, Owner(*this));
}

void PlaySceneHandler::LoadBoard(const std::shared_ptr<Level>& level) {
    if (!puzzleController) return;
    MakeRoomForBanner(bannerAvailable && bannerAvailable());
    ShareSession(false);
    try {
        session = GameSession::Start(level);
    } catch (const LevelFormatError& e) {
        GameLog::Error(GameLog::GAME(), "Level cannot be played:", e.what());
        puzzleController->ResetBoard();
        session = {};
        noLevel = true;
        BackButton::AddBack(this);
        return;
    }
    // From here on every save stores this game while it is unfinished.
    ShareSession(true);
    FitBoard();
    puzzleController->Load(session);
}

void PlaySceneHandler::OnLevelLoaded() {
    std::shared_ptr<Level> level = CurrentLevel();
    if (!level || !puzzleController || puzzleController->CurrentLevelLoaded() != level) return;
    if (levelText) Loc::GetLocStringAsync(levelText, level->GetGameTypeLoc());
    ShowTime(session.time);
    SetMovesText(session.Moves());
    RefreshUndoButtons();
    // A daily challenge's blocks may end anywhere: it has no single goal to peek at.
    if (buttonPeek) buttonPeek->GetNode().SetActive(!level->IsDaily());
    Engine* engine = Engine::Current();
    if (!engine) return;
    // The board's pieces are placed this frame; the game goes on once they are drawn.
    readyTask = engine->GetScheduler().EndOfFrame(
        [this, level] {
            if (TutorialGamePopup::IsTutorialComplete(*level)) {
                MakeReady();
                if (!GameScene::IsChanging()) {
                    StartGame();
                    return;
                }
                didEnterWait = GameScene::OnDidSceneEntered.SubscribeScoped([this](const std::string&) {
                    didEnterWait.Reset();
                    StartGame();
                });
                return;
            }
            ComponentRef<PlaySceneHandler> self(this);
            // Opened a frame later: the board's first drawing and the tutorial's still (a read
            // back of that drawing) do not share one frame.
            Engine::Current()->GetScheduler().NextFrame(
                [self, level] {
                    if (!self.Get()) return;
                    Popup::OpenByType<TutorialGamePopup>([self, level](TutorialGamePopup& popup) {
                        popup.Setup(level->GetGameTypeLoc());
                        popup.onOpen.Subscribe([self] {
                            if (PlaySceneHandler* handler = self.Get()) handler->MakeReady();
                        });
                        popup.onClose.Subscribe([self] {
                            PlaySceneHandler* handler = self.Get();
                            if (!handler) return;
                            // Closed before it had fully opened: the screen must still be revealed.
                            if (!handler->levelLoaded) handler->MakeReady();
                            handler->StartGame();
                        });
                    });
                },
                Owner(*this));
        },
        Owner(*this));
}

void PlaySceneHandler::MakeReady() {
    std::shared_ptr<Level> level = CurrentLevel();
    if (!level) return;
    // This flag lets OnScenePrepare reveal the screen and OnClickPause open its dialog.
    levelLoaded = true;
    GameNotifications::RaiseGameStarting(*level);
    GameLog::Print(GameLog::GAME(), "Level Ready to Game");
}

void PlaySceneHandler::StartGame() {
    std::shared_ptr<Level> level = CurrentLevel();
    // The board may have been solved or the level dropped while the start was waiting, and then
    // neither the clock nor the back key may be taken.
    if (!level || Solved()) return;
    OnTimer();
    ShowBanner();
    BackButton::AddBack(this);
    GameNotifications::RaiseGameStarted(*level);
    GameLog::Print(GameLog::GAME(), "Game Started");
}

void PlaySceneHandler::RestartGame() {
    GameLog::Print(GameLog::GAME(), "Restart Game");
    std::shared_ptr<Level> level = CurrentLevel();
    if (!level) return;
    // The hint mark goes on with the game played again.
    if (Playing()) session.WriteLevel();
    level->PrepareForRestart();
    // A daily restarted here counts as the restore dialog's restart does: a loss that breaks
    // the daily win streak.
    if (level->IsDaily()) DailyController::CountDailyRestart();
    InitGame();
}

void PlaySceneHandler::ResetGame() {
    // The screen is left or a new game starts: no save stores this board any more.
    ShareSession(false);
    if (hint) hint->Reset();
    levelLoaded = isComplete = isTimerActive = false;
    noLevel = pausedByApp = quitting = false;
    loadTask.Cancel();
    readyTask.Cancel();
    didEnterWait.Reset();
    OffTimer();
}

void PlaySceneHandler::OnWillLeaveScene() {
    BackButton::RemoveBack(this);
    HideBanner();
}

// --- play -----------------------------------------------------------------------------

void PlaySceneHandler::Update() {
    if (!isTimerActive) return;
    Engine* engine = Engine::Current();
    if (!engine || !Playing()) return;
    session.time += float(engine->DeltaTime());
    ShowTime(session.time);
}

void PlaySceneHandler::ShowTime(float seconds) {
    // The label changes once a second, so the screen redraws only then.
    int second = int(std::floor(seconds + 0.0005f));
    // The small addition absorbs float error from summing frames: 4.9997 gives 5.0002 and counts
    // as second 5, while 12.3 and 12.9 both give 12 and write the label once. shownSecond starts
    // at -1, so second 0 is written too.
    if (!timerText || second == shownSecond) return;
    shownSecond = second;
    timerText->text = TimeUtils::TimeFormatter(seconds, seconds >= LONG_FORM_FROM);
}

void PlaySceneHandler::SetMovesText(int moves) {
    if (movesText) movesText->text = std::to_string(moves);
}

void PlaySceneHandler::OnTileMove(int moves) {
    SetMovesText(moves);
    RefreshUndoButtons();
}

void PlaySceneHandler::RefreshUndoButtons() {
    bool live = puzzleController && Playing() && !Solved();
    auto look = [](Button* button, bool on) {
        if (!button) return;
        button->SetInteractable(on);
        // The whole control, icon included, fades when there is nothing to do.
        button->GetNode().GetOrAdd<Group>().alpha = on ? 1.0f : DISABLED_ALPHA;
    };
    look(buttonUndo, live && puzzleController->CanUndo());
    look(buttonRedo, live && puzzleController->CanRedo());
}

void PlaySceneHandler::ShowTimerFigure() {
    if (timerGroup) timerGroup->SetActive(!RelaxedPlay::IsOn());
}

void PlaySceneHandler::OffTimer() {
    isTimerActive = false;
    if (play) play->SetActive(true);
    if (pause) pause->SetActive(false);
}

void PlaySceneHandler::OnTimer() {
    isTimerActive = true;
    if (play) play->SetActive(true);
    if (pause) pause->SetActive(false);
}

void PlaySceneHandler::ShowBanner() {
    // Once the game is complete the banner stays hidden, even if a dialog closing late asks for it
    // again.
    if (!isComplete && setBanner) setBanner(true);
}

void PlaySceneHandler::HideBanner() {
    if (setBanner) setBanner(false);
}

void PlaySceneHandler::OnApplicationPause(bool paused) {
    // Time passes only while the player can see the board.
    if (paused) {
        // If a dialog has already stopped the clock, pausedByApp stays false, so coming back to
        // the app does not start the clock under the open dialog.
        if (!isTimerActive) return;
        OffTimer();
        pausedByApp = true;
    } else if (pausedByApp) {
        pausedByApp = false;
        if (!Solved() && CurrentLevel()) OnTimer();
    }
}

// --- the end of a game ------------------------------------------------------------------

void PlaySceneHandler::OnSolved() {
    OffTimer();
    Peek(false);
    RefreshUndoButtons();
    pausedByApp = false;
    UIController::OffRaycasts();
    std::shared_ptr<Level> level = CurrentLevel();
    if (!level || !Playing()) return;
    // The win is recorded with the session's figures.
    session.WriteLevel();
    if (RecordController* records = RecordController::Instance())
        records->TryGetOrAddRecord(*level).WriteWin(*level);
    if (level->IsDaily())
        if (DailyController* daily = DailyController::Instance()) daily->PuzzleSolved();
    // The finished game is no longer one to continue (the completion drops it again), and
    // the win goes to the disk now: the celebration and the result dialog take seconds in
    // which the app may be swiped away.
    // A daily win leaves the unfinished ordinary game of lastType where it is.
    if (GameStats* stats = GameStats::Instance(); stats && !level->IsDaily())
        stats->DumpLastLevelByType(stats->lastType);
    if (DataController* data = DataController::Instance()) data->SaveData();
}

void PlaySceneHandler::OnGameCompleted() {
    if (isComplete) return;
    isComplete = true;
    HideBanner();
    std::shared_ptr<Level> level = CurrentLevel();
    if (!level) {
        UIController::OnRaycasts();
        return;
    }
    if (level->IsDaily())
        GameNotifications::RaiseDailyLevelEnd(*level);
    else
        GameNotifications::RaiseLevelEnd(*level);
    bool daily = level->IsDaily();
    auto completed = [daily] {
        UIController::OnRaycasts();
        if (GameStats* stats = GameStats::Instance()) {
            if (!daily) stats->DumpLastLevelByType(stats->lastType);
            stats->DumpCurrentLevel();
        }
        if (DataController* data = DataController::Instance()) data->SaveData();
    };
    if (showComplete) {
        showComplete(level, completed);
        return;
    }
    // Without a result dialog the game still ends cleanly: input back on, the game saved.
    GameLog::Error(GameLog::GAME(), "No completion flow for the solved level");
    completed();
}

// --- controls ---------------------------------------------------------------------------

void PlaySceneHandler::OnEscape(bool& removeCurrent) {
    // The handler keeps its place for the back key, since back may only open a question the player
    // then declines; OnWillLeaveScene and OnDestroy take it off.
    removeCurrent = false;
    OnClickBack();
}

void PlaySceneHandler::LeaveLevel() {
    std::shared_ptr<Level> level = CurrentLevel();
    bool daily = level && level->IsDaily();
    // The board becomes the unfinished game of its type (or stays in its day), even when
    // the save is refused, and the save writes it.
    GameStats* stats = GameStats::Instance();
    if (stats) stats->KeepLiveGame();
    if (DataController* data = DataController::Instance()) data->SaveData();
    if (stats) stats->DumpCurrentLevel();
    GameScene::ChangeTo(daily ? GameScene::DAILY : GameScene::MAIN);
}

void PlaySceneHandler::OnClickBack() {
    // quitting blocks further back presses while the scene fades out after a confirmed quit.
    if (Solved() || quitting) return;
    SoundPlayer::PlayUIClick();
    if (!puzzleController || puzzleController->IsEmpty()) {
        LeaveLevel();
        return;
    }
    ComponentRef<PlaySceneHandler> self(this);
    Popup::OpenByType<LeavePopup>([self](LeavePopup& popup) {
        PlaySceneHandler* handler = self.Get();
        if (!handler) return;
        // Shared between the quit action and PauseFor's close handler. Confirming clears it, so
        // closing the dialog does not restart the clock and banner on a screen being left.
        auto resume = std::make_shared<bool>(true);
        handler->PauseFor(popup, resume);
        ComponentRef<LeavePopup> dialog(popup);
        popup.SetupAsQuitLevel(
            [self, resume, dialog] {
                PlaySceneHandler* handler = self.Get();
                LeavePopup* leave = dialog.Get();
                if (!handler || !leave || handler->quitting) return;
                *resume = false;
                handler->QuitLevel(*leave);
            },
            {});
    });
}

void PlaySceneHandler::QuitLevel(BasePopup& leaveDialog) {
    std::shared_ptr<Level> level = CurrentLevel();
    quitting = true;
    if (level) {
        if (level->IsDaily())
            GameNotifications::RaiseDailyLevelQuit(*level);
        else
            GameNotifications::RaiseLevelQuit(*level);
    }
    // The dialog goes at once when the screen has been left behind the fade.
    ComponentRef<BasePopup> dialog(leaveDialog);
    // Subscribed before LeaveLevel starts the change, so the event cannot be missed. Leaving some
    // other scene is ignored.
    leftWait = GameScene::OnSceneLeaved.SubscribeScoped([this, dialog](const std::string& name) {
        if (name != SCENE) return;
        leftWait.Reset();
        if (BasePopup* open = dialog.Get()) open->CloseDialog(true);
    });
    LeaveLevel();
}

// Has to be called before the dialog starts opening, because the clock stops in onOpening.
// wasRunning is shared by both handlers: a dialog opened over a running game restarts the clock on
// closing, one opened before the game started leaves it stopped. A clock halted by the app going
// to the background counts as running.
void PlaySceneHandler::PauseFor(BasePopup& dialog, std::shared_ptr<bool> resume) {
    ComponentRef<PlaySceneHandler> self(this);
    auto wasRunning = std::make_shared<bool>(false);
    dialog.onOpening.Subscribe([self, wasRunning] {
        PlaySceneHandler* handler = self.Get();
        if (!handler) return;
        *wasRunning = handler->isTimerActive || handler->pausedByApp;
        handler->HideBanner();
        handler->OffTimer();
    });
    dialog.onClose.Subscribe([self, wasRunning, resume] {
        PlaySceneHandler* handler = self.Get();
        if (!handler || !*resume || !*wasRunning || handler->Solved() || !handler->CurrentLevel()) return;
        handler->ShowBanner();
        handler->OnTimer();
    });
}

void PlaySceneHandler::OnClickSettings() {
    if (Solved()) return;
    SoundPlayer::PlayUIClick();
    if (!openSettings) {
        GameLog::Error(GameLog::UI(), "No settings dialog to open");
        return;
    }
    ComponentRef<PlaySceneHandler> self(this);
    openSettings([self](BasePopup& dialog) {
        if (PlaySceneHandler* handler = self.Get()) handler->PauseFor(dialog);
    });
}

void PlaySceneHandler::OnClickTheme() {
    if (Solved()) return;
    SoundPlayer::PlayUIClick();
    if (!openTheme) {
        GameLog::Error(GameLog::UI(), "No theme dialog to open");
        return;
    }
    ComponentRef<PlaySceneHandler> self(this);
    openTheme([self](BasePopup& dialog) {
        if (PlaySceneHandler* handler = self.Get()) handler->PauseFor(dialog);
    });
}

void PlaySceneHandler::OnClickUndo() {
    if (Solved() || !Playing()) return;
    if (!puzzleController->Undo()) return;
    GameLog::Print(GameLog::GAME(), "Undo, moves", session.Moves());
}

void PlaySceneHandler::OnClickRedo() {
    if (Solved() || !Playing()) return;
    if (!puzzleController->Redo()) return;
    GameLog::Print(GameLog::GAME(), "Redo, moves", session.Moves());
}

void PlaySceneHandler::Peek(bool on) {
    if (!puzzleController) return;
    if (on && (Solved() || !Playing())) return;
    puzzleController->ShowPeek(on);
}

void PlaySceneHandler::OnClickPause() {
    if (Solved()) return;
    SoundPlayer::PlayUIClick();
    std::shared_ptr<Level> level = CurrentLevel();
    // Until the board is ready there is no game to pause, and a restart from the dialog would cut
    // into the one still loading.
    if (!level || !levelLoaded) return;
    std::string timer = timerText ? timerText->text : "";
    std::string moves = movesText ? movesText->text : "";
    ComponentRef<PlaySceneHandler> self(this);
    Popup::OpenByType<PausePopup>([self, level, timer, moves](PausePopup& popup) {
        PlaySceneHandler* handler = self.Get();
        if (!handler) return;
        auto resume = std::make_shared<bool>(true);
        handler->PauseFor(popup, resume);
        // Clearing the flag keeps the closing dialog from starting the clock while the board is
        // rebuilt; StartGame does that when the new board is ready.
        auto restart = [self, resume] {
            *resume = false;
            if (PlaySceneHandler* handler = self.Get()) handler->RestartGame();
        };
        if (level->IsDaily()) {
            // The continue action is empty because closing the dialog is enough: PauseFor's close
            // handler resumes the game.
            popup.SetupAsDaily(timer, moves, {}, restart);
        } else {
            popup.Setup(timer, moves, {}, restart);
            popup.SetGameType(level->GetGameTypeLoc());
        }
    });
}

} // namespace korvel
