#pragma once
// One page of the daily screen: the month's calendar with its titles, the weekday headers
// over their columns, the medal count and the month's cup. It marks which days can be
// played (past days and today), shows rings and medals from the daily progress, chooses the
// default day, and plays the arrival animations: a medal flying into its day, a day's ring
// filling, and for a completed month the calendar wave and the cup's presentation.

#include <array>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Node.h"
#include "platform/Tween.h"

namespace korvel {

class BasePopup;
class CalendarController;
class CalendarDateItem;
class DailyMonth;
class GreyOut;
class Image;
class Text;

class DailyChallengeCell : public Component {
public:
    static constexpr float FLY_TIME = 0.5f;
    static constexpr float CUP_FLY_TIME = 0.75f;
    static constexpr float WAVE_PAUSE = 0.33f;
    static constexpr float WAVE_STEP = 0.07f;
    static constexpr float WAVE_PUNCH = 0.45f;
    static constexpr int FLY_ORDER = 200;

    Text *yearNumText = nullptr, *monthNumText = nullptr, *medalText = nullptr;
    std::array<Text*, 7> dayShortText{};
    Image* cupGraphic = nullptr;
    GreyOut* grayEffect = nullptr;
    CalendarController* calendar = nullptr;
    Node* dailyGroup = nullptr;
    bool awardTweening = false;
    int index = -1;

    // Opens the cup award for this page's month and runs `opened` with the dialog once it
    // stands (set by the screen; unset, the month is marked presented without a dialog).
    std::function<void(int month, int year, std::function<void(BasePopup&)> opened)> openAward;

    CalendarController* Calendar() const { return calendar; }

    void Init(const DateTime& date);
    void ScrollCellData(const DateTime& date, int index);
    void Hide();

    void PrepareBeforeFlyMedal(int day);
    // Flies a copy of `medal` (the award dialog's) into the day's cell, then runs `done`.
    void ShowFlyMedal(int day, Node* medal, std::function<void()> done);
    void PrepareBeforeDoProgress(int day);
    void ProgressDaily(int day);
    void ShowCalendarAnimAndAwardPopup();

    // The month's progress record, or none.
    DailyMonth* MonthData() const;
    CalendarDateItem* ItemOfDay(int day) const;
    bool HasSelection() const;

    // The cell the screen selects first: scanning from the last cell back, the first
    // playable one without a medal, else the last playable one; −1 for none.
    struct CellState {
        bool interactable;
        bool medal;
    };
    static int DefaultSelection(const std::vector<CellState>& cells);

    // The page's nodes under `page`, bound to a new cell on it.
    static DailyChallengeCell& Build(Node& page);

    void OnAttach() override;

private:
    void OnCalendarCreated();
    void SetupMedals();
    void SetupCup();
    void FlyCup(BasePopup& dialog);
    Node* FlyingCopy(Node& source);

    std::vector<Tween> tweens;
};

} // namespace korvel
