#include "board/Level.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include "board/BoardText.h"
#include "board/LevelFormatError.h"
#include "board/UndoRule.h"
#include "platform/FloatText.h"
#include "platform/JsonInteger.h"

namespace korvel {

std::function<void(Level&)> Level::onPrepareForRestart;

namespace {

using Json = nlohmann::ordered_json;

// A float written through double would read "0.10000000149011612"; writing the shortest
// decimal that reads back as the same float keeps the save text clean and the value exact.
// JSON has no NaN or infinity (they would be written as null and break the read-back), so a
// broken play time is written as 0 rather than losing the whole game.
double FloatForJson(float value) {
    if (!std::isfinite(value)) return 0.0;
    return FloatText::ShortestAsDouble(value);
}

Json RowsToJson(const std::optional<Level::Rows>& rows) {
    if (!rows) return nullptr;
    return Json(*rows);
}

Level::Rows ReadRows(const Json& value, const char* key) {
    if (!value.is_array()) throw LevelFormatError(std::string("level data: \"") + key + "\" is not a list");
    Level::Rows rows;
    for (const auto& row : value) {
        if (!row.is_string())
            throw LevelFormatError(std::string("level data: \"") + key + "\" holds a non-text row");
        rows.push_back(row.get<std::string>());
    }
    return rows;
}

// A position is taken only when present and holding at least one row.
std::optional<Level::Rows> ReadPosition(const Json& data, const char* key) {
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return std::nullopt;
    auto rows = ReadRows(*it, key);
    if (rows.empty()) return std::nullopt;
    return rows;
}

template <class T> T ReadNumber(const Json& data, const char* key, T fallback) {
    auto it = data.find(key);
    if (it == data.end()) return fallback;
    // A number the field cannot hold, or a fraction where a whole number belongs, would be read
    // as some other value, so a broken save is refused rather than read wrong.
    if constexpr (std::is_integral_v<T>) {
        if (std::optional<T> read = JsonInteger::Read<T>(*it)) return *read;
        throw LevelFormatError(std::string("level data: \"") + key + "\" is not a whole number in range");
    } else {
        if (!it->is_number())
            throw LevelFormatError(std::string("level data: \"") + key + "\" is not a number");
        if (!std::isfinite(static_cast<T>(it->get<double>())))
            throw LevelFormatError(std::string("level data: \"") + key + "\" is out of range");
        return it->get<T>();
    }
}

} // namespace

Level::Level(std::string_view puzzleData) : puzzle(BoardText::SplitLevelLine(puzzleData)) {}

std::string Level::GetGameTypeLoc() const {
    if (IsDaily()) return "game_type_daily";
    return "game_type_" + GameTypeLowerName(gameType);
}

void Level::PrepareForRestart() {
    if (onPrepareForRestart) onPrepareForRestart(*this);
    currentPuzzle.reset();
    restarted = true;
    restored = false;
    time = 0.0f;
    moves = 0;
    fill = 0.0f;
    undo = {};
}

const Level::Rows& Level::GetPuzzle() const {
    if (restored && currentPuzzle) return *currentPuzzle;
    if (restarted && startPuzzle) return *startPuzzle;
    return puzzle;
}

nlohmann::ordered_json Level::GetData() const {
    Json data = Json::object();
    data["difficulty"] = static_cast<int32_t>(difficulty);
    data["mode"] = static_cast<int32_t>(mode);
    data["gameType"] = static_cast<int32_t>(gameType);
    data["levelNumber"] = levelNumber;
    data["startPuzzle"] = RowsToJson(startPuzzle);
    data["currentPuzzle"] = RowsToJson(currentPuzzle);
    data["time"] = FloatForJson(time);
    data["moves"] = moves;
    data["fill"] = FloatForJson(fill);
    data["puzzle"] = puzzle;
    // Written only once it is true, so saves of games without hints stay as they were.
    if (usedHint) data["usedHint"] = true;
    UndoRule::Write(undo, data);
    return data;
}

void Level::LoadData(const nlohmann::ordered_json& data) {
    if (data.is_null()) return;
    if (!data.is_object()) throw LevelFormatError("level data is not an object");
    auto puzzleIt = data.find("puzzle");
    if (puzzleIt == data.end() || puzzleIt->is_null()) throw LevelFormatError("level data has no \"puzzle\"");

    // Everything is read into a copy first, so a broken field leaves this level as it was.
    Level read = *this;
    read.puzzle = ReadRows(*puzzleIt, "puzzle");
    // A missing or empty position leaves the one the level already had (none on a new level).
    if (auto start = ReadPosition(data, "startPuzzle")) read.startPuzzle = std::move(start);
    if (auto current = ReadPosition(data, "currentPuzzle")) read.currentPuzzle = std::move(current);
    // Only a game played and saved at least once brings back its scalars.
    if (read.startPuzzle && read.currentPuzzle) {
        read.mode = static_cast<Mode>(ReadNumber<int32_t>(data, "mode", 0));
        read.gameType = static_cast<GameType>(ReadNumber<int32_t>(data, "gameType", 0));
        read.difficulty = static_cast<Difficulty>(ReadNumber<int32_t>(data, "difficulty", 0));
        read.levelNumber = ReadNumber<int32_t>(data, "levelNumber", -1);
        read.time = ReadNumber<float>(data, "time", 0.0f);
        read.moves = ReadNumber<int32_t>(data, "moves", 0);
        // A share of the board: a stored value outside 0…1 would draw past the progress ring.
        read.fill = std::clamp(ReadNumber<float>(data, "fill", 0.0f), 0.0f, 1.0f);
        auto hint = data.find("usedHint");
        read.usedHint = hint != data.end() && hint->is_boolean() && hint->get<bool>();
        read.undo = UndoRule::Read(data);
    }
    *this = std::move(read);
}

} // namespace korvel
