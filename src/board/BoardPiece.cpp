/*
 * Connects theme changes to the piece's own ApplyTheme override as soon as it attaches.
 */
#include "board/BoardPiece.h"

#include "themes/ThemeController.h"

namespace korvel {

void BoardPiece::OnAttach() {
    ThemeController::onThemeChanged.Subscribe(Owner(*this), [this](int) { ApplyTheme(); });
}

} // namespace korvel
