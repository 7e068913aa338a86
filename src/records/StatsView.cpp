/*
 * Fills one statistics page from a Record and keeps that record's scroll position up to date.
 * Setup is the way in: it subscribes the listeners, stores the record, has ShowRecord write the
 * figures, then puts the scroll back. ShowRecord also switches the daily and non-daily nodes,
 * draws the chart and ends in Relayout, which stacks the visible groups. A reset runs from
 * OnClickReset through the optional confirmation to ResetShown, which redraws by the same
 * ShowRecord. The record is held as a plain pointer, so it must stay alive while the page shows
 * it.
 */
#include "records/StatsView.h"

#include <algorithm>

#include "core/TimeUtils.h"
#include "log/GameLog.h"
#include "platform/Button.h"
#include "platform/LocalizationTables.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "records/Record.h"
#include "records/StatsFormat.h"
#include "sound/SoundPlayer.h"
#include "themes/ChangeThemeGraphic.h"
#include "themes/ThemeController.h"

namespace korvel {

namespace {

std::string ShownLocale() {
    LocalizationTables* tables = LocalizationTables::Current();
    return tables ? tables->SelectedLocale() : std::string(LocalizationTables::DEFAULT_LOCALE);
}

void Set(Text* text, const std::string& value) {
    if (text) text->text = value;
}

// Gives a themed label another colour of the theme, followed on theme changes.
void Recolor(Text* text, const std::string& key) {
    if (text) ChangeThemeGraphic::Recolor(text->GetNode(), key);
}

// A reference whose node is gone gives null and is skipped.
void ShowAll(std::vector<NodeRef>& nodes, bool on) {
    for (NodeRef& node : nodes)
        if (Node* n = node.Get()) n->SetActive(on);
}

} // namespace

// Setup may run again for another record; without the flag each run would subscribe again, and one
// click would then ask for the reset twice.
void StatsView::Wire() {
    if (wired) return;
    wired = true;
    if (scroll)
        scroll->onValueChanged.Subscribe(Owner(*this), [this](Vec2 v) { OnScroll(v.y); });
    if (buttonResetStats)
        buttonResetStats->onClick.Subscribe(Owner(*this), [this] { OnClickReset(); });
}

void StatsView::Setup(Record* shown) {
    Wire();
    record = shown;
    ShowRecord(shown);
    // Restoring comes after ShowRecord because the normalized position is a share of the
    // scrollable height, which Relayout has just set. The value is copied first, since the move
    // reports back through OnScroll into this same record.
    if (scroll && shown) {
        float remembered = shown->scrollNormalizedPosition;
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(remembered);
        shown->scrollNormalizedPosition = remembered; // the move above reports a position
    }
}

void StatsView::OnScroll(float vertical) {
    if (record) record->scrollNormalizedPosition = std::clamp(vertical, 0.0f, 1.0f);
}

void StatsView::ShowRecord(Record* shown) {
    if (!shown) return;
    bool daily = shown->IsDaily();
    ShowAll(dailyOn, daily);
    ShowAll(dailyOff, !daily);
    std::string locale = ShownLocale();
    Set(gameStartedText, StatsFormat::Count(shown->GamesStarted));
    Set(gamesWonText, StatsFormat::Count(shown->GamesWon));
    Set(winRateText, StatsFormat::Percent(shown->WinRate(), locale));
    Set(currentStreakText, StatsFormat::Count(shown->WinStreak));
    Set(bestWinStreakText, StatsFormat::Count(shown->BestWinStreak));
    // No time yet (0 or less) reads 00:00, as the formatter gives it.
    Set(bestTimeText, TimeUtils::TimeFormatter(std::max(0, shown->BestTime)));
    Set(averageTimeText, TimeUtils::TimeFormatter(shown->AverageTime()));
    ShowChart(*shown);
    // The fields skipped on either side keep their old text. On a daily record the reset button's
    // state is left alone too, as its group is in dailyOff.
    if (daily) {
        Set(daysStreakText, StatsFormat::Count(shown->DaysStreak));
        Set(cupsWonText, StatsFormat::Count(shown->CupsWon));
    } else {
        Set(winRateThisWeekText, StatsFormat::Percent(shown->WinRateThisWeek(), locale));
        Set(bestMovesText, StatsFormat::Count(std::max(0, shown->BestMoves)));
        Set(classicValueText, StatsFormat::Count(shown->Classic));
        Set(snakeValueText, StatsFormat::Count(shown->Snake));
        Set(spiralValueText, StatsFormat::Count(shown->Spiral));
        bool started = shown->GamesStarted != 0;
        if (buttonResetStats) buttonResetStats->SetInteractable(started);
        Recolor(resetStatsText, started ? "general" : "divider");
    }
    // Last, because it reads the active flags that ShowAll changed.
    Relayout();
}

void StatsView::ShowChart(const Record& shown) {
    std::vector<float> bars = StatsFormat::LastTimesBars(shown.times, chartBars.size());
    for (size_t i = 0; i < chartBars.size(); ++i) {
        Node* bar = chartBars[i].Get();
        if (!bar) continue;
        // With 3 shares, bars 0 to 2 are shown and the rest hidden, so a short history fills from
        // the left.
        bool on = i < bars.size();
        bar->SetActive(on);
        // The bar grows up from the chart's floor: its top anchor is its share.
        if (on) bar->anchorMax.y = bars[i];
    }
    if (Node* empty = chartEmpty.Get()) empty->SetActive(bars.empty());
}

// Stacks downwards, so offsets are negative: heights 100, 80 (hidden) and 60 put the groups at 0
// and -100, and the content becomes 160 high.
void StatsView::Relayout() {
    Node* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    float y = 0;
    for (NodeRef& ref : groups) {
        Node* group = ref.Get();
        if (!group || !group->active) continue;
        group->anchoredPosition.y = -y;
        y += group->sizeDelta.y;
    }
    content->sizeDelta.y = y;
}

void StatsView::OnClickReset() {
    if (!record) return;
    SoundPlayer::PlayUIClick();
    GameLog::Print(GameLog::UI(), "Button", "Reset Statistics");
    if (confirmReset) {
        // The dialog may outlive the page: the answer reaches it only while it exists.
        std::weak_ptr<void> alive = GetLifetime().Weak();
        confirmReset([this, alive] {
            if (!alive.expired()) ResetShown();
        });
    } else {
        ResetShown();
    }
}

// Saving comes last, so it runs with the record already cleared.
void StatsView::ResetShown() {
    if (!record) return;
    record->Reset();
    ShowRecord(record);
    if (saveProgress) saveProgress();
}

} // namespace korvel
