#pragma once
// Asks for a rating after a won game, once its result has been revealed: whether a prompt
// is due (RateMeRule, over the counters store and the remote thresholds), then the store's
// own review flow where the device offers one, else the game's rating dialog, which is
// never shown again once the player has said yes or no. One instance for the app's life:
// it remembers whether this run has prompted.

#include <functional>
#include <string>

#include "platform/Lifetime.h"

namespace korvel {

class RateMe {
public:
    static constexpr const char* COUNTER = "game.try.inappreview";
    static constexpr const char* GAMES_STARTED = "stats.game.total";
    static constexpr int REVIEW_DELAY_MS = 1000;
    // Real seconds between the end of the reveal and the rating dialog.
    static constexpr double POPUP_DELAY = 1.0;

    // `storeUrl`: the game's page in the app store, opened by the dialog's yes (empty: none).
    explicit RateMe(std::string storeUrl) : storeUrl(std::move(storeUrl)) {}

    // Runs the rating flow if a prompt is due; `callback` runs once it is over (at once when
    // none is due).
    void TryShow(std::function<void()> callback);
    // The due test; it updates the counter.
    bool MayShow();
    // The game's own dialog, unless the player has already answered it.
    void DoRateMePopup(std::function<void()> callback);

    // A prompt has been allowed in this run.
    bool tryAppReviewInSession = false;
    const std::string& StoreUrl() const { return storeUrl; }

private:
    void OpenPopup(std::function<void()> callback);

    std::string storeUrl;
    Lifetime lifetime;
};

} // namespace korvel
