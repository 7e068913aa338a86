#pragma once
// The game's data object: the level texts ("default", "daily") and the pools of board
// pieces. One per app; the newest living one answers Instance().

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Pool.h"

namespace korvel {

class Node;

// One pool of pieces: its name, the builder of a piece and how many to make up front.
struct PieceEntry {
    std::string assetId;
    Pool::Factory factory;
    int poolCount = 1;
};

class KorvelData {
public:
    // The board pieces: "OutlineCell", "GridCell", "BaseTile", "BlockTile", "NumberTile".
    static std::vector<PieceEntry> BoardPieces();

    explicit KorvelData(std::vector<PieceEntry> pieces = BoardPieces());
    ~KorvelData();
    KorvelData(const KorvelData&) = delete;
    KorvelData& operator=(const KorvelData&) = delete;

    static KorvelData* Instance();

    // The level text of that name from assets/levels, or none (logged) when it is missing.
    std::optional<std::string> GetAsset(const std::string& fileName);
    // An active piece from the named pool under parent; null (logged) for an unknown pool.
    Node* GetObjectFromPool(const std::string& poolName, Node& parent);
    // Gives a piece back to its pool.
    bool ReturnToPool(Node& piece);
    const Pool& Pools() const { return pool; }

private:
    Pool pool;
    std::map<std::string, std::optional<std::string>> texts;
    KorvelData* previous = nullptr;
};

} // namespace korvel
