#pragma once
// The game tutorial: shown the first time a game type (or a daily challenge) is played. The
// type's name and icon, two sentences on its target order and a small board pulsing in that
// order. Opening it marks that kind's tutorial as seen; OK and the back key close it.

#include <array>
#include <string>

#include "ui/BasePopup.h"

namespace korvel {

class Button;
class Image;
class Level;
class Text;
class TutorialGameBoard;

class TutorialGamePopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "TutorialGamePopup";

    // One kind of tutorial, chosen by the game type's localization key.
    struct Kind {
        const char* key;
        const char* seenFlag;
        const char* descriptionKey; // followed by "1" and by "2"
        int index;                  // the demonstration board and the icon
    };
    static const std::array<Kind, 4>& Kinds();
    // The kind of a "game_type_…" key, or null.
    static const Kind* FindKind(const std::string& key);

    TutorialGamePopup() : BasePopup(TYPE_NAME) {}

    Text* titleText = nullptr;
    Button* buttonOk = nullptr;
    Text* okText = nullptr;
    Text* infoText = nullptr;
    Node* boardHolder = nullptr;
    Image* typeIcon = nullptr;
    std::array<std::string, 4> typeSprites;
    TutorialGameBoard* board = nullptr;

    // True when the level's kind has no tutorial or its tutorial was seen.
    static bool IsTutorialComplete(const Level& level);
    // The two sentences of a description as one text: a space between them, or a new line
    // after a full-width stop (Japanese and Chinese set no space; their lines are broken at
    // phrases in the texts themselves, and the second sentence starts a line).
    static std::string JoinSentences(const std::string& first, const std::string& second);
    void Setup(const std::string& typeOfGame);
    // Opens the tutorial again (the settings dialog's row): the one of the game being
    // played, else of the type home shows.
    static void Replay();

    static BasePopup* Build(Node& holder);

private:
    void OnClickOk();
};

} // namespace korvel
