#pragma once
// The way in to the completion of a game, and the pieces of the app it reaches: the
// advertising driver and the rating prompt (whatever the root installed, null objects
// included), the new-game dialog and the daily screen (wired by the root).

#include <functional>
#include <memory>

namespace korvel {

class BasePopup;
class IAdvertising;
class IRatingPrompt;
class Level;
class ShowComplete;

class CompletionFlow {
public:
    CompletionFlow(IAdvertising& advertising, IRatingPrompt& rating) : advertising(advertising), rating(rating) {}

    // The play screen's call once the solved board's celebration has ended.
    // `completeCallback` is the play screen's own completion step, run once the result
    // dialog is set up.
    std::shared_ptr<korvel::ShowComplete> ShowComplete(std::shared_ptr<Level> level,
                                                       std::function<void()> completeCallback = {}) const;

    IAdvertising& advertising;
    IRatingPrompt& rating;
    // Opens the new-game dialog with adverts on; `onStart` runs when it starts a game.
    // Unset, the result dialog's "new game" is logged and does nothing.
    std::function<void(std::function<void()> onStart)> openNewGame;
    // Hands the daily award dialog to the daily screen once a daily win has led there
    // (the screen then ends it); unset, the dialog is closed at once.
    std::function<void(BasePopup& dialog, bool completed, int dayNumber)> handOverDailyDialog;
};

} // namespace korvel
