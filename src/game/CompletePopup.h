#pragma once
// The result of an ordinary game, revealed by a growing circle: difficulty and game type,
// time and best time, moves and fewest moves, flags falling in, confetti and turning rays,
// and three ways on: a new game, home, the statistics. The back key acts as the opener says.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/BaseWinPopup.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"

namespace korvel {

class Button;
class FlagsAnimate;
class Image;
class Text;
class Level;

class CompletePopup : public BaseWinPopup {
public:
    static constexpr const char* TYPE_NAME = "CompletePopup";
    // What plays the result in after the dialog is set up.
    static constexpr float SHOW_DELAY = 0.33f;
    static constexpr float SHOW_FADE = 1;

    CompletePopup() : BaseWinPopup(TYPE_NAME) {}

    NodeRef flagGroup;
    FlagsAnimate* phoneFlags = nullptr;
    FlagsAnimate* tabletFlags = nullptr;
    FlagsAnimate* targetFlags = nullptr;
    NodeRef rays;
    float speed = 12; // degrees per second
    Text *titleText = nullptr, *diffText = nullptr, *timeText = nullptr, *timerText = nullptr;
    Text *bestTimeText = nullptr, *bestTimerText = nullptr;
    Image* typeIcon = nullptr;
    Text* typeText = nullptr;
    Text* hintNoteText = nullptr; // shown for a game won with hints
    Text* undoNoteText = nullptr; // how many undos the game used, when it used any
    std::array<std::string, 3> typeSprites{"art/type_classic.svg", "art/type_snake.svg",
                                           "art/type_spiral.svg"};
    Text *moveText = nullptr, *moveCounterText = nullptr, *fewestMovesText = nullptr,
         *fewestMovesCounterText = nullptr;
    Text *allStatsText = nullptr, *newGameText = nullptr, *homeText = nullptr;
    Button *buttonNext = nullptr, *buttonMenu = nullptr, *buttonStats = nullptr;
    std::function<void()> hardwareCallback;

    void Setup(const std::shared_ptr<Level>& level, std::function<void()> onClickNewGame,
               std::function<void()> onClickMenu, std::function<void()> onClickStats,
               std::function<void()> onHardwareBack);

    void OnCreated() override;
    void Start() override;
    void Update() override;
    void OnEscape(bool& removeLast) override;

    // "{0:00}:{1:00}", or with hours "{0}:{1:00}:{2:00}" (also when `longForm`).
    static std::string FormatTime(double seconds, bool longForm = false);

    static BasePopup* Build(Node& holder);

private:
    void ShowResult();
    // A best figure's caption: "New best!" in the accent when this game set it.
    static void MarkBest(Text* caption, const char* plainKey, bool newBest);

    std::function<void()> newGameAction, menuAction, statsAction;
    ScopedTask showTask;
};

} // namespace korvel
