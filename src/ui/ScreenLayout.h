#pragma once
// The frame every screen is laid out in: the page background, a header with the screen's
// title (and, on screens below home, a back button; icon buttons at its right end), and a
// body between the header and the navigation bar. Everything is sized from the screen it
// fills: the title takes what the buttons beside it leave, whatever the canvas width.
// A screen's handler builds its page with it and wires the buttons itself.

#include <string>

#include "platform/Node.h"

namespace korvel {

class Button;
class Text;

struct ScreenFrame {
    Node* content = nullptr; // the screen's root node, named after the screen
    Node* header = nullptr;
    Node* body = nullptr;
    Node* titleText = nullptr;
    Text* title = nullptr;
    Button* buttonBack = nullptr; // null on home
};

class ScreenLayout {
public:
    // `hasBar`: leaves room for the navigation bar at the bottom.
    static ScreenFrame Build(Node& content, const std::string& titleKey, bool hasBack, bool hasBar);
    // An icon button at the header's right end, after those added before it; the title
    // gives it room.
    static Button& AddHeaderButton(ScreenFrame& frame, const std::string& name, const std::string& sprite);
    // An honest empty state in the middle of the body: an icon, a headline and a line.
    static Node& EmptyState(Node& body, const std::string& sprite, const std::string& headlineKey,
                            const std::string& descriptionKey);
    // A page below home that has nothing to show yet: the frame (a back button, room for
    // the bar) and its empty state.
    static ScreenFrame EmptyPage(Node& content, const std::string& titleKey, const std::string& sprite,
                                 const std::string& headlineKey, const std::string& descriptionKey);
};

} // namespace korvel
