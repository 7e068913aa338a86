#pragma once
// The outline piece of one position: up to 20 parts of the band around the board's shape,
// switched on and off by the outline rule from the position's neighbours. A part's shapes
// are made the first time it is switched on and kept with the piece in its pool.

#include <array>
#include <functional>
#include <vector>

#include "board/Array2D.h"
#include "board/BoardPiece.h"
#include "board/OutlineRule.h"

namespace korvel {

class Group;
class Image;
class Node;

class OutlineCell final : public BoardPiece {
public:
    Group* outlineGroup = nullptr;
    // The parts by number; null until first shown.
    std::array<Node*, OutlineRule::PIECES> outlines{};
    // Every shape made so far, painted in the outline colour.
    std::vector<Image*> lines;

    void Show();
    void Hide();
    void CheckOutline(Coords cell, const std::function<bool(int, int)>& isValidPoint,
                      const OutlineMetrics& metrics);
    void ApplyTheme() override;

    // The parts now on, by number (for tests and the tree dump).
    std::vector<int> ShownPieces() const;

private:
    Node& Part(int piece);
    void Shape(Node& part, size_t index, const OutlineShape& shape);
    Node& Picture(Node& n, const char* name);
};

} // namespace korvel
