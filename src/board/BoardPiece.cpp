#include "board/BoardPiece.h"

#include "themes/ThemeController.h"

namespace korvel {

void BoardPiece::OnAttach() {
    themeToken = ThemeController::onThemeChanged.Subscribe([this](int) { ApplyTheme(); });
}

BoardPiece::~BoardPiece() {
    ThemeController::onThemeChanged.Unsubscribe(themeToken);
}

} // namespace korvel
