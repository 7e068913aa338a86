/*
 * Turns one year and its months into JSON and back, leaving the months' own fields to DailyMonth.
 */
#include "daily/DailyData.h"

#include "core/SaveJson.h"

namespace korvel {

nlohmann::ordered_json DailyData::GetData() const {
    nlohmann::ordered_json y = nlohmann::ordered_json::object();
    y["y"] = year;
    auto list = nlohmann::ordered_json::array();
    for (const auto& month : months)
        list.push_back(month->GetData());
    y["md"] = std::move(list);
    return y;
}

// The months are dropped first, so input that is no object leaves an empty year that keeps its
// number.
void DailyData::LoadData(const nlohmann::ordered_json* data) {
    months.clear();
    if (!data || !data->is_object()) return;
    // Read before the months, which take the year from here because their own entries do not store
    // it.
    year = SaveJson::GetInt(*data, "y", 0);
    if (const auto* list = SaveJson::GetArray(*data, "md")) {
        for (const auto& element : *list) {
            auto month = std::make_unique<DailyMonth>(year);
            month->LoadData(&element);
            months.push_back(std::move(month));
        }
    }
    months.shrink_to_fit();
}

} // namespace korvel
