#pragma once
// The cup award: presents a month whose every day has its medal. The month's cup under
// slowly turning rays, "<month> <year>" in the message, and two ways on: continue (the
// opener flies the cup to its place) and home; the back key acts as the opener says.
//
//   AwardPopup::Show(month, year, onContinue, onHome, onBack);

#include <functional>
#include <string>

#include "platform/Node.h"
#include "platform/Scheduler.h"
#include "ui/BasePopup.h"

namespace korvel {

class Button;
class Image;
class Text;

class AwardPopup : public BasePopup {
public:
    static constexpr const char* TYPE_NAME = "AwardPopup";
    static constexpr float SHOW_DELAY = 0.33f;
    static constexpr float SHOW_FADE = 1;

    AwardPopup() : BasePopup(TYPE_NAME) {}

    Image* cup = nullptr;
    NodeRef rays;
    float speed = 12; // degrees per second
    Text *titleText = nullptr, *messageText = nullptr, *continueText = nullptr, *homeText = nullptr;
    Button *buttonNext = nullptr, *buttonMenu = nullptr;
    std::function<void()> hardwareCallback;
    NodeRef showGroup; // the message and buttons, faded in after the cup

    Node* Trophy() const;

    void Setup(int month, int year, std::function<void()> onContinue, std::function<void()> onHome,
               std::function<void()> onBack);
    // Opens the dialog for the month and sets it up; `opened` (optional) gets it once it stands.
    static void Show(int month, int year, std::function<void()> onContinue, std::function<void()> onHome,
                     std::function<void()> onBack, std::function<void(AwardPopup&)> opened = {});
    // "art/cup_01.svg" … "art/cup_12.svg"; empty outside 1 … 12.
    static std::string CupSprite(int month);

    void Update() override;
    void OnEscape(bool& removeLast) override;

    static BasePopup* Build(Node& holder);

private:
    std::function<void()> continueAction, menuAction;
    ScopedTask showTask;
    bool chosen = false;
};

} // namespace korvel
