/*
 * Lays out one month on cells that are built once and refilled for each month shown. Every month
 * or year switch takes the same path: drop the selection, move Date, refill the cells, then raise
 * onCreated followed by the month or year event. Refilled days are not interactive until
 * SetInteract is called on them, and SelecItem refuses them before that.
 */
#include "daily/CalendarController.h"

#include "daily/CalendarDateItem.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Node.h"

namespace korvel {

CalendarController::CalendarController() : Date(Clock::Now()) {}

int CalendarController::DayOfCell(int index, int firstWeekday, int days) {
    // For a month of 30 days starting on weekday 3, cell 3 gives 3 - 3 + 1 = 1 and cell 32 gives
    // 30, while cells 2 and 33 give 0 and 31 and so are blank.
    int day = index - GetDays(firstWeekday) + 1;
    return day >= 1 && day <= days ? day : -1;
}

void CalendarController::Init() {
    // Without a holder, init stays false, so a later CreateCalendar tries again.
    if (init || !holder) return;
    // Cells fill the holder in rows of seven, each an equal share of its width and height.
    for (int i = 0; i < TOTAL_DATE_NUM; ++i) {
        Node& cell = holder->AddChild("Item" + std::to_string(i + 1));
        int row = i / COLUMNS, column = i % COLUMNS;
        // Anchors count upwards, so row 0 is the top one. Cell 8 is row 1, column 1: x from 1/7 to
        // 2/7, y from 4/6 to 5/6.
        cell.anchorMin = {float(column) / COLUMNS, 1 - float(row + 1) / ROWS};
        cell.anchorMax = {float(column + 1) / COLUMNS, 1 - float(row) / ROWS};
        cell.sizeDelta = {0, 0};
        CalendarDateItem& item = CalendarDateItem::Build(cell);
        if (item.button)
            item.button->onClick.Subscribe(Owner(*this), [this, &item] { OnDateItemClick(item); });
        dateItems.push_back(&item);
    }
    init = true;
}

void CalendarController::CreateCalendar(const DateTime& date) {
    Date = date;
    CreateCalendar();
}

void CalendarController::CreateCalendar() {
    Init();
    lastClickItem = nullptr;
    SelectedItemIndex = -1;
    DateTime first = Date.AddDays(-(Date.Day() - 1));
    int lead = first.DayOfWeek();
    int days = DaysInMonth();
    for (int i = 0; i < int(dateItems.size()); ++i) {
        CalendarDateItem& item = *dateItems[size_t(i)];
        item.GetNode().SetActive(true);
        int day = DayOfCell(i, lead, days);
        if (day < 0)
            item.Reset();
        else
            item.SetDay(first.AddDays(day - 1), day);
    }
    onCreated.Raise();
}

void CalendarController::MonthPrev() {
    DeselectItem();
    CreateCalendar(Date.AddMonths(-1));
    onSwitchMonth.Raise();
}

void CalendarController::MonthNext() {
    DeselectItem();
    CreateCalendar(Date.AddMonths(1));
    onSwitchMonth.Raise();
}

void CalendarController::YearPrev() {
    DeselectItem();
    CreateCalendar(Date.AddMonths(-12));
    onSwitchYear.Raise();
}

void CalendarController::YearNext() {
    DeselectItem();
    CreateCalendar(Date.AddMonths(12));
    onSwitchYear.Raise();
}

void CalendarController::OnDateItemClick(CalendarDateItem& item) {
    SelecItem(item);
    // Raised for a repeated or refused tap too, so a handler cannot take it as a change of
    // selection.
    onItemClick.Raise(item);
}

void CalendarController::SelecItem(CalendarDateItem& item) {
    if (&item == lastClickItem) return;
    if (item.Day <= 0 || !item.interact) return;
    SelectedItemIndex = item.Day;
    DeselectItem();
    item.Select();
    lastClickItem = &item;
}

void CalendarController::DeselectItem() {
    if (lastClickItem) lastClickItem->Deselect();
    lastClickItem = nullptr;
}

} // namespace korvel
