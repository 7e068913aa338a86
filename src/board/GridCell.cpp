/*
 * Shows or hides a cell's background together with its outline piece. Init has to come first,
 * since it binds the outline that Hide and CheckOutline pass their calls to.
 */
#include "board/GridCell.h"

#include "board/OutlineCell.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "themes/ThemeDataColors.h"

namespace korvel {

void GridCell::Init(OutlineCell& outlinePiece) {
    outline = &outlinePiece;
    // A reused pair may have been hidden as a hole on the last board, so outline and alpha are
    // both restored.
    outline->Show();
    if (gridGroup) gridGroup->alpha = 1;
    GetNode().SetActive(true);
    ApplyTheme();
}

void GridCell::Hide() {
    if (gridGroup) gridGroup->alpha = 0;
    if (outline) outline->Hide();
}

void GridCell::CheckOutline(Coords cell, const std::function<bool(int, int)>& isValidPoint,
                            const OutlineMetrics& metrics) {
    if (outline) outline->CheckOutline(cell, isValidPoint, metrics);
}

void GridCell::ApplyTheme() {
    if (gridImage) gridImage->color = ThemeDataColors::GridColor();
}

} // namespace korvel
