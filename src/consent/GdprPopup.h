#pragma once
// The consent dialog of the first start: a welcome page with the terms and privacy links
// and a page of details, and Accept. It offers no decline and takes no back key (the key
// is kept from whatever lies under it); since nothing else may end it, any close of it,
// however it comes about, counts as acceptance and is stored as such.

#include <string>
#include <vector>

#include "ui/BasePopup.h"

namespace korvel {

class Button;
class Node;
class Text;

class GdprPopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "GdprPopup";
    // The version of the consent text; the flow does not read it.
    static constexpr const char* VERSION = "1";
    // The flag, in the settings store and in the counters store.
    static constexpr const char* ACCEPT_KEY = "gdpr.accept";

    GdprPopup() : BasePopup(TYPE_NAME) {}

    Text* welcomeText = nullptr;
    Text* acceptText = nullptr;
    Text* closeText = nullptr;
    Text* descriptionWelcomeText = nullptr;
    Text* descriptionOptionsText = nullptr;
    Node* welcome = nullptr;
    Node* options = nullptr;
    Button* buttonAccept = nullptr;
    Button* buttonClose = nullptr;
    // The content blocks under the title (messages, buttons): as wide as the card's content,
    // or on a tablet-like screen TABLET_SHARE of the card, centred.
    std::vector<Node*> elements;
    static constexpr float TABLET_SHARE = 4.0f / 6.0f;

    // The site the terms ("/terms") and the privacy policy ("/privacy") live under.
    std::string urlSite;

    // Acceptance as stored: the settings store's flag, else the counters store's (a cloud
    // save restored on a new device brings the latter).
    static bool IsAccept();
    // Both stores take the flag.
    static void StoreAccept();

    void Start() override;
    void OnEscape(bool& removeLast) override { removeLast = false; }

    // A link of either message: "terms", "privacy" or "options"; others do nothing.
    void OnClickLink(const std::string& id, const char* page);
    void OnClickAccept();
    void OnClickClose();
    void ShowPage(bool showWelcome);
    bool Accepted() const { return accepted; }

    static BasePopup* Build(Node& holder);
    static float BlockWidth(float cardWidth, float contentWidth, bool tablet);
    // Places the title and both pages in the card's content (`width` wide, at most `room`
    // tall) and answers the height they take.
    float Arrange(float width, float room, bool tablet);

private:
    void FillTexts();
    void FillMessage(Text* label, const std::string& key);
    bool accepted = false;
};

} // namespace korvel
