#pragma once
// The other-games dialog: a grid of the maker's games, two to a row, each cell a game's
// icon and name with its installed and "new" marks; a close button and the back key close
// it. While it is up the page behind zooms in slightly. Opened by OurGamesController, which
// passes the list, this game's own entry, the games to mark as new and the installed-apps
// query (none: the query failed, so no installed marks).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Scheduler.h"
#include "promotion/OurGameInfo.h"
#include "ui/BasePopup.h"

namespace korvel {

class Button;
class InstalledApps;
class OurGameCell;
class Text;

class OurGamesPopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "OurGamesPopup";
    static constexpr float PAGE_ZOOM = 1.025f;
    static constexpr float SPACING = 32;
    static constexpr float CELL_ASPECT = 0.95238f; // height over width
    static constexpr float TABLET_DIVISOR = 1.2f;

    OurGamesPopup() : BasePopup(TYPE_NAME) {}

    Text* ourGamesText = nullptr;
    Button* buttonClose = nullptr;
    std::function<OurGameCell&(Node& holder)> cellTemplate;
    NodeRef holder;
    NodeRef panel;
    NodeRef scroll; // the grid's viewport, when the games are more than the screen holds
    const InstalledApps* appCheck = nullptr;
    std::vector<OurGameCell*> cells;

    // The cell width for a dialog `width` wide: two cells and the spacing inside 32 on
    // either side; a tablet-like screen divides the width by 1.2 first.
    static float CellWidth(float width, bool tablet);

    void Init(const std::optional<OurGameInfo>& currentGame, const std::vector<OurGameInfo>& ourGames,
              const std::vector<std::string>& badges);

    void Start() override;

    static BasePopup* Build(Node& holder);
    // The card's height without the grid: padding, title, gaps and the close button.
    static float Chrome();

private:
    void LayOut();
    ScopedTask layoutTask;
};

} // namespace korvel
