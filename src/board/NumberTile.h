#pragma once
// A numbered tile, or the blank (its number hidden).

#include "board/FaceTile.h"

namespace korvel {

class Group;
class Text;

class NumberTile final : public FaceTile {
public:
    Text* label = nullptr;
    Group* numberGroup = nullptr;
    Image* pict = nullptr; // optional extra picture; nothing sets one today

    int Index() const { return index; }
    // Shows a number (and keeps it as the tile's id for the board text).
    void SetIndex(int number);
    void SetBlank();

    void Init(PuzzleController& owner, int id) override;
    void OnPointerDown(const PointerEvent& e) override;
    void UpdateName() override;
    void ApplyTheme() override;

private:
    int index = -1;
};

} // namespace korvel
