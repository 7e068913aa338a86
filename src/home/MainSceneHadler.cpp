/*
 * Runs the home screen and keeps its pager, arrows and continue area in step with the last chosen
 * game type. Build wires the buttons, Start listens to the pager, and OnEnterScene refreshes the
 * texts and jumps to the right page. When a snap finishes, OnPanelChanged stores the type in
 * GameStats, from which the continue area and arrows are then refreshed. While the pager moves, a
 * flag blocks new game and continue; another flag, raised once a page is in place, answers
 * OnScenePrepare.
 */
#include "home/MainSceneHadler.h"

#include "ads/Ads.h"
#include "daily/DailyView.h"

#include <cstdio>

#include "board/Level.h"
#include "save/DataController.h"
#include "home/SelectModePopup.h"
#include "core/Wallet.h"
#include "core/TimeUtils.h"
#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "records/GameStats.h"
#include "sound/SoundPlayer.h"
#include "log/GameLog.h"
#include "ui/BackButton.h"
#include "ui/BasePopup.h"
#include "ui/GameScene.h"
#include "platform/SettingsStore.h"
#include "ui/PageScroller.h"
#include "ui/Popup.h"

namespace korvel {

void MainSceneHadler::Build(Node& content) {
    // The layout must come first: it assigns the button pointers that the lines below use without
    // a null test.
    BuildLayout(content);
    buttonSettings->onClick.Subscribe(Owner(*this), [this] { OnClickSettings(); });
    buttonTheme->onClick.Subscribe(Owner(*this), [this] { OnClickTheme(); });
    buttonNew->onClick.Subscribe(Owner(*this), [this] { OnClickNewGame(); });
    buttonContinue->onClick.Subscribe(Owner(*this), [this] { OnClickContinue(); });
    buttonNextType->onClick.Subscribe(Owner(*this), [this] { OnClickNextType(); });
    buttonPreviousType->onClick.Subscribe(Owner(*this), [this] { OnClickPreviousType(); });
}

void MainSceneHadler::Start() {
    if (!modeSnap) return;
    // Moving: a drag or a snap under way; settled: the snap has finished on a page.
    modeSnap->onPageBeginDrag.Subscribe(Owner(*this), [this](int) { onPanelSelecting(); });
    // An arrow tap moves the pager without a drag, so the start of a snap has to raise the flag
    // too.
    modeSnap->onSnapStarted.Subscribe(Owner(*this), [this](int, int) { onPanelSelecting(); });
    modeSnap->onSnapFinish.Subscribe(Owner(*this), [this](Node&, int index) {
        onPanelSelected();
        OnPanelChanged(index);
    });
}

void MainSceneHadler::onPanelSelecting() {
    selecting = true;
}

void MainSceneHadler::onPanelSelected() {
    selecting = false;
}

void MainSceneHadler::OnEnterScene() {
    Ads::HideBanner();
    // Checked before the entry's set-up, which is told whether the badge shows.
    bool badge = CheckOurGamesBadges();
    if (initOurGames) initOurGames(badge);
    BackButton::AddBack(this);
    if (titleText) Loc::GetLocStringAsync(titleText->Get<Text>(), "our_game_korvel");
    Loc::GetLocStringAsync(continueText, "button_continue");
    Loc::GetLocStringAsync(newGameText, "button_new_game");
    // The three names arrive separately, and each one refills the pages so that a page already on
    // screen does not keep a blank name.
    Loc::GetLocStringAsync("game_type_classic",
                           [this](const std::string& s) { classicText = s, RefillPages(); });
    Loc::GetLocStringAsync("game_type_snake", [this](const std::string& s) { snakeText = s, RefillPages(); });
    Loc::GetLocStringAsync("game_type_spiral",
                           [this](const std::string& s) { spiralText = s, RefillPages(); });

    if (dailyView) dailyView->Init();
    GameStats* stats = GameStats::Instance();
    // On the first visit of a run, home opens on the type chosen last time, so an unfinished
    // game of another type is not hidden behind a page.
    if (!typeRestored) {
        // OnPanelChanged writes the setting only once this is true, so a page that settles before
        // the first visit cannot overwrite the stored type before it is read.
        typeRestored = true;
        SettingsStore* store = SettingsStore::Current();
        int stored = store ? store->GetInt(LAST_TYPE_KEY, -1) : -1;
        // Only 0 to 2 are accepted. The default of -1, or a stored 3, leaves lastType unchanged
        // and avoids casting a number that has no page.
        if (stats && stored >= 0 && stored < TYPE_COUNT) stats->lastType = static_cast<GameType>(stored);
    }
    GameType lastType = stats ? stats->lastType : GameType::Classic;
    InitContinueButton(lastType);
    CheckModeButtons();
    if (!modeSnap) return;
    int page = static_cast<int>(lastType);
    // If the pager already stands on the page, readiness is set here and does not depend on the
    // jump reporting a finished snap.
    if (modeSnap->CurrentIndex() == page) init = true;
    // The screen is still covered: the pager goes there at once.
    modeSnap->JumpTo(page, modeSnap->snapEase, 0);
}

void MainSceneHadler::OnLeaveScene() {
    BackButton::RemoveBack(this);
}

void MainSceneHadler::OnEscape(bool& removeLast) {
    removeLast = false;
    if (openLeaveDialog) openLeaveDialog();
}

void MainSceneHadler::SaveWhenOpened(BasePopup& dialog) {
    dialog.onOpen.Subscribe(Owner(dialog), [] {
        if (DataController* data = DataController::Instance()) data->SaveData();
    });
}

void MainSceneHadler::OnPanelChanged(int index) {
    GameStats* stats = GameStats::Instance();
    // An index outside the pages changes neither the type nor the setting, but the continue area
    // and arrows are still refreshed below.
    if (stats && index >= 0 && index < TYPE_COUNT) {
        stats->lastType = static_cast<GameType>(index);
        SettingsStore* store = SettingsStore::Current();
        // Comparing first avoids a needless save when the pager settles on the type already
        // stored, as after the jump on entry.
        if (store && typeRestored && store->GetInt(LAST_TYPE_KEY, -1) != index) {
            store->SetInt(LAST_TYPE_KEY, index);
            store->Save(); // a choice made just before the app is killed is kept
        }
    }
    InitContinueButton(stats ? stats->lastType : GameType::Classic);
    CheckModeButtons();
    init = true;
}

std::string MainSceneHadler::ShortTime(float seconds) {
    return TimeUtils::TimeFormatter(seconds); // the one time format of every screen
}

void MainSceneHadler::InitContinueButton(GameType gameType) {
    GameStats* stats = GameStats::Instance();
    std::shared_ptr<Level> level = stats ? stats->GetLastLevel(gameType) : nullptr;
    if (!continueGroup) return;
    continueGroup->SetActive(level != nullptr);
    // Without an unfinished game the group is hidden and its old figures stay untouched, since
    // nobody sees them.
    if (!level) return;
    if (gridSize) gridSize->text = level->gridSizeString();
    // This caption names the level's game type, so it is set on each refresh, unlike the fixed
    // captions of time and moves.
    if (Node* caption = continueGroup->Find("info/gridSizeCaption"))
        Loc::GetLocStringAsync(caption->Get<Text>(), level->GetGameTypeLoc());
    if (timeContinue) timeContinue->text = ShortTime(level->time);
    if (movesContinue) movesContinue->text = std::to_string(level->moves);
}

void MainSceneHadler::CheckModeButtons() {
    GameStats* stats = GameStats::Instance();
    int type = static_cast<int>(stats ? stats->lastType : GameType::Classic);
    auto enable = [](Button* button, bool on) {
        if (!button) return;
        button->interactable = on;
        // A spent arrow fades back rather than vanishing, so the page does not jump.
        button->GetNode().GetOrAdd<Group>().alpha = on ? 1.0f : 0.3f;
    };
    // At type 0 only the next arrow works, at type 2 only the previous one, and at type 1 both do.
    enable(buttonPreviousType, type > 0);
    enable(buttonNextType, type < TYPE_COUNT - 1);
}

bool MainSceneHadler::CheckOurGamesBadges() {
    if (setOurGamesBadge) setOurGamesBadge(false);
    // Before the first game this returns without setting badgeChecked, so a later visit in the
    // same run can still show the badge. After a check, further visits return here with the badge
    // switched off above.
    if (badgeChecked || Wallet::GetCount("stats.game.total", 0) == 0) return false;
    badgeChecked = true;
    for (const std::string& id : badgeIds) {
        if (Wallet::GetCount(id, 0) != 0) continue;
        if (setOurGamesBadge) setOurGamesBadge(true);
        // One unseen id is enough to show the badge, and all ids are then marked together. With
        // three ids of which one is new, the badge shows once and not three times.
        for (const std::string& seen : badgeIds)
            Wallet::Set(seen, 1);
        return true;
    }
    return false;
}

void MainSceneHadler::OnClickNewGame() {
    GameLog::Print(GameLog::UI(), "Button", "New Game");
    // While the pager moves, the shown page and lastType may differ, so the tap is logged but
    // otherwise ignored.
    if (selecting) return;
    SoundPlayer::PlayUIClick();
    Popup::OpenByType<SelectModePopup>([](SelectModePopup& popup) { popup.Setup(nullptr, nullptr); });
}

void MainSceneHadler::OnClickContinue() {
    GameLog::Print(GameLog::UI(), "Button", "Continue");
    if (selecting) return;
    SoundPlayer::PlayUIClick();
    GameStats* stats = GameStats::Instance();
    std::shared_ptr<Level> level = stats ? stats->GetLastLevel() : nullptr;
    if (!level) return;
    stats->currentLevel = level;
    level->ActivateRestorted();
    stats->lastMode = Mode::Game;
    stats->lastType = level->gameType;
    stats->lastDifficulty = level->difficulty;
    // The scene changes last, after GameStats holds the level, mode, type and difficulty being
    // resumed.
    GameScene::ChangeTo(GameScene::PLAY);
}

void MainSceneHadler::OnClickTheme() {
    GameLog::Print(GameLog::UI(), "Button", "Theme");
    SoundPlayer::PlayUIClick();
    if (openTheme) openTheme();
}

void MainSceneHadler::OnClickSettings() {
    GameLog::Print(GameLog::UI(), "Button", "Settings");
    SoundPlayer::PlayUIClick();
    if (openSettings) openSettings();
}

void MainSceneHadler::OnClickNextType() {
    SoundPlayer::PlayUIClick();
    // The type is not changed here; that waits for the snap to finish and OnPanelChanged to run.
    if (modeSnap) modeSnap->MoveNext();
}

void MainSceneHadler::OnClickPreviousType() {
    SoundPlayer::PlayUIClick();
    if (modeSnap) modeSnap->MovePrev();
}

const std::string& MainSceneHadler::TypeName(int index) const {
    // Any index other than 1 or 2 gives the classic name. The reference is to a member that stays
    // empty until its localized string arrives.
    return index == 1 ? snakeText : index == 2 ? spiralText : classicText;
}

} // namespace korvel
