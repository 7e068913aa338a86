#pragma once
// The list of the maker's other games: its buttons and the badge that marks new ones.

#include <string>
#include <vector>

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
    // The badge ids: the packages of the games the badge draws attention to.
    virtual std::vector<std::string> GetBages() const { return {}; }
    // The home screen was entered; `showBadges`: it raised the badge, so the next opening
    // marks the games not shown before as new.
    virtual void Init(bool showBadges) { (void)showBadges; }
};

} // namespace korvel
