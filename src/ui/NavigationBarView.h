#pragma once
// The bottom bar with four tabs (home, daily challenges, awards, statistics). A tab
// switches to its screen and is marked at once; the marked tab does nothing. The bar
// hides on the play screen and comes back on the next one. Its colours are the theme's,
// read again on every theme change.

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Node.h"

namespace korvel {

class Button;
class Group;
class Image;
class Text;

class NavigationBarView : public Component {
public:
    static constexpr float HEIGHT = 192;
    static constexpr float LABEL_MAX = 40;

    Node* holder = nullptr;
    Node* selectHome = nullptr;
    Node* selectDaily = nullptr;
    Node* selectAwards = nullptr;
    Node* selectStats = nullptr;
    Button* homeButton = nullptr;
    Button* dayChallengeButton = nullptr;
    Button* awardsButton = nullptr;
    Button* statsButton = nullptr;
    Image* homeGraphic = nullptr;
    Image* dailyChallengeGraphic = nullptr;
    Image* awardsGraphic = nullptr;
    Image* statsGraphic = nullptr;
    Text* homeText = nullptr;
    Text* dailyChallengeText = nullptr;
    Text* awardsText = nullptr;
    Text* statsText = nullptr;
    Image* lastGraphic = nullptr;
    Text* lastText = nullptr;
    Node* lastSelect = nullptr;
    Group* menuGroup = nullptr;

    // Builds the bar on its node (stretched along the bottom of its parent).
    void OnAttach() override;
    ~NavigationBarView() override;

    // The font size the four labels share: what fits the home label's box, at most 40.
    static float SharedFontSize(float labelHeight, float preferredHeightAt40);

    const std::string& MarkedScene() const { return markedScene; }

private:
    struct Tab {
        Button** button;
        Image** graphic;
        Text** text;
        Node** select;
        const char* scene;
    };
    void BuildTab(int index, const char* name, const char* sprite, const Tab& tab);
    void OnTab(const Tab& tab);
    void OnWillSceneEntered(const std::string& name);
    void OnSceneEntered(const std::string& name);
    void LoadLabels();
    void SetMarked(const std::string& sceneName);
    void Mark(Image* graphic, Text* text, Node* select);
    void ShowGroup(bool on);

    std::string markedScene;
    EventToken willToken = 0, enteredToken = 0, themeToken = 0;
};

} // namespace korvel
