#pragma once
// The daily challenges screen ("DailyScene"): a pager with one page per month, from January
// of the earliest offered year to the month after this one; month buttons; the play button
// for the selected day; and what follows a daily win: the medal flying from the award
// dialog into its day, or the day's ring filling, and a completed month's cup. The screen's
// one handler and back-key receiver; DailySceneLayout.cpp lays its page out.

#include <functional>
#include <vector>

#include "daily/AwardDialogExit.h"
#include "platform/DateTime.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"
#include "ui/IPageScrollerDelegate.h"
#include "ui/ScreenHandler.h"

namespace korvel {

class BasePopup;
class Button;
class DailyChallengeCell;
class PageScroller;
class Text;
enum class SnapDirection;

class DailySceneHandler : public ScreenHandler, public IPageScrollerDelegate {
public:
    static constexpr const char* SCENE = "DailyScene";
    static constexpr float PAGE_TIME = 0.133f;
    static constexpr float PLAY_HIDE = 0.33f;
    static constexpr float PLAY_SHOW = 0.2f;
    static constexpr const char* DAILY_AWARD = "DailyAwardPopup";

    Text *titleText = nullptr, *playText = nullptr;
    Node* playGroup = nullptr;
    Button *buttonPlay = nullptr, *buttonBack = nullptr, *buttonSettings = nullptr;
    Button *buttonNextMonth = nullptr, *buttonPreviousMonth = nullptr;
    PageScroller* scroller = nullptr;
    std::vector<DateTime> challengeData;
    DailyChallengeCell* currentCell = nullptr;
    int currentIndex = -1;
    bool created = false;
    bool jump = false;
    int minMonth = 1, minYear = 0, maxMonth = 1, maxYear = 0;
    Tween playSeq;
    // What the page objects were built for: the number of months and the page size.
    int pagesBuiltFor = -1;
    Vec2 pagesBuiltSize;

    // Opens the settings dialog (set by its owner).
    std::function<void()> openSettings;

    // What the screen does with the daily award dialog once a daily win has led here:
    // the medal flight for a solved day (`completed`), the ring's progress otherwise, for
    // day `dayNumber`, each after the dialog's closing circle (`exit`). Tests may replace
    // it; unset, the screen plays its own arrival.
    std::function<void(BasePopup& dialog, bool completed, int dayNumber)> takeAwardDialog;
    void TakeAwardDialog(BasePopup& dialog, bool completed, int dayNumber, AwardDialogExit exit = {});

    // Lays the page out into the screen's content node.
    void Build(Node& content);

    void OnEnterScene() override;
    void OnDidEnterScene() override;
    void OnLeaveScene() override;
    bool OnScenePrepare() override { return created; }

    int GetNumberOfCells(PageScroller&) override { return int(challengeData.size()); }
    void OnCellFill(Node& page, int index) override;

    DailyChallengeCell* CurrentChallenge() const { return currentCell; }
    // The page index of the month holding `date`; −1 when it is outside the range.
    int IndexOfMonth(const DateTime& date) const;
    // The offered months: January of `minYear` to the month after `now` (January of
    // `minYear` at the least).
    static std::vector<DateTime> MonthRange(int minYear, const DateTime& now);

    void StartFlyMedal(int day, BasePopup& dialog, AwardDialogExit exit = {});
    void StartProgressDaily(int day, BasePopup& dialog, AwardDialogExit exit = {});

    void OnClickPlay();
    void OnClickNextMonth();
    void OnClickPreviousMonth();
    void OnClickSettings();

private:
    void BuildLayout(Node& content);
    void OnReloaded();
    void OnSnapStarted(SnapDirection direction);
    void OnSnapFinish(Node& page, int index);
    void CheckBounds(int offset);
    void CheckAward();
    // A daily award or a cup award stands: no cup is presented under it.
    static bool DailyAwardOpen();
    void FadePlay();
    void WaitForPages(std::function<void()> then);

    ScopedTask enterTask, waitTask;
};

} // namespace korvel
