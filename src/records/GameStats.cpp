/*
 * Keeps the level in play and one unfinished game per game type, and reads new levels from text
 * with one level per line. A played level is in currentLevel; saving it stores a copy in the slot
 * of lastType, or updates the level itself for a daily challenge. GetData and LoadData carry the
 * three slots to and from the save document, skipping what cannot be read. Level texts pass
 * through textSource, GetAllLines and the Level constructor, and are read afresh on each request.
 */
#include "records/GameStats.h"

#include <algorithm>
#include <charconv>

#include "board/LevelFormatError.h"
#include "core/DataOwners.h"
#include "core/GameController.h"
#include "platform/FileSystem.h"
#include "telemetry/GameLog.h"

namespace korvel {

using Json = nlohmann::ordered_json;

namespace {
// GetData writes the slots in this order, and ParseGameType tries the names in it.
constexpr GameType TYPES[] = {GameType::Classic, GameType::Snake, GameType::Spiral};

// Accepts a type's name or its number as text, so "1" is read as the type with value 1, while
// "1x", "3" and an empty key give none.
std::optional<GameType> ParseGameType(const std::string& key) {
    for (GameType type : TYPES)
        if (GameTypeName(type) == key) return type;
    int value = 0;
    auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    // from_chars stops quietly at the first character that is no digit, so the end pointer has to
    // be compared to reject trailing text.
    if (key.empty() || ec != std::errc() || ptr != key.data() + key.size()) return std::nullopt;
    if (value < 0 || value > 2) return std::nullopt;
    return static_cast<GameType>(value);
}

// The enum value is the index into lastLevelsByType, so its values must stay 0 to 2 and match the
// array's size.
size_t Slot(GameType type) {
    return static_cast<size_t>(type);
}
} // namespace

GameStats::GameStats() : textSource(ReadLevelAsset) {}

GameStats* GameStats::Instance() {
    // Without a current DataOwners there is no instance, and callers get null.
    DataOwners* root = DataOwners::Current();
    return root ? root->gameStats.get() : nullptr;
}

std::optional<std::string> GameStats::ReadLevelAsset(const std::string& name) {
    return FileSystem::ReadText(std::string(KORVEL_SOURCE_ASSETS) + "/levels/" + name + ".txt");
}

std::shared_ptr<Level> GameStats::GetLastLevel(GameType type) const {
    size_t slot = Slot(type);
    return slot < lastLevelsByType.size() ? lastLevelsByType[slot] : nullptr;
}

void GameStats::DumpLastLevelByType(GameType type) {
    size_t slot = Slot(type);
    if (slot < lastLevelsByType.size()) lastLevelsByType[slot].reset();
}

void GameStats::SaveLevelData(const Level::Rows& board) {
    if (!currentLevel) return;
    if (currentLevel->mode != Mode::Daily) {
        // A separate Level keeps later changes to the time or moves of the game in play out of the
        // stored one.
        auto copy = std::make_shared<Level>();
        copy->puzzle = currentLevel->puzzle;
        copy->mode = currentLevel->mode;
        copy->difficulty = currentLevel->difficulty;
        copy->gameType = currentLevel->gameType;
        copy->time = currentLevel->time;
        copy->moves = currentLevel->moves;
        copy->fill = currentLevel->fill;
        copy->SetStartPuzzle(currentLevel->StartPuzzle());
        copy->SetCurrentPuzzle(board);
        size_t slot = Slot(lastType);
        // The slot's pointer is replaced, so a holder of the earlier copy still sees that copy
        // unchanged.
        if (slot < lastLevelsByType.size()) lastLevelsByType[slot] = copy;
    } else {
        // The day record holds this same level, so the board is saved with the day.
        currentLevel->SetCurrentPuzzle(board);
    }
}

// Splits at "\r\n", "\n" or a lone "\r" and stops at the first blank line: "a\r\nb\n\nc" gives a
// and b. A final line break adds no empty line.
std::vector<std::string> GameStats::GetAllLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find_first_of("\r\n", i);
        std::string line = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        if (line.empty()) break;
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        i = end + 1;
        // The two characters of "\r\n" are one break; without this step the "\n" would read as a
        // blank line and end the text.
        if (text[end] == '\r' && i < text.size() && text[i] == '\n') ++i;
    }
    return lines;
}

std::vector<std::string> GameStats::GetLevelData(const std::string& name) const {
    auto text = textSource ? textSource(name) : std::nullopt;
    if (!text) {
        GameLog::Error(GameLog::GAME(), "Level text not found:", name);
        return {};
    }
    return GetAllLines(*text);
}

int GameStats::GetTotalLevelCount(const std::string& name) const {
    return int(GetLevelData(name).size());
}

std::shared_ptr<Level> GameStats::GetLevelByIndex(int index, const std::string& name) const {
    auto lines = GetLevelData(name);
    if (lines.empty()) {
        GameLog::Error(GameLog::GAME(), "Level text is empty:", name);
        return nullptr;
    }
    index = std::clamp(index, 0, int(lines.size()) - 1);
    try {
        auto level = std::make_shared<Level>(lines[size_t(index)]);
        level->levelNumber = index;
        return level;
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::GAME(), "Level line cannot be read:", name, index, e.what());
        return nullptr;
    }
}

Json GameStats::GetData() const {
    Json game = Json::object();
    // An empty slot writes no key, so a type without an unfinished game is absent from the
    // section.
    for (GameType type : TYPES)
        if (const auto& level = lastLevelsByType[Slot(type)]) game[GameTypeName(type)] = level->GetData();
    return game;
}

void GameStats::LoadData(const Json& data) {
    if (!data.is_object()) return;
    auto it = data.find("game");
    if (it == data.end()) return;
    if (!it->is_object()) {
        GameLog::Error(GameLog::DATA(), "\"game\" is not an object; unfinished games not loaded");
        return;
    }
    // A bad entry is skipped and the others still load. Types without a readable entry keep what
    // their slot held, and if a name and a number mean the same type, the later one wins.
    for (const auto& [key, value] : it->items()) {
        auto type = ParseGameType(key);
        if (!type) continue;
        if (!value.is_object()) {
            GameLog::Error(GameLog::DATA(), "Unfinished game not loaded:", key, "is not an object");
            continue;
        }
        // The level is filled before it reaches the slot, so a throw halfway leaves the slot as it
        // was.
        auto level = std::make_shared<Level>();
        try {
            level->LoadData(value);
        } catch (const std::exception& e) {
            GameLog::Error(GameLog::DATA(), "Unfinished game not loaded:", key, e.what());
            continue;
        }
        lastLevelsByType[Slot(*type)] = level;
    }
}

} // namespace korvel
