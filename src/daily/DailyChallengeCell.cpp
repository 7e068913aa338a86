#include "daily/DailyChallengeCell.h"

#include "daily/CalendarController.h"
#include "daily/CalendarDateItem.h"
#include "daily/DailyController.h"
#include "localization/Loc.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/DrawOnTop.h"
#include "platform/GreyOut.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "records/AwardPopup.h"
#include "sound/SoundPlayer.h"
#include "themes/ThemeController.h"
#include "ui/GameScene.h"
#include "ui/Popup.h"
#include "ui/UIController.h"

namespace korvel {

void DailyChallengeCell::OnAttach() {
    ThemeController::onThemeChanged.Subscribe(Owner(*this), [this](int) { SetupCup(); });
}

int DailyChallengeCell::DefaultSelection(const std::vector<CellState>& cells) {
    for (int i = int(cells.size()) - 1; i >= 0; --i)
        if (cells[size_t(i)].interactable && !cells[size_t(i)].medal) return i;
    for (int i = int(cells.size()) - 1; i >= 0; --i)
        if (cells[size_t(i)].interactable) return i;
    return -1;
}

DailyMonth* DailyChallengeCell::MonthData() const {
    DailyController* daily = DailyController::Instance();
    if (!daily || !calendar) return nullptr;
    return daily->GetDataByMonth(calendar->Year(), calendar->Month());
}

CalendarDateItem* DailyChallengeCell::ItemOfDay(int day) const {
    if (!calendar || day <= 0) return nullptr;
    for (CalendarDateItem* item : calendar->GetItems())
        if (item->Day == day) return item;
    return nullptr;
}

bool DailyChallengeCell::HasSelection() const {
    return calendar && calendar->LastClickItem() != nullptr;
}

void DailyChallengeCell::ScrollCellData(const DateTime& date, int pageIndex) {
    index = pageIndex;
    if (dailyGroup) dailyGroup->SetActive(true);
    Init(date);
}

void DailyChallengeCell::Hide() {
    if (dailyGroup) dailyGroup->SetActive(false);
}

void DailyChallengeCell::Init(const DateTime& date) {
    if (!calendar) return;
    calendar->CreateCalendar(date);
    if (yearNumText) yearNumText->text = std::to_string(date.Year());
    if (monthNumText) Loc::GetMonthAsync(monthNumText, date.Month());
    // Monday first; the grid's columns run from Sunday, and the layout puts each header
    // over its weekday's column.
    for (int i = 0; i < 7; ++i)
        if (dayShortText[size_t(i)]) Loc::GetDayShortAsync(dayShortText[size_t(i)], i + 1);
}

void DailyChallengeCell::OnCalendarCreated() {
    SetupMedals();
    SetupCup();
}

void DailyChallengeCell::SetupMedals() {
    if (!calendar) return;
    DateTime now = Clock::Now();
    for (CalendarDateItem* item : calendar->GetItems()) {
        item->Deselect();
        if (item->Visible()) item->SetInteract(item->Date.Date() <= now);
    }
    DailyMonth* month = MonthData();
    if (month) {
        for (const auto& day : month->Days()) {
            CalendarDateItem* item = ItemOfDay(day->Day());
            if (!item || !item->interact) continue;
            if (day->Wins() > 0)
                item->ShowMedal();
            else
                item->SetProgress(day->Fill(), false);
        }
    }
    if (medalText)
        medalText->text = std::to_string(month ? month->Medals() : 0) + "/" + std::to_string(calendar->DaysInMonth());
    std::vector<CellState> cells;
    for (CalendarDateItem* item : calendar->GetItems())
        cells.push_back({item->Interactable(), item->HasMedal});
    int chosen = DefaultSelection(cells);
    if (chosen >= 0) calendar->SelecItem(*calendar->GetItems()[size_t(chosen)]);
}

void DailyChallengeCell::SetupCup() {
    if (!cupGraphic || !calendar) return;
    DailyController* daily = DailyController::Instance();
    if (daily)
        if (std::optional<std::string> sprite = daily->GetTrophySprite(calendar->Month() - 1)) cupGraphic->sprite = *sprite;
    DailyMonth* month = MonthData();
    bool locked = !(month && month->HasTrophy());
    if (grayEffect) grayEffect->SetEnabled(locked);
    ThemeController* themes = ThemeController::Instance();
    cupGraphic->color = locked && themes ? themes->GetBaseColor("cupLocked") : Color::White();
}

void DailyChallengeCell::PrepareBeforeFlyMedal(int day) {
    DailyMonth* month = MonthData();
    if (day <= 0 || !month) return;
    for (const auto& record : month->Days())
        if (record->Day() == day && record->Wins() > 0)
            if (CalendarDateItem* item = ItemOfDay(day)) item->ShowDefault();
}

Node* DailyChallengeCell::FlyingCopy(Node& source) {
    Node* page = &GetNode();
    Rect from = source.WorldRect();
    Node& copy = source.CloneUnder(*page);
    copy.anchorMin = copy.anchorMax = {0, 0};
    copy.pivot = {0.5f, 0.5f};
    copy.localScale = {1, 1};
    copy.sizeDelta = from.Size();
    copy.SetActive(true);
    copy.SetWorldPivot(from.Center());
    copy.GetOrAdd<DrawOnTop>().order = FLY_ORDER;
    return &copy;
}

void DailyChallengeCell::ShowFlyMedal(int day, Node* medal, std::function<void()> done) {
    CalendarDateItem* item = ItemOfDay(day);
    if (day <= 0 || !item) {
        if (done) done();
        return;
    }
    SoundPlayer::Play("get_medal");
    Node* target = item->MedalGo();
    Node* copy = medal && target ? FlyingCopy(*medal) : nullptr;
    auto finish = [this, item, done, copy] {
        if (done) done();
        if (copy) copy->Destroy();
        item->ShowMedal();
        ShowCalendarAnimAndAwardPopup();
    };
    if (!copy) {
        GameLog::Error(GameLog::UI(), "Medal is Empty");
        finish();
        return;
    }
    Rect to = target->WorldRect();
    Vec2 fromSize = copy->sizeDelta;
    Node* moving = copy;
    tweens.push_back(Tween::Move(*copy, to.Center(), FLY_TIME).SetEase(Ease::InOutQuad).BindTo(Owner(*this)));
    tweens.push_back(Tween::Value(fromSize, to.Size(), FLY_TIME, [moving](Vec2 size) { moving->sizeDelta = size; })
                         .SetEase(Ease::InOutQuad)
                         .BindTo(Owner(*copy))
                         .OnComplete(finish));
}

void DailyChallengeCell::PrepareBeforeDoProgress(int day) {
    DailyMonth* month = MonthData();
    if (day <= 0 || !month) return;
    for (const auto& record : month->Days())
        if (record->Day() == day && record->Wins() == 0)
            if (CalendarDateItem* item = ItemOfDay(day)) item->SetProgress(float(record->Wins() - 1), true);
}

void DailyChallengeCell::ProgressDaily(int day) {
    DailyMonth* month = MonthData();
    if (day <= 0 || !month) return;
    for (const auto& record : month->Days())
        if (record->Day() == day && record->Wins() == 0)
            if (CalendarDateItem* item = ItemOfDay(day))
                item->DoProgress(record->Wins(), record->Target(), record->Fill());
}

void DailyChallengeCell::ShowCalendarAnimAndAwardPopup() {
    DailyMonth* month = MonthData();
    if (!month || month->HasTrophy() || !month->HasAllMedals() || awardTweening || !calendar) return;
    awardTweening = true;
    UIController::OffRaycasts();
    SoundPlayer::Play("calendar_anim");
    float end = WAVE_PAUSE;
    int k = 0;
    for (CalendarDateItem* item : calendar->GetItems()) {
        if (!item->Visible() || !item->holder) continue;
        float delay = WAVE_PAUSE + float(k++) * WAVE_STEP;
        tweens.push_back(Tween::PunchScale(*item->holder, {WAVE_PUNCH, WAVE_PUNCH}, 1, 1, 1).SetDelay(delay));
        end = delay + 1;
    }
    int monthNumber = calendar->Month(), year = calendar->Year();
    tweens.push_back(Tween::Value(0.0f, 1.0f, end, [](float) {}).BindTo(Owner(*this)).OnComplete([this, monthNumber, year] {
        UIController::OnRaycasts();
        auto home = [] {
            // The dialog goes once the home screen has been reached behind the fade.
            auto token = std::make_shared<EventToken>(0);
            *token = GameScene::OnSceneLeaved.Subscribe([token](const std::string&) {
                if (AwardPopup* open = Popup::GetByType<AwardPopup>()) open->CloseDialog(true);
                GameScene::OnSceneLeaved.Unsubscribe(*token);
            });
            GameScene::ChangeTo(GameScene::MAIN);
        };
        ComponentRef<DailyChallengeCell> self(this);
        AwardPopup::Show(
            monthNumber, year,
            [self] {
                DailyChallengeCell* cell = self.Get();
                AwardPopup* popup = Popup::GetByType<AwardPopup>();
                if (cell && popup) cell->FlyCup(*popup);
            },
            home, home,
            [self, monthNumber, year](AwardPopup&) {
                if (DailyChallengeCell* cell = self.Get()) cell->awardTweening = false;
                DailyController* daily = DailyController::Instance();
                if (DailyMonth* m = daily ? daily->GetDataByMonth(year, monthNumber) : nullptr) m->SetHasTrophy(true);
            });
    }));
}

void DailyChallengeCell::FlyCup(BasePopup& dialog) {
    auto* award = dynamic_cast<AwardPopup*>(&dialog);
    Node* trophy = award ? award->Trophy() : nullptr;
    Node* copy = trophy && cupGraphic ? FlyingCopy(*trophy) : nullptr;
    SoundPlayer::Play("get_medal");
    dialog.CloseDialog(true);
    auto unlock = [this] {
        if (grayEffect) grayEffect->SetEnabled(false);
        if (cupGraphic) cupGraphic->color = Color::White();
        UIController::OnRaycasts();
    };
    if (!copy) {
        unlock();
        return;
    }
    UIController::OffRaycasts();
    Rect to = cupGraphic->GetNode().WorldRect();
    Node* moving = copy;
    tweens.push_back(Tween::Move(*copy, to.Center(), CUP_FLY_TIME).SetEase(Ease::InOutQuad).BindTo(Owner(*copy)));
    tweens.push_back(Tween::Value(copy->sizeDelta, to.Size(), CUP_FLY_TIME, [moving](Vec2 size) { moving->sizeDelta = size; })
                         .SetEase(Ease::InOutQuad)
                         .BindTo(Owner(*copy))
                         .OnComplete([moving, unlock] {
                             unlock();
                             moving->Destroy();
                         }));
}

} // namespace korvel
