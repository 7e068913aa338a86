#pragma once
// The level history: the level being played, the last choices, the last unfinished ordinary
// game of each game type (saved as the "game" section), and access to the level texts.

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "board/Difficulty.h"
#include "board/GameSession.h"
#include "board/GameType.h"
#include "board/Level.h"
#include "board/Mode.h"
#include "platform/CurrentInstance.h"

namespace korvel {

class GameStats {
public:
    using TextSource = std::function<std::optional<std::string>(const std::string& name)>;

    GameStats();

    static GameStats* Instance();

    std::shared_ptr<Level> GetLastLevel(GameType type) const;
    std::shared_ptr<Level> GetLastLevel() const { return GetLastLevel(lastType); }
    void DumpLastLevelByType(GameType type);
    void DumpCurrentLevel() { currentLevel.reset(); }
    // Records the game in progress: an ordinary game as a copy under `lastType` (board,
    // time, moves, hint mark), a daily challenge in its own level, which its day holds.
    void SaveLevelData(const GameSession& game);
    // SaveLevelData of the live game, unless it is finished or no longer the current level.
    // Every save runs it first, so the document holds the board as it stands.
    void KeepLiveGame();

    // A new level from line `index` (clamped into the text) of the named level text; none
    // when the text is missing or empty or its line cannot be read.
    std::shared_ptr<Level> GetLevelByIndex(int index, const std::string& name) const;
    std::vector<std::string> GetLevelData(const std::string& name) const;
    static std::vector<std::string> GetAllLines(const std::string& text);
    int GetTotalLevelCount(const std::string& name) const;

    nlohmann::ordered_json GetData() const;
    void LoadData(const nlohmann::ordered_json& data);

    std::shared_ptr<Level> currentLevel;
    Mode lastMode = Mode::Game;
    GameType lastType = GameType::Classic;
    Difficulty lastDifficulty = Difficulty::Easy;
    std::array<std::shared_ptr<Level>, 3> lastLevelsByType;
    // The game on the play screen while its board is up (the play screen owns it), or null.
    const GameSession* liveGame = nullptr;

    // Where level texts come from: the app's "levels/<name>.txt" assets unless a test or a
    // tool sets another source.
    TextSource textSource;
    static std::optional<std::string> ReadLevelAsset(const std::string& name);

private:
    CurrentInstance<GameStats> registration{this};
};

} // namespace korvel
