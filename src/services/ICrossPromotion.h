#pragma once
// The list of the maker's other games: its buttons and the badge that marks new ones.

namespace korvel {

class ICrossPromotion {
public:
    virtual ~ICrossPromotion() = default;

    // False: no screen shows the other games' buttons.
    virtual bool IsAvailable() const = 0;
    // Shows or hides the badge beside the other games' title.
    virtual void SetBadge(bool value) = 0;
    // The buttons' action: opens the list of the other games.
    virtual void OnClickOurGames() = 0;
};

} // namespace korvel
