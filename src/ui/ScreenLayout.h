#pragma once
// The frame of every screen: the page background, a header with the screen's title (and,
// on screens below home, a back button), and a body between the header and the
// navigation bar. Later screens fill the body; the frame stays.

#include <string>

#include "platform/Node.h"

namespace korvel {

class Button;

struct ScreenFrame {
    Node* content = nullptr; // the screen's root node, named after the screen
    Node* header = nullptr;
    Node* body = nullptr;
    Node* titleText = nullptr;
    Button* buttonBack = nullptr; // null on home
};

class ScreenLayout {
public:
    // `hasBar`: leaves room for the navigation bar at the bottom.
    static ScreenFrame Build(Node& content, const std::string& titleKey, bool hasBack, bool hasBar);
    // An honest empty state in the middle of the body: an icon, a headline and a line.
    static Node& EmptyState(Node& body, const std::string& sprite, const std::string& headlineKey,
                            const std::string& descriptionKey);
    // A page below home that has nothing to show yet: the frame (its back button leading
    // home, room for the bar) and its empty state.
    static ScreenFrame EmptyPage(Node& content, const std::string& titleKey, const std::string& sprite,
                                 const std::string& headlineKey, const std::string& descriptionKey);
};

} // namespace korvel
