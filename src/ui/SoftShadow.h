#pragma once
// The soft shadow under dialogs and cards (offset 0/8, blur 24, 20 % alpha): its colour
// is what the theme and the transitions set; a change marks it for rebuilding.

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace korvel {

class SoftShadow : public Component {
public:
    Color color = Color::Black().WithAlpha(0.2f);
    Vec2 offset{0, -8};
    float blur = 24;
    bool dirty = true;

    void SetColor(Color next) {
        if (next == color) return;
        color = next;
        dirty = true;
    }
};

} // namespace korvel
