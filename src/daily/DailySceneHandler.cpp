#include "daily/DailySceneHandler.h"

#include "core/Wallet.h"
#include "daily/CalendarController.h"
#include "daily/CalendarDateItem.h"
#include "daily/DailyChallengeCell.h"
#include "daily/DailyController.h"
#include "daily/RestoreDailyPopup.h"
#include "daily/TutorialDailyPopup.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Group.h"
#include "platform/Node.h"
#include "records/AwardPopup.h"
#include "sound/SoundPlayer.h"
#include "ui/BasePopup.h"
#include "ui/GameScene.h"
#include "ui/PageScroller.h"
#include "ui/Popup.h"
#include "ui/PopupController.h"
#include "ui/UIController.h"

namespace korvel {

std::vector<DateTime> DailySceneHandler::MonthRange(int minYear, const DateTime& now) {
    DateTime start(minYear, 1, 1);
    DateTime end = now.AddMonths(1);
    if (end.Year() < minYear) end = start;
    std::vector<DateTime> months;
    for (DateTime m = start; m.Year() < end.Year() || (m.Year() == end.Year() && m.Month() <= end.Month());
         m = m.AddMonths(1))
        months.push_back(m);
    return months;
}

int DailySceneHandler::IndexOfMonth(const DateTime& date) const {
    for (size_t i = 0; i < challengeData.size(); ++i)
        if (challengeData[i].Year() == date.Year() && challengeData[i].Month() == date.Month()) return int(i);
    return -1;
}

void DailySceneHandler::OnEnterScene() {
    ScreenHandler::OnEnterScene();
    DailyController* daily = DailyController::Instance();
    int first = daily ? daily->MinYear : Clock::Now().Year();
    challengeData = MonthRange(first, Clock::Now());
    minMonth = 1;
    minYear = first;
    maxMonth = challengeData.back().Month();
    maxYear = challengeData.back().Year();
    created = false;
    jump = true;
    currentCell = nullptr;
    currentIndex = -1;
    Engine* engine = Engine::Current();
    if (!engine || !scroller) {
        created = true;
        return;
    }
    enterTask = engine->GetScheduler().EndOfFrame(
        [this] {
            DailyController* controller = DailyController::Instance();
            int index = controller ? IndexOfMonth(controller->DailyDateTime) : -1;
            // The two page objects are kept from the last entry when the range is the same:
            // refilled (their months may have new medals) and moved instead of built again.
            Vec2 size = scroller->CellSize();
            if (scroller->cells.empty() || int(challengeData.size()) != pagesBuiltFor || size != pagesBuiltSize) {
                pagesBuiltFor = int(challengeData.size());
                pagesBuiltSize = size;
                scroller->ReloadData();
            } else {
                for (auto& [at, page] : scroller->cells) OnCellFill(*page, at);
                created = true;
            }
            scroller->JumpTo(index < 0 ? 0 : index, Ease::Linear, 0);
        },
        Owner(*this));
}

void DailySceneHandler::OnDidEnterScene() {
    if (Wallet::GetCount("tutorial.scene.daily", 0) > 0) return;
    Popup::OpenByType<TutorialDailyPopup>();
    Wallet::Set("tutorial.scene.daily", 1);
}

void DailySceneHandler::OnLeaveScene() {
    ScreenHandler::OnLeaveScene();
    enterTask.Cancel();
    waitTask.Cancel();
}

void DailySceneHandler::OnReloaded() {
    created = true;
}

void DailySceneHandler::OnCellFill(Node& page, int index) {
    page.name = "Cell" + std::to_string(index);
    DailyChallengeCell* cell = page.Get<DailyChallengeCell>();
    if (!cell) return;
    if (index >= 0 && index < int(challengeData.size()))
        cell->ScrollCellData(challengeData[size_t(index)], index);
    else
        cell->Hide();
}

void DailySceneHandler::OnSnapStarted(SnapDirection direction) {
    CheckBounds(direction == SnapDirection::Left ? -1 : direction == SnapDirection::Right ? 1 : 0);
}

void DailySceneHandler::CheckBounds(int offset) {
    if (!buttonNextMonth || !buttonPreviousMonth) return;
    if (minMonth < 1 || minYear < 1 || maxMonth < 1 || maxYear < 1) {
        buttonNextMonth->SetInteractable(false);
        buttonPreviousMonth->SetInteractable(false);
        return;
    }
    int at = currentIndex + offset;
    if (at < 0 || at >= int(challengeData.size())) {
        if (offset < 0) buttonPreviousMonth->SetInteractable(false);
        if (offset > 0) buttonNextMonth->SetInteractable(false);
        return;
    }
    const DateTime& m = challengeData[size_t(at)];
    auto key = [](int year, int month) { return year * 12 + month; };
    buttonPreviousMonth->SetInteractable(key(m.Year(), m.Month()) > key(minYear, minMonth));
    buttonNextMonth->SetInteractable(key(m.Year(), m.Month()) < key(maxYear, maxMonth));
}

void DailySceneHandler::OnSnapFinish(Node& page, int index) {
    DailyChallengeCell* cell = page.Get<DailyChallengeCell>();
    if (cell == currentCell && index == currentIndex) return;
    jump = false;
    currentCell = cell;
    currentIndex = index;
    UIController::OnRaycasts();
    CheckBounds(0);
    CheckAward();
    FadePlay();
}

bool DailySceneHandler::DailyAwardOpen() {
    PopupController* popups = PopupController::Instance();
    if (!popups) return false;
    // The daily award dialog belongs to the play screen's completion; it is known here by name.
    for (BasePopup* popup : popups->GetPopups())
        if (popup->PopupName() == DAILY_AWARD || popup->GetNode().Get<AwardPopup>()) return true;
    return false;
}

void DailySceneHandler::CheckAward() {
    if (!created || jump || !currentCell || DailyAwardOpen()) return;
    DailyMonth* month = currentCell->MonthData();
    if (month && month->NeedShowTrophy()) currentCell->ShowCalendarAnimAndAwardPopup();
}

void DailySceneHandler::FadePlay() {
    if (!playGroup) return;
    playSeq.Kill();
    Group& group = playGroup->GetOrAdd<Group>();
    bool show = currentCell && currentCell->HasSelection();
    group.interactable = show;
    group.blocksRaycasts = show;
    playSeq = Tween::Fade(*playGroup, show ? 1.0f : 0.0f, show ? PLAY_SHOW : PLAY_HIDE).BindTo(Owner(*this));
}

void DailySceneHandler::OnClickPlay() {
    GameLog::Print(GameLog::UI(), "Button", "Play");
    SoundPlayer::PlayUIClick();
    if (!currentCell || !currentCell->Calendar()) return;
    CalendarController& calendar = *currentCell->Calendar();
    CalendarDateItem* item = calendar.LastClickItem();
    DailyController* daily = DailyController::Instance();
    if (!item || !daily) return;
    daily->StartDailyGame(calendar.Year(), calendar.Month(), item->Day);
}

void DailySceneHandler::OnClickNextMonth() {
    GameLog::Print(GameLog::UI(), "Button", "Next");
    SoundPlayer::PlayUIClick();
    if (!scroller || currentIndex >= int(challengeData.size()) - 1) return;
    UIController::OffRaycasts();
    jump = true;
    scroller->JumpTo(currentIndex + 1, Ease::OutCubic, PAGE_TIME);
}

void DailySceneHandler::OnClickPreviousMonth() {
    GameLog::Print(GameLog::UI(), "Button", "Previous");
    SoundPlayer::PlayUIClick();
    if (!scroller || currentIndex <= 0) return;
    UIController::OffRaycasts();
    jump = true;
    scroller->JumpTo(currentIndex - 1, Ease::OutCubic, PAGE_TIME);
}

void DailySceneHandler::OnClickSettings() {
    GameLog::Print(GameLog::UI(), "Button", "Settings");
    SoundPlayer::PlayUIClick();
    if (openSettings) openSettings();
}

void DailySceneHandler::WaitForPages(std::function<void()> then) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    waitTask = engine->GetScheduler().WaitUntil([this] { return created && !jump; }, std::move(then), Owner(*this));
}

void DailySceneHandler::TakeAwardDialog(BasePopup& dialog, bool completed, int dayNumber, AwardDialogExit exit) {
    if (takeAwardDialog) {
        takeAwardDialog(dialog, completed, dayNumber);
        return;
    }
    if (completed)
        StartFlyMedal(dayNumber, dialog, std::move(exit));
    else
        StartProgressDaily(dayNumber, dialog, std::move(exit));
}

void DailySceneHandler::StartFlyMedal(int day, BasePopup& dialog, AwardDialogExit exit) {
    ComponentRef<BasePopup> ref(dialog);
    WaitForPages([this, day, ref, exit = std::move(exit)] {
        if (!currentCell) {
            GameLog::Error(GameLog::UI(), "Challenge view is null!");
            if (BasePopup* popup = ref.Get()) popup->CloseDialog(true);
            return;
        }
        UIController::OffRaycasts();
        currentCell->PrepareBeforeFlyMedal(day);
        // Input stays off over the circle; the page cannot change under it.
        ComponentRef<DailyChallengeCell> cellRef(*currentCell);
        exit.AfterCircle([day, ref, cellRef] {
            BasePopup* popup = ref.Get();
            Node* medal = popup ? popup->GetNode().FindRelative("medal") : nullptr;
            // The copy is made before the dialog goes: it flies from where the dialog showed it.
            if (DailyChallengeCell* cell = cellRef.Get())
                cell->ShowFlyMedal(day, medal, [] { UIController::OnRaycasts(); });
            else
                UIController::OnRaycasts();
            if (popup) popup->CloseDialog(true);
        });
    });
}

void DailySceneHandler::StartProgressDaily(int day, BasePopup& dialog, AwardDialogExit exit) {
    ComponentRef<BasePopup> ref(dialog);
    WaitForPages([this, day, ref, exit = std::move(exit)] {
        if (!currentCell) {
            GameLog::Error(GameLog::UI(), "Challenge view is null!");
            if (BasePopup* popup = ref.Get()) popup->CloseDialog(true);
            return;
        }
        currentCell->PrepareBeforeDoProgress(day);
        if (exit.fadeMedal) exit.fadeMedal();
        exit.AfterCircle([this, day, ref] {
            SoundPlayer::Play("get_medal");
            if (BasePopup* popup = ref.Get()) popup->CloseDialog(true);
            if (currentCell) currentCell->ProgressDaily(day);
        });
    });
}

} // namespace korvel
