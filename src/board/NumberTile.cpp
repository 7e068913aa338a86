/*
 * Sets up, labels and names a numbered tile on top of what FaceTile does. Init must come before
 * SetIndex or SetBlank, because it resets the number to -1 and shows the number group again.
 * Label, group and background may be null and are then skipped.
 */
#include "board/NumberTile.h"

#include <string>

#include "board/GameValues.h"
#include "board/PuzzleController.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "themes/ThemeDataColors.h"

namespace korvel {

void NumberTile::Init(PuzzleController& owner, int id) {
    FaceTile::Init(owner, id);
    if (background) background->sprite = GameValues::Current().GetNumberBG();
    SetIndex(-1);
    if (numberGroup) numberGroup->GetNode().SetActive(true);
}

void NumberTile::SetIndex(int number) {
    index = number;
    // Both 0, the blank, and -1, not yet numbered, show no text.
    if (label) label->text = number > 0 ? std::to_string(number) : "";
}

void NumberTile::SetBlank() {
    isBlank = true;
    SetIndex(0);
    // The blank shows nothing: it is the gap the others slide into.
    if (numberGroup) numberGroup->GetNode().SetActive(false);
}

void NumberTile::OnPointerDown(const PointerEvent& e) {
    if (controller && controller->Solved()) {
        // On a solved board the press goes no further than clearing this flag.
        pressMoved = false;
        return;
    }
    FaceTile::OnPointerDown(e);
}

void NumberTile::UpdateName() {
    GetNode().name = std::string(isBlank ? "Blank" : "NumberTile " + std::to_string(index)) + " [" +
                     std::to_string(coords.row) + "," + std::to_string(coords.col) + "]";
}

void NumberTile::ApplyTheme() {
    FaceTile::ApplyTheme();
    if (label) label->color = ThemeDataColors::NumberColor();
}

} // namespace korvel
