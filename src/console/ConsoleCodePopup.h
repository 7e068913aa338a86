#pragma once
// The access-code pad in front of the developer console: ten digit keys, delete and enter,
// the entered digits shown as dots. The right code closes the pad and opens the console; a
// wrong one is refused on the pad and logged (never the digits), and after MAX_ATTEMPTS
// wrong ones the pad closes. The back key and the close control close it.

#include <string>
#include <vector>

#include "platform/Node.h"
#include "ui/BasePopup.h"

namespace korvel {

class Button;
class Image;
class Text;

class ConsoleCodePopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "ConsoleCodePopup";
    static constexpr float DOT = 36, DOT_GAP = 20;

    ConsoleCodePopup() : BasePopup(TYPE_NAME) {}

    Text* titleText = nullptr;
    Text* messageText = nullptr; // the hint
    Text* refusedText = nullptr; // shown instead once a code was refused
    NodeRef placeholder;         // the line under the dots while none is entered
    std::vector<Image*> dots;
    std::vector<Button*> digits; // digits[d] enters d
    Button* buttonDelete = nullptr;
    Button* buttonEnter = nullptr;
    Button* buttonClose = nullptr;

    // The code the pad accepts (without one, every code is refused).
    void Setup(std::string accessCode) { code = std::move(accessCode); }

    void OnDigit(int digit);
    void OnDelete();
    void OnEnter();
    const std::string& Entered() const { return entered; }
    int Refusals() const { return refusals; }

    static BasePopup* Build(Node& holder);

private:
    void Bind();
    void ShowDots();
    void ShowRefusal();

    std::string code;
    std::string entered;
    int refusals = 0;
};

} // namespace korvel
