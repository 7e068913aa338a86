/*
 * Holds the statistics records in one list, looked up by mode and difficulty together, and
 * converts that list to and from the saved "records" array. FindRecord may return null, while both
 * TryGetOrAddRecord forms create the record on first use. A successful load replaces the whole
 * list, so pointers and references taken before it must not be used afterwards.
 */
#include "records/RecordController.h"

#include "board/Level.h"
#include "core/DataOwners.h"
#include "core/GameController.h"
#include "core/SaveJson.h"
#include "telemetry/GameLog.h"

namespace korvel {

RecordController* RecordController::Instance() {
    DataOwners* root = DataOwners::Current();
    return root ? root->recordController.get() : nullptr;
}

Record* RecordController::FindRecord(Mode mode, Difficulty difficulty) {
    for (auto& record : stats)
        if (record->difficulty == difficulty && record->mode == mode) return record.get();
    return nullptr;
}

void RecordController::AddRecord(std::unique_ptr<Record> record) {
    // FindRecord stops at the first match, so a second record for the same pair could not be
    // reached; it is dropped here.
    if (!record || FindRecord(record->mode, record->difficulty)) return;
    stats.push_back(std::move(record));
}

Record& RecordController::TryGetOrAddRecord(Mode mode, Difficulty difficulty) {
    // One record covers all daily challenges: Daily with Hard and Daily with None must reach the
    // same entry.
    if (mode == Mode::Daily) difficulty = Difficulty::None;
    if (Record* found = FindRecord(mode, difficulty)) return *found;
    stats.push_back(std::make_unique<Record>(mode, difficulty));
    return *stats.back();
}

Record& RecordController::TryGetOrAddRecord(const Level& level) {
    return TryGetOrAddRecord(level.mode, level.difficulty);
}

nlohmann::ordered_json RecordController::GetData() const {
    auto list = nlohmann::ordered_json::array();
    for (const auto& record : stats)
        list.push_back(record->GetData());
    return list;
}

void RecordController::LoadData(const nlohmann::ordered_json& data) {
    const auto* list = SaveJson::GetArray(data, "records");
    if (!list) {
        if (data.is_object() && data.contains("records"))
            GameLog::Error(GameLog::DATA(), "\"records\" is not a list; records not loaded");
        return;
    }
    // Reached once an array is found; a missing or mistyped section leaves the current records in
    // place.
    stats.clear();
    for (const auto& element : *list) {
        if (!element.is_object()) continue;
        auto record = std::make_unique<Record>();
        record->Load(&element);
        stats.push_back(std::move(record));
    }
}

} // namespace korvel
