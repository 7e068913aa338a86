#pragma once
// The builders of the board's pieces: each makes one piece's node subtree and binds the
// piece's fields to it. The pools of KorvelData make their pieces with these.

#include <memory>

namespace korvel {

class Node;

std::unique_ptr<Node> BuildNumberTile();
std::unique_ptr<Node> BuildBlockTile();
std::unique_ptr<Node> BuildBaseTile();
std::unique_ptr<Node> BuildGridCell();
std::unique_ptr<Node> BuildOutlineCell();

} // namespace korvel
