#pragma once
// One month on the awards screen: its cup, in its colours once every day of the month has
// a medal, drawn grey until then, and the month's name under it. A tap on an unlocked cup
// presents it again (the opener says how); a locked cup takes no tap.

#include <functional>
#include <string>

#include "platform/Component.h"

namespace korvel {

class Button;
class GreyOut;
class Image;
class Text;

class AwardCupCell : public Component {
public:
    Image* cupRend = nullptr;
    Text* monthText = nullptr;
    GreyOut* effect = nullptr;
    Button* button = nullptr;
    std::string cup;
    bool active = false;
    int month = 0;
    // What a tap on the unlocked cup does (set by the year block).
    std::function<void()> onOpen;

    // The cell's node under `parent` (a grid cell).
    static AwardCupCell& Build(Node& parent);

    void Setup(const std::string& sprite) { cup = sprite; }
    void Show(int month) { ToggleVisual(month, true); }
    void SetFade(int month) { ToggleVisual(month, false); }
    void ToggleVisual(int month, bool on);
    void OnClick();
};

} // namespace korvel
