#pragma once
// A block: a tile without a number that slides like the others.

#include "board/FaceTile.h"

namespace korvel {

class BlockTile final : public FaceTile {
public:
    void Init(PuzzleController& owner, int id) override;
    void UpdateName() override;
};

} // namespace korvel
