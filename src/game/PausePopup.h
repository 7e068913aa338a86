#pragma once
// The pause dialog of the play screen: the game's time and moves so far, resume and
// restart. Resume (the button or the back key) runs the opener's continue action and
// closes; restart asks once, then runs its restart action and closes.

#include <functional>
#include <string>

#include "ui/BasePopup.h"

namespace korvel {

class Button;
class Text;

class PausePopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "PausePopup";

    PausePopup() : BasePopup(TYPE_NAME) {}

    Text* titleText = nullptr;
    Text* gameText = nullptr;  // the game type's name
    Text* timerText = nullptr; // the time as the play screen shows it
    Text* movesText = nullptr;
    Button* buttonResume = nullptr;
    Button* buttonResume1 = nullptr; // the alternative form; this layout has none
    Button* buttonRestart = nullptr;
    std::function<void()> onContinue;
    std::function<void()> onRestart;

    void Setup(const std::string& timer, const std::string& moves, std::function<void()> continueAction,
               std::function<void()> restartAction);
    // The same for a daily challenge, whose name the dialog shows instead of a game type.
    void SetupAsDaily(const std::string& timer, const std::string& moves,
                      std::function<void()> continueAction, std::function<void()> restartAction);
    // The name shown under the title (a "game_type_…" key).
    void SetGameType(const std::string& gameTypeKey);

    void OnClickResume();
    // The first press asks whether to throw the game away; the second restarts.
    void OnClickRestart();
    bool AskingRestart() const { return askingRestart; }
    void OnEscape(bool& removeLast) override;

    static BasePopup* Build(Node& holder);
private:
    bool askingRestart = false;
};

} // namespace korvel
