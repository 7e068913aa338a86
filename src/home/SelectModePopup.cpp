/*
 * Runs the new-game dialog: fills its captions, opens and closes the section of large boards, and
 * turns a button press into the current game in GameStats. Setup supplies the advertising and the
 * start callback that a later press uses. A press goes straight to LoadGame, or through an
 * interstitial when advertising is in use, and both ways end in StartLevel. StartLevel touches no
 * dialog state, so it can run after the dialog has closed. The size section has its own path:
 * MeasureSizes stores the open height, and OnClickShowSize animates between that and COLLAPSED.
 */
#include "home/SelectModePopup.h"

#include "ads/IAdvertising.h"
#include "board/Difficulty.h"
#include "board/Level.h"
#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Group.h"
#include "platform/Layout.h"
#include "platform/Scheduler.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "records/GameStats.h"
#include "records/RecordController.h"
#include "sound/SoundPlayer.h"
#include "log/GameLog.h"
#include "ui/GameScene.h"
#include "ui/Guarded.h"
#include "ui/UIController.h"

namespace korvel {

std::string SelectModePopup::SizeLabel(int difficulty) {
    int side = DifficultySide(static_cast<Difficulty>(difficulty));
    return std::to_string(side) + " \u00D7 " + std::to_string(side);
}

void SelectModePopup::Setup(IAdvertising* ads, std::function<void()> start) {
    advertising = ads;
    useAds = ads != nullptr;
    onStart = std::move(start);
    if (!useAds) return;
    // A missing unit is kept as an empty string, which skips the load here and the showing in
    // OnClickMode.
    adUnit = advertising->GetInterstitialUnit().value_or(std::string());
    if (!adUnit.empty()) advertising->LoadInterstitialAd(adUnit);
}

void SelectModePopup::Start() {
    BasePopup::Start();
    GameStats* stats = GameStats::Instance();
    std::shared_ptr<Level> last = stats ? stats->GetLastLevel() : nullptr;
    // A replay needs both a last level and a non-empty puzzle in it; otherwise the button is
    // hidden.
    if (last) restartActive = last->CurrentPuzzle().has_value() && !last->CurrentPuzzle()->empty();
    if (restart) restart->SetActive(restartActive);
    // The title names the type; with an unfinished game kept, the replay button says what
    // it replays and the note under it what choosing a size does.
    std::string typeKey = "game_type_" + GameTypeLowerName(stats ? stats->lastType : GameType::Classic);
    // The lookups are nested because the title needs both answers: the type's name, then the
    // format whose {0} it replaces. A format without {0} is shown as it is.
    Loc::GetLocStringAsync(typeKey, Guarded(GetLifetime(), [this](const std::string& type) {
                               Loc::GetLocStringAsync(
                                   "title_new_game_type",
                                   Guarded(GetLifetime(), [this, type](const std::string& format) {
                                       std::string title = format;
                                       size_t at = title.find("{0}");
                                       if (at != std::string::npos) title.replace(at, 3, type);
                                       if (titleText) titleText->text = title;
                                   }));
                           }));
    Loc::GetLocStringAsync(restartText, "button_restart_unfinished");
    Loc::GetLocStringAsync(lostNote, "new_game_ends_unfinished");
    if (buttonClose)
        buttonClose->onClick.Subscribe(Owner(*this), [this] {
            SoundPlayer::PlayUIClick();
            CloseDialog(false);
        });
    Loc::GetLocStringAsync(bigSizeText, "game_large_sizes");
    for (size_t i = 0; i < diffText.size(); ++i)
        Loc::GetLocStringAsync(diffText[i], DifficultyLocKey(static_cast<Difficulty>(i)));
    // The index doubles as the Difficulty value; the last one, DIFFICULTY_COUNT, is the replay
    // button.
    for (size_t i = 0; i < modes.size(); ++i)
        modes[i]->onClick.Subscribe(Owner(*this), [this, i] { OnClickMode(int(i)); });
    ApplySectionHeight(); // the replay row may have gone
    if (Engine* engine = Engine::Current())
        engine->GetScheduler().EndOfFrame([this] { MeasureSizes(); }, Owner(*this));
    isShowAds = false;
}

void SelectModePopup::OnDestroy() {
    // The tweens call back into this dialog, so they must stop with it.
    sequence.Kill();
}

void SelectModePopup::MeasureSizes() {
    if (!bigSizeHolder || !layoutElement) return;
    if (verticalLayout) {
        // Measured before the layout is switched off and the section collapsed; OnClickShowSize
        // later opens to this height.
        height = verticalLayout->PreferredSize(*bigSizeHolder).y;
        verticalLayout->SetEnabled(false);
    }
    layoutElement->preferredHeight = COLLAPSED;
    SetSizesAlpha(0);
    if (sizeBossGroup) sizeBossGroup->blocksRaycasts = false;
    show = false;
    ApplySectionHeight();
}

void SelectModePopup::SetSizesAlpha(float alpha) {
    for (Group* group : sizesGroup)
        group->alpha = alpha;
}

void SelectModePopup::OnClickMode(int index) {
    SoundPlayer::PlayUIClick();
    if (!useAds) {
        LoadGame(index);
        return;
    }
    if (isShowAds) return;
    // Set before the request, so a second press cannot ask for another advertisement.
    isShowAds = true;
    UIController::OffRaycasts();
    auto done = [this, index](bool shown) {
        if (!shown) {
            UIController::OnRaycasts();
            LoadGame(index);
            return;
        }
        // The dialog goes; the game starts once the advertisement's screen has cleared
        // (the start no longer needs the dialog).
        bool replay = index == int(modes.size()) - 1 && restartActive;
        // Holds copies and no pointer to the dialog, because CloseDialog comes before it runs;
        // replay is worked out above since restartActive belongs to the dialog.
        auto start = [index, replay, startAction = onStart] {
            UIController::OnRaycasts();
            if (StartLevel(index, replay, startAction)) GameScene::ChangeTo(GameScene::PLAY);
        };
        CloseDialog(false);
        if (Engine* engine = Engine::Current())
            engine->GetScheduler().Delay(AFTER_AD_DELAY, start, true);
        else
            start();
    };
    if (advertising && !adUnit.empty())
        advertising->ShowInterstitialAd(adUnit, Guarded(GetLifetime(), done));
    else
        done(false);
}

void SelectModePopup::LoadGame(int index) {
    bool replay = index == int(modes.size()) - 1 && restartActive;
    // A failed start leaves the dialog open and the scene unchanged.
    if (!StartLevel(index, replay, onStart)) return;
    CloseDialog(false);
    GameScene::ChangeTo(GameScene::PLAY);
}

// The failure returns come before currentLevel is assigned, so the previous game stays current.
bool SelectModePopup::StartLevel(int index, bool replay, const std::function<void()>& onStart) {
    GameStats* stats = GameStats::Instance();
    if (!stats) {
        GameLog::Error(GameLog::GAME(), "No level history: the game cannot start");
        return false;
    }
    std::shared_ptr<Level> last = stats->GetLastLevel();
    if (replay && last) {
        // The level history makes the replayed game its current one.
        last->PrepareForRestart();
        stats->currentLevel = last;
    } else {
        // A replay without a last level also lands here; its index equals DIFFICULTY_COUNT, so the
        // range check refuses it.
        if (index < 0 || index >= DIFFICULTY_COUNT) {
            GameLog::Error(GameLog::GAME(), "No difficulty", index);
            return false;
        }
        std::shared_ptr<Level> level = stats->GetLevelByIndex(index, "default");
        if (!level) {
            GameLog::Error(GameLog::GAME(), "Level text \"default\" has no level for difficulty", index);
            return false;
        }
        // Abandoning an unfinished game breaks the streak.
        if (last)
            if (RecordController* records = RecordController::Instance())
                records->TryGetOrAddRecord(*last).ResetWinStreak();
        stats->DumpLastLevelByType(stats->lastType);
        // The dialog chooses only the difficulty; the type carries over from lastType.
        level->mode = Mode::Game;
        level->gameType = stats->lastType;
        level->difficulty = static_cast<Difficulty>(index);
        stats->currentLevel = level;
        stats->lastMode = Mode::Game;
        stats->lastDifficulty = level->difficulty;
    }
    // Runs once currentLevel is set, so the callback can read the chosen game. The level number is
    // written afterwards and replaces one the callback may have set.
    if (onStart) onStart();
    stats->currentLevel->levelNumber = -1;
    return true;
}

void SelectModePopup::OnClickShowSize() {
    // Presses during the animation are ignored, so the arrow's rotation read below is a resting
    // one: 90 closed, 270 open.
    if (sequence.IsActive()) return;
    SoundPlayer::PlayUIClick();
    if (sizeBossGroup) sizeBossGroup->blocksRaycasts = false;
    if (!layoutElement || !bigSizeArrow) return;
    auto setHeight = [this](float h) {
        layoutElement->preferredHeight = h;
        ApplySectionHeight();
    };
    auto fade = [this](float from, float to, float seconds) {
        return Tween::Value(from, to, seconds, [this](float a) { SetSizesAlpha(a); });
    };
    Node& arrow = *bigSizeArrow;
    sequence = Sequence::Create();
    sequence.SetUnscaledTime().BindTo(GetNode());
    // Closing hides the boards before the section shrinks. With duration 0.3, the fade and the
    // arrow share 0.15 s, then the height takes 0.3 s.
    if (show) {
        sequence.Append(fade(1, 0, duration * 0.5f));
        sequence.Join(Tween::Rotate(arrow, arrow.localRotation - 180, duration * 0.5f).SetEase(ease));
        sequence.Append(Tween::Value(height, COLLAPSED, duration, setHeight).SetEase(ease));
    } else {
        // Opening makes room first: 0.3 s for the height, with the arrow turning during the first
        // half, then a 0.24 s fade. The boards take presses only after that fade.
        sequence.Append(Tween::Value(COLLAPSED, height, duration, setHeight).SetEase(ease));
        sequence.Join(Tween::Rotate(arrow, arrow.localRotation + 180, duration * 0.5f).SetEase(ease));
        sequence.Append(fade(0, 1, duration / 1.25f).OnComplete([this] {
            if (sizeBossGroup) sizeBossGroup->blocksRaycasts = true;
        }));
    }
    // Flipped at once, not on completion: it names the state the running animation leads to.
    show = !show;
    sequence.OnComplete([this] { sequence = Sequence(); });
}

} // namespace korvel
