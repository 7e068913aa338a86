#pragma once
// One month on the awards screen: its cup, white once every day of the month has a medal,
// greyed in the theme's "cupLocked" colour until then, and the month's name under it.

#include <string>

#include "platform/Component.h"

namespace korvel {

class GreyOut;
class Image;
class Text;

class AwardCupCell : public Component {
public:
    Image* cupRend = nullptr;
    Text* monthText = nullptr;
    GreyOut* effect = nullptr;
    std::string cup;
    bool active = false;

    // The cell's node under `parent` (a grid cell).
    static AwardCupCell& Build(Node& parent);

    void Setup(const std::string& sprite) { cup = sprite; }
    void Show(int month) { ToggleVisual(month, true); }
    void SetFade(int month) { ToggleVisual(month, false); }
    void ToggleVisual(int month, bool on);
};

} // namespace korvel
