#pragma once
// One game of the puzzle: the template it was made from, its start and last saved positions,
// how it is played, and how far it has got. Its JSON object is embedded in the save document
// (unfinished games, calendar days).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Difficulty.h"
#include "board/GameType.h"
#include "board/Mode.h"
#include "board/UndoLists.h"

namespace korvel {

class Level {
public:
    using Rows = std::vector<std::string>;

    // Called by PrepareForRestart before the reset, so the level history can make this level
    // its current one without the board layer knowing the history.
    static std::function<void(Level&)> onPrepareForRestart;

    Rows puzzle;
    Mode mode = Mode::Game;
    GameType gameType = GameType::Classic;
    Difficulty difficulty = Difficulty::Easy;
    int32_t levelNumber = 0;
    float time = 0.0f;
    int32_t moves = 0;
    float fill = 0.0f;
    // A hint was shown during this game: its win counts, but not for best time or moves.
    bool usedHint = false;
    // The moves the game can take back and play again, and the undos it used.
    UndoLists undo;

    // The empty record, filled by LoadData.
    Level() = default;
    // A fresh level from a level line: its rows become the template, nothing else is set.
    explicit Level(std::string_view puzzleData);

    bool IsDaily() const { return mode == Mode::Daily; }
    std::string gridSizeString() const { return GridSizeString(static_cast<int32_t>(difficulty)); }
    // "game_type_daily" for a daily challenge, "game_type_<classic|snake|spiral>" otherwise.
    std::string GetGameTypeLoc() const;

    // Sets the game up to be played again from its start position.
    void PrepareForRestart();
    // Marks the game as continuing from its stored position (the name is the system's own).
    void ActivateRestorted() { restored = true; }

    bool Restarted() const { return restarted; }
    void SetRestarted(bool value) { restarted = value; }
    bool Restored() const { return restored; }
    void SetRestored(bool value) { restored = value; }
    const std::optional<Rows>& StartPuzzle() const { return startPuzzle; }
    void SetStartPuzzle(std::optional<Rows> rows) { startPuzzle = std::move(rows); }
    const std::optional<Rows>& CurrentPuzzle() const { return currentPuzzle; }
    void SetCurrentPuzzle(std::optional<Rows> rows) { currentPuzzle = std::move(rows); }

    // The board to build: CurrentPuzzle when restored, else StartPuzzle when restarted, else the
    // template. A flag whose position is missing falls through to the next choice.
    const Rows& GetPuzzle() const;
    // GetPuzzle picks the template: the board is numbered in its target order and scrambled.
    bool StartsFresh() const { return &GetPuzzle() == &puzzle; }

    nlohmann::ordered_json GetData() const;
    // Reads a level's JSON object; null leaves the level unchanged. Throws LevelFormatError (and
    // changes nothing) when "puzzle" is missing or null or a field has the wrong type.
    void LoadData(const nlohmann::ordered_json& data);

private:
    bool restarted = false;
    bool restored = false;
    std::optional<Rows> startPuzzle;
    std::optional<Rows> currentPuzzle;
};

} // namespace korvel
