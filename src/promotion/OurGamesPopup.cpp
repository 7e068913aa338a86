/*
 * Fills the dialog with one cell per game and then sizes the card around them. Init makes the
 * cells through the template and keeps them in a list; Start schedules LayOut for the end of the
 * frame, where the length of that list gives the number of rows. Init therefore has to run before
 * that point for the card to fit its games.
 */
#include "promotion/OurGamesPopup.h"

#include <algorithm>

#include "localization/Loc.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Layout.h"
#include "platform/Text.h"
#include "promotion/InstalledApps.h"
#include "promotion/OurGameCell.h"
#include "save/PlatformUtils.h"
#include "sound/SoundPlayer.h"
#include "ui/WidthLimit.h"
#include "ui/UiStyle.h"

namespace korvel {

// For a width of 960 a phone gets (960 - 96) / 2 = 432; a tablet first goes down to 800 and gets
// 352.
float OurGamesPopup::CellWidth(float width, bool tablet) {
    float w = tablet ? width / TABLET_DIVISOR : width;
    return (w - 2 * SPACING - SPACING) * 0.5f;
}

void OurGamesPopup::Init(const std::optional<OurGameInfo>& currentGame, const std::vector<OurGameInfo>& ourGames,
                         const std::vector<std::string>& badges) {
    if (ourGamesText) Loc::GetLocStringAsync(ourGamesText, "label_our_games");
    Node* grid = holder.Get();
    if (!grid || !cellTemplate) return;
    for (const OurGameInfo& game : ourGames) {
        OurGameCell& cell = cellTemplate(*grid);
        cell.GetNode().name = "cell_" + game.package;
        // Without a query no game counts as installed.
        bool isInstall = appCheck && appCheck->IsInstalled(game.package);
        bool isCurrent = currentGame && currentGame->storeUrl == game.storeUrl;
        // The ids to mark as new are package names, so they are compared with the package.
        bool isNew = std::find(badges.begin(), badges.end(), game.package) != badges.end();
        cell.Setup(game, isInstall, isCurrent, isNew);
        cells.push_back(&cell);
    }
}

void OurGamesPopup::Start() {
    BasePopup::Start();
    // The cells are laid out once the dialog stands at its size (before the frame is drawn).
    if (Engine* engine = Engine::Current())
        layoutTask = engine->GetScheduler().EndOfFrame([this] { LayOut(); }, Owner(*this));
}

void OurGamesPopup::LayOut() {
    Node* grid = holder.Get();
    Node* card = panel.Get();
    if (!grid || !card) return;
    bool tablet = false;
    if (Engine* engine = Engine::Current())
        tablet = PlatformUtils::IsTabletSimple(engine->GetDevice().ScreenWidth(), engine->GetDevice().ScreenHeight());
    // The card's width as the dialog cards' rule gives it on this canvas.
    const float dialogWidth = WidthLimit::DialogCardWidth(GetNode().Size().x, UiStyle::DIALOG_WIDTH);
    const float cellWidth = CellWidth(dialogWidth, tablet);
    const float cellHeight = cellWidth * CELL_ASPECT;
    auto& layout = grid->GetOrAdd<GridLayout>();
    layout.columns = 2;
    layout.spacing = {SPACING, SPACING};
    layout.cellSize = {cellWidth, cellHeight};
    int rows = layout.RowsFor(int(cells.size()));
    // The spacing lies only between rows: three rows take three cell heights and two gaps, and no
    // rows take nothing.
    float gridHeight = rows > 0 ? float(rows) * cellHeight + float(rows - 1) * SPACING : 0;
    grid->sizeDelta.y = gridHeight;

    // The card fits the grid; past what the screen holds the grid scrolls in its viewport.
    float chrome = Chrome();
    float room = GetNode().Size().y - 2 * UiStyle::MARGIN - chrome;
    // At least one row is shown, even for an empty list or a very low screen. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp requires.
    float shown = std::clamp(gridHeight, cellHeight, std::max(cellHeight, room));
    // CellWidth turned around: two cells of 432 and three gaps of 32 give 960 again, and two of
    // 352 give the tablet's 800.
    const float cardWidth = 2 * cellWidth + 3 * SPACING;
    card->sizeDelta = {cardWidth, chrome + shown};
    if (auto* limit = card->Get<WidthLimit>()) limit->maxWidth = cardWidth;
    // The grid keeps its full height inside this viewport; the difference is what can be scrolled.
    if (Node* view = scroll.Get()) view->sizeDelta.y = shown;
}

} // namespace korvel
