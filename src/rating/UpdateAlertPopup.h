#pragma once
// The update dialog: a newer version is out. Update closes it and then runs the update
// action (the store page); later only closes it. It takes no back key, and a tap beside the
// card does nothing: one of the two buttons answers it.

#include <functional>

#include "ui/BasePopup.h"

namespace korvel {

class Button;
class Text;

class UpdateAlertPopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "UpdateAlertPopup";

    UpdateAlertPopup() : BasePopup(TYPE_NAME) {}

    Text* titleText = nullptr;
    Text* bodyText = nullptr;
    Text* laterText = nullptr;
    Text* updateText = nullptr;
    Button* buttonUpdate = nullptr;
    Button* buttonLater = nullptr;
    std::function<void()> updateCallback;

    void Init(std::function<void()> callback) { updateCallback = std::move(callback); }
    void OnClickUpdate();
    void OnClickLater();

    // The back key closes nothing, and it stops here: the screen under the alert must not
    // open its own answer (home's quit question) over it.
    void OnEscape(bool& removeLast) override { removeLast = false; }

    static BasePopup* Build(Node& holder);
};

} // namespace korvel
