#pragma once
// The theme chooser: one card per theme in chooser order, each with the theme's name and
// a swatch painted in that theme's own colours. A tap applies and stores the theme at
// once while the dialog stays open; the chosen card is marked.

#include <string>
#include <vector>

#include "platform/Node.h"
#include "ui/BasePopup.h"

namespace korvel {

class Button;
class Text;

class ChooseThemePopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "ChooseThemePopup";
    // The theme's name comes from this key followed by its lower-case themeName.
    static constexpr const char* NAME_KEY_PREFIX = "theme_name_";

    ChooseThemePopup() : BasePopup(TYPE_NAME) {}

    // One per theme, in theme order. A card's first child is its "selected" look, its
    // second its "default" look.
    std::vector<Button*> themeButtons;
    Button* lastButton = nullptr;
    Node* lastSelect = nullptr;
    Node* lastDefault = nullptr;
    Text* titleText = nullptr;
    Button* buttonOk = nullptr;

    // The index of the marked card, -1 before any.
    int Selected() const { return selected; }

    static std::string NameKey(const std::string& themeName);
    static BasePopup* Build(Node& holder);

private:
    // Binds the cards and marks the current theme's (the first when it has none).
    void Bind();
    // Marks card `index`; false when it was marked already.
    bool Select(int index);
    void OnClickTheme(int index);
    void OnClickOk();

    int selected = -1;
};

} // namespace korvel
