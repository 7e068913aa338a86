/*
 * Counts a month's medals, decides whether the month is complete, and saves its days. Days exist
 * here once opened, so the list may be shorter than the month.
 */
#include "daily/DailyMonth.h"

#include "core/SaveJson.h"
#include "platform/DateTime.h"

namespace korvel {

int DailyMonth::Medals() const {
    int medals = 0;
    for (const auto& day : days)
        if (day->Wins() > 0) ++medals;
    return medals;
}

// February 2024 needs 29 records, each with a win; 28 won days fail on the size alone.
bool DailyMonth::HasAllMedals() const {
    // A month built without a number is 0, which DaysInMonth must not be asked about.
    if (month < 1 || month > 12) return false;
    if (int(days.size()) != DateTime::DaysInMonth(year, month)) return false;
    for (const auto& day : days)
        if (day->Wins() < 1) return false;
    return true;
}

nlohmann::ordered_json DailyMonth::GetData() const {
    nlohmann::ordered_json m = nlohmann::ordered_json::object();
    m["m"] = month;
    m["ht"] = hasTrophy;
    auto list = nlohmann::ordered_json::array();
    for (const auto& day : days)
        list.push_back(day->GetData());
    m["dd"] = std::move(list);
    return m;
}

void DailyMonth::LoadData(const nlohmann::ordered_json* data) {
    days.clear();
    if (!data || !data->is_object()) return;
    // Must precede the days, since each is constructed with this month and does not store it.
    month = SaveJson::GetInt(*data, "m", 0);
    hasTrophy = SaveJson::GetBool(*data, "ht", false);
    if (const auto* list = SaveJson::GetArray(*data, "dd")) {
        for (const auto& element : *list) {
            auto day = std::make_unique<DailyDay>(year, month);
            day->LoadData(&element);
            days.push_back(std::move(day));
        }
    }
    days.shrink_to_fit();
}

} // namespace korvel
