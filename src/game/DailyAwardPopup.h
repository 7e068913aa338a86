#pragma once
// The award of a solved daily challenge, revealed by the result dialogs' growing circle:
// the day's medal filling up under turning rays, a message with the day's date (and the
// undos used, when the game used any), confetti, and two ways on: the daily screen (continue) or home. The
// back key acts as the opener says. Its medal is what the daily screen later copies into the calendar.

#include <functional>
#include <string>

#include "game/BaseWinPopup.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"

namespace korvel {

class Button;
class DailyDay;
class Image;
class Text;

class DailyAwardPopup : public BaseWinPopup {
public:
    static constexpr const char* TYPE_NAME = "DailyAwardPopup";
    // What plays the award in after the dialog is set up.
    static constexpr float SHOW_DELAY = 0.33f;
    static constexpr float SHOW_FADE = 1;

    DailyAwardPopup() : BaseWinPopup(TYPE_NAME) {}

    NodeRef rays;
    float speed = 12; // degrees per second
    Text *titleText = nullptr, *messageText = nullptr, *continueText = nullptr, *homeText = nullptr;
    Text* undoNoteText = nullptr; // "Undos used: 2", shown only for a game that used undos
    Button *buttonContinueDaily = nullptr, *buttonMenuDaily = nullptr;
    NodeRef medal;     // its Image's fill amount shows the day's progress
    NodeRef medalFade; // the medal's group, faded out before the daily screen's progress
    std::function<void()> hardwareCallback;

    Node* Medal() const { return medal.Get(); }
    Image* MedalImage() const;

    // `day` may be null (no day record): the medal stands full and the message names today.
    void Setup(const DailyDay* day, std::function<void()> onClickContinue, std::function<void()> onClickMenu,
               std::function<void()> onHardwareBack);
    void OnMedalFade();
    // Shows how many undos the won game used under the message (the card grows by the
    // note's line); none hides the note.
    void ShowUndosUsed(int undos);

    void OnCreated() override;
    void Start() override;
    void Update() override;
    void OnEscape(bool& removeLast) override;

    static BasePopup* Build(Node& holder);

private:
    void SetMessage(const std::string& messageKey, int month, int dayNumber);
    void ShowAward(float from, float to);

    std::function<void()> continueAction, menuAction;
    NodeRef buttonsRow; // moves down under a shown note
    ScopedTask showTask;
};

} // namespace korvel
