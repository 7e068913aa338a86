#pragma once
// Owns every statistics record and stores them as the "records" section.

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/CurrentInstance.h"
#include "records/Record.h"

namespace korvel {

class RecordController {
public:
    static RecordController* Instance();

    // Records are held by pointer so a reference handed out stays valid as the list grows.
    std::vector<std::unique_ptr<Record>>& GetRecords() { return stats; }
    Record* FindRecord(Mode mode, Difficulty difficulty);
    void AddRecord(std::unique_ptr<Record> record);
    Record& TryGetOrAddRecord(Mode mode, Difficulty difficulty);
    Record& TryGetOrAddRecord(const Level& level);

    nlohmann::ordered_json GetData() const;
    void LoadData(const nlohmann::ordered_json& data);

private:
    std::vector<std::unique_ptr<Record>> stats;
    CurrentInstance<RecordController> registration{this};
};

} // namespace korvel
