#pragma once
// A piece of the board (tile, background cell, outline piece). Pieces live in pools between
// boards, so each one follows the colour theme from its creation to its destruction: it
// recolours itself on every change, and whenever it is initialised for a new board.

#include "platform/Component.h"
#include "platform/Event.h"

namespace korvel {

class BoardPiece : public Component {
public:
    void OnAttach() override;
    // Paints the piece in the current theme's colours.
    virtual void ApplyTheme() {}
};

} // namespace korvel
