#pragma once
// The one-button message dialog: a localized text and OK. OK runs the opener's callback
// and closes; the back key and the backdrop close without it.

#include <functional>
#include <string>

#include "platform/Node.h"
#include "ui/BasePopup.h"

namespace korvel {

class Button;
class Text;

class AlertPopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "AlertPopup";
    // Where the app's resources hold its template.

    AlertPopup() : BasePopup(TYPE_NAME) {}

    Text* descriptionText = nullptr;
    Button* buttonClick = nullptr;
    Text* okText = nullptr;
    std::function<void()> onClick;

    void Setup(const std::string& descriptionKey, std::function<void()> clickCallback);

    // The template: builds the dialog under `holder`.
    static BasePopup* Build(Node& holder);

private:
    void OnClickOk();
};

} // namespace korvel
