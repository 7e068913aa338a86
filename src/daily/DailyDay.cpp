#include "daily/DailyDay.h"

#include "core/SaveJson.h"
#include "log/GameLog.h"

namespace korvel {

// Without a board the medal is full. A loaded board at 0 gives 0.01, and one at 0.4 gives 0.4.
float DailyDay::Fill() const {
    if (!level) return 1.0f;
    return level->fill == 0.0f ? 0.01f : level->fill;
}

nlohmann::ordered_json DailyDay::GetData() const {
    nlohmann::ordered_json d = nlohmann::ordered_json::object();
    d["d"] = day;
    d["l"] = levelId;
    d["w"] = wins;
    if (level) d["lev"] = level->GetData();
    return d;
}

void DailyDay::LoadData(const nlohmann::ordered_json* data) {
    if (!data || !data->is_object()) return;
    day = SaveJson::GetInt(*data, "d", 0);
    levelId = SaveJson::GetInt(*data, "l", 0);
    wins = SaveJson::GetInt(*data, "w", 0);
    level.reset();
    if (const auto* lev = SaveJson::GetObject(*data, "lev")) {
        // Read into a separate object, so an exception halfway leaves `level` null and not half
        // filled.
        auto loaded = std::make_shared<Level>();
        try {
            loaded->LoadData(*lev);
            level = loaded;
        } catch (const std::exception& e) {
            // The day keeps its medal and puzzle line; only the unfinished board is lost.
            GameLog::Error(GameLog::DATA(), "Daily board not loaded:", year, month, day, e.what());
        }
    }
}

} // namespace korvel
