#pragma once
// The way in to the completion of a game and the pieces of the app it reaches that live
// elsewhere. Each hook has a stand-in that keeps the flow going until it is wired.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace korvel {

class BasePopup;
class Level;
class ShowComplete;

class CompletionFlow {
public:
    // The play screen's call once the solved board's celebration has ended.
    // `completeCallback` is the play screen's own completion step, run once the result
    // dialog is set up.
    static std::shared_ptr<korvel::ShowComplete> ShowComplete(std::shared_ptr<Level> level,
                                                              std::function<void()> completeCallback = {});

    // The advertising driver's interstitial for this game count (none: no advert due).
    static std::function<std::optional<std::string>()> getInterstitialUnit;
    static std::function<void(const std::string& unit)> loadInterstitial;
    // Shows the interstitial and reports whether one was shown.
    static std::function<void(const std::string& unit, std::function<void(bool shown)> done)>
        showInterstitial;
    // The rating prompt: runs `done` when it is over (or at once when none is due).
    static std::function<void(std::function<void()> done)> tryShowRating;
    // Opens the new-game dialog with adverts on; `onStart` runs when it starts a game.
    static std::function<void(std::function<void()> onStart)> openNewGame;

    // Hands the daily award dialog to the daily screen once a daily win has led there
    // (the screen then ends it); unwired, the dialog is closed at once.
    static std::function<void(BasePopup& dialog, bool completed, int dayNumber)> handOverDailyDialog;

    // Puts every hook back to its stand-in.
    static void ResetHooks();
};

} // namespace korvel
