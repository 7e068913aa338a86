#pragma once
// Asks the player to confirm leaving: an unfinished level (from the play screen) or the
// whole app (from the home screen's back key). The caller says what quitting and
// continuing do; the title tells the two uses apart. Quit leaves the dialog open (the
// caller closes it or leaves); continue runs its action and closes; the back key closes
// without running either.

#include <functional>

#include "ui/BasePopup.h"

namespace korvel {

class Button;
class Text;

class LeavePopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "LeavePopup";

    LeavePopup() : BasePopup(TYPE_NAME) {}

    Text* titleText = nullptr;
    Text* continueText = nullptr;
    Text* quitText = nullptr;
    Button* buttonContinue = nullptr;
    Button* buttonContinue1 = nullptr; // the alternative form; this layout has none
    Button* buttonQuit = nullptr;
    std::function<void()> onQuitCallback;
    std::function<void()> onContinueCallback;

    void SetupAsQuitLevel(std::function<void()> onQuit, std::function<void()> onContinue);
    void SetupAsQuitGame(std::function<void()> onQuit, std::function<void()> onContinue);
    // The app-quit dialog: saves once it has opened; quit ends the app.
    static void Show();

    void OnClickContinue();
    void OnClickQuit();

    void Start() override;

    static BasePopup* Build(Node& holder);

private:
    void SetTitle(const char* key);
};

} // namespace korvel
