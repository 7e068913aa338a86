#pragma once
// The daily card on the home screen: "Daily Challenge" over today's date, this month's cup,
// and a play button, or a "completed" mark once today's challenge is solved. Before the
// first offered year (a clock set back) it shows "-" and neither. The first play opens the
// daily tutorial and starts today's challenge when it closes, whichever way.

#include <string>

#include "platform/Component.h"
#include "platform/Node.h"

namespace korvel {

class Button;
class GreyOut;
class Image;
class Text;

class DailyView : public Component {
public:
    Text *titleText = nullptr, *dateText = nullptr, *playText = nullptr;
    Node* playHolder = nullptr;
    Button* buttonPlayDaily = nullptr;
    Image* trophy = nullptr;
    GreyOut* grayEffect = nullptr;
    Node* completedHolder = nullptr;
    Text* completedText = nullptr;

    // Called whenever the home screen is entered.
    void Init();
    void OnClickPlay();
    // The card's two-character "\n" sequences of a title become line breaks.
    static std::string BreakLines(std::string text);

    void OnAttach() override;

    // The card's nodes under `node`, bound to a new card on it.
    static DailyView& Build(Node& node);

private:
    void CheckTrophy();
};

} // namespace korvel
