#pragma once
// No list of other games: nothing shows, nothing opens.

#include "services/ICrossPromotion.h"

namespace korvel {

class NullCrossPromotion final : public ICrossPromotion {
public:
    bool IsAvailable() const override { return false; }
    void SetBadge(bool) override {}
    void OnClickOurGames() override {}
};

} // namespace korvel
