#pragma once
// One game in the other-games dialog: its icon, its localized name (the string table's
// two-character "\n" breaks the line), a mark when the game is installed on the device, a
// "new" mark when the game is highlighted for the first time, and the tap. This game's own
// cell closes the dialog; any other opens the game's store page, when it has one, and
// raises onClickCell with the game's title whether or not an address was opened.

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "promotion/OurGameInfo.h"

namespace korvel {

class Button;
class Image;
class Node;
class Text;

class OurGameCell : public Component {
public:
    Node* badge = nullptr;    // installed
    Node* badgeNew = nullptr; // new
    Image* icon = nullptr;
    Text* title = nullptr;
    Button* button = nullptr;

    // Raised with the tapped game's title (the root passes it on to the event hub).
    static Event<const std::string&> onClickCell;

    // The cell's node under `parent` (the dialog's grid).
    static OurGameCell& Build(Node& parent);
    // "Glimmer\nLight Paths" with a real line break for the two characters.
    static std::string BreakLines(std::string text);

    void Setup(const OurGameInfo& info, bool isInstall, bool isCurrent, bool isNew);

private:
    void OnClick();
    OurGameInfo game;
    bool current = false;
};

} // namespace korvel
