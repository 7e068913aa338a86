#pragma once
// Asks what to do with a daily challenge whose board was left unfinished: continue it or
// start it again. Either button runs its action and closes; the back key (and the
// backdrop) close without starting anything, and the board stays as it was.

#include <functional>
#include <string>

#include "ui/BasePopup.h"

namespace korvel {

class Button;
class DailyDay;
class Text;

class RestoreDailyPopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "RestoreDailyPopup";

    RestoreDailyPopup() : BasePopup(TYPE_NAME) {}

    Text *titleText = nullptr, *continueText = nullptr, *restartText = nullptr;
    Button *continueButton = nullptr, *restartButton = nullptr;
    std::function<void()> continueCallback, restartCallback;

    // The title names the day: "Daily Challenge - March 5".
    void Setup(const DailyDay* day, std::function<void()> onContinue, std::function<void()> onRestart);

    static BasePopup* Build(Node& holder);

    void OnClickContinue();
    void OnClickRestart();

private:
    bool chosen = false; // one action per dialog, however fast the taps come
};

} // namespace korvel
