/*
 * Serves level texts and pooled board pieces from one object that callers reach through
 * Instance(). The constructor registers a pool for each entry, and pieces then go out and come
 * back by way of the pool. Texts are read from disk on first request and answered from memory
 * afterwards.
 */
#include "board/KorvelData.h"

#include <algorithm>

#include "board/BoardPieces.h"
#include "platform/FileSystem.h"
#include "platform/Node.h"
#include "log/GameLog.h"

namespace korvel {

namespace {
KorvelData* current = nullptr;
}

std::vector<PieceEntry> KorvelData::BoardPieces() {
    // Enough for a 4 x 4 board up front; the pools grow one piece at a time beyond it.
    return {
        {"OutlineCell", BuildOutlineCell, 16}, {"GridCell", BuildGridCell, 16},
        {"BaseTile", BuildBaseTile, 1},        {"BlockTile", BuildBlockTile, 1},
        {"NumberTile", BuildNumberTile, 16},
    };
}

KorvelData::KorvelData(std::vector<PieceEntry> pieces) {
    for (auto& entry : pieces)
        pool.Register(entry.assetId, std::move(entry.factory), std::max(1, entry.poolCount));
    // Building A and then B makes B answer Instance(); destroying B hands the role back to A.
    previous = current;
    current = this;
}

KorvelData::~KorvelData() {
    if (current == this) current = previous;
}

KorvelData* KorvelData::Instance() {
    return current;
}

std::optional<std::string> KorvelData::GetAsset(const std::string& fileName) {
    if (auto it = texts.find(fileName); it != texts.end()) return it->second;
    std::optional<std::string> text;
    if (fileName.find('/') == std::string::npos && fileName.find("..") == std::string::npos)
        text = FileSystem::ReadText(std::string(KORVEL_SOURCE_ASSETS) + "/levels/" + fileName + ".txt");
    if (!text) GameLog::Print(GameLog::GAME(), "Level text not found: " + fileName);
    // A miss is stored as well, so asking again for an absent name neither reads the disk nor logs
    // twice.
    texts[fileName] = text;
    return text;
}

Node* KorvelData::GetObjectFromPool(const std::string& poolName, Node& parent) {
    return pool.Get(poolName, parent);
}

bool KorvelData::ReturnToPool(Node& piece) {
    return pool.Release(piece);
}

} // namespace korvel
