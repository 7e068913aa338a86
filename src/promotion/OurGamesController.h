#pragma once
// The home screen's entry to the maker's other games: a title with an attention badge
// just after it, and the buttons that open the other-games dialog. Opening it marks every
// badge id as raised, and at the first opening after Init with showBadges marks as new the
// games never shown so before (each game once in the life of the save: its "_show"
// counter). The entry works without a badge object: SetBadge then does nothing.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Scheduler.h"
#include "promotion/OurGameInfo.h"

namespace korvel {

class Button;
class InstalledApps;
class Node;
class Text;

class OurGamesController : public Component {
public:
    static constexpr float BADGE_PUNCH = 0.5f;
    static constexpr float BADGE_PUNCH_TIME = 0.5f;
    static constexpr float BADGE_PUNCH_DELAY = 0.33f;
    static constexpr const char* SHOW_SUFFIX = "_show";

    Text* titleText = nullptr;
    Node* badge = nullptr; // optional
    std::vector<std::string> badges;
    std::vector<Button*> buttonOurGames;
    std::vector<OurGameInfo> ourGames;
    std::optional<OurGameInfo> currentGame;
    bool showBadges = false;
    // The installed-apps query the dialog asks (none: it could not be made).
    std::function<const InstalledApps*()> appCheck;

    // The entry's nodes in `row` (its title, icon and badge, the row as its button), wired.
    static OurGamesController& Build(Node& row);

    // What an entry does once made: badge hidden, every button opens the dialog.
    void Created();
    void Init(std::optional<OurGameInfo> current, std::vector<OurGameInfo> games, bool badgesToShow);
    void SetBadge(bool value);
    void AddBadges();
    void SetOurGamesActive(bool value);
    const std::vector<std::string>& GetBages() const { return badges; }
    void OnClickOurGames();

private:
    // Puts the badge just after the title's words, once the title has its text for the frame.
    void PlaceBadge();
    ScopedTask placeTask, punchTask;
};

} // namespace korvel
