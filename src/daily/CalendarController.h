#pragma once
// A month calendar: a fixed grid of 42 cells (six rows of seven, Sunday first) showing one
// month, and the selection of one of its days. It knows nothing of daily challenges: its
// owner decides which days may be chosen and what they show.

#include <vector>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/Event.h"

namespace korvel {

class CalendarDateItem;
class Node;

class CalendarController : public Component {
public:
    static constexpr int TOTAL_DATE_NUM = 42;
    static constexpr int COLUMNS = 7;
    static constexpr int ROWS = 6;

    Node* holder = nullptr;
    std::vector<CalendarDateItem*> dateItems;
    CalendarDateItem* lastClickItem = nullptr;
    Event<> onSwitchYear, onSwitchMonth, onCreated;
    Event<CalendarDateItem&> onItemClick;
    int SelectedItemIndex = -1;
    DateTime Date;
    bool init = false;

    CalendarController();

    int Month() const { return Date.Month(); }
    int Year() const { return Date.Year(); }
    int DaysInMonth() const { return DateTime::DaysInMonth(Date.Year(), Date.Month()); }
    CalendarDateItem* LastClickItem() const { return lastClickItem; }
    const std::vector<CalendarDateItem*>& GetItems() const { return dateItems; }

    void CreateCalendar(const DateTime& date);
    void CreateCalendar();
    void MonthPrev();
    void MonthNext();
    void YearPrev();
    void YearNext();
    void OnDateItemClick(CalendarDateItem& item);
    void SelecItem(CalendarDateItem& item);
    void DeselectItem();

    // The blank cells before day 1 for a first weekday numbered Sunday 0 … Saturday 6.
    static int GetDays(int dayOfWeek) { return dayOfWeek >= 0 && dayOfWeek <= 6 ? dayOfWeek : 0; }
    // The day shown by cell `index` of the month starting on `firstWeekday` with `days`
    // days; −1 for a blank cell.
    static int DayOfCell(int index, int firstWeekday, int days);

private:
    void Init();
};

} // namespace korvel
