/*
 * Decides whether to ask for a rating and by which route. TryShow asks MayShow first, then prefers
 * the store's own review flow and falls back to the game's dialog, which opens after a delay
 * unless the player has already answered. The callback is handed down whichever path is taken,
 * because the caller continues from it.
 */
#include "rating/RateMe.h"

#include "core/Wallet.h"
#include "log/GameLog.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "rating/InAppReview.h"
#include "rating/RateMePopup.h"
#include "rating/RateMeRule.h"
#include "telemetry/RemoteConfig.h"
#include "telemetry/RemoteConfigKeys.h"
#include "ui/Popup.h"

namespace korvel {

namespace {
constexpr const char* RATE_ME = "[RateMe]";
constexpr const char* IAR = "[IAR]";
} // namespace

void RateMe::TryShow(std::function<void()> callback) {
    if (!MayShow()) {
        if (callback) callback();
        return;
    }
    if (!InAppReview::IsAvailable()) {
        DoRateMePopup(std::move(callback));
        return;
    }
    InAppReview::RunShowInAppReviewTask(std::move(callback), REVIEW_DELAY_MS);
}

bool RateMe::MayShow() {
    RateMeThresholds thresholds;
    // The struct's own defaults serve as the fallback when the configuration gives no value.
    thresholds.firstAfter = RemoteConfig::GetLong(RemoteConfigKeys::SHOW_RATE, thresholds.firstAfter);
    thresholds.repeatEvery =
        RemoteConfig::GetLong(RemoteConfigKeys::SHOW_RATE_REPEAT, thresholds.repeatEvery);
    RateMeState state;
    state.gamesStarted = Wallet::GetCount(GAMES_STARTED, 0);
    state.sinceLastPrompt = Wallet::GetCount(COUNTER, 0);
    state.promptedThisRun = tryAppReviewInSession;
    GameLog::Print(RATE_ME, "Check Review", state.sinceLastPrompt);

    RateMeDecision decision = DecideRateMe(state, thresholds);
    switch (decision.verdict) {
    case RateMeVerdict::TooFewGames:
        GameLog::Print(RATE_ME, "Undone");
        // Returns before the state is stored, so neither the counter nor the run flag changes.
        return false;
    case RateMeVerdict::Waiting:
        GameLog::Print(RATE_ME, "Undone", "Wait");
        // Goes on to the store below, so the count the rule returns is kept while waiting.
        break;
    case RateMeVerdict::Due:
    case RateMeVerdict::AlreadyThisRun:
        break;
    }
    // The run flag lives in this object, while the counter goes to the wallet.
    tryAppReviewInSession = decision.after.promptedThisRun;
    Wallet::Set(COUNTER, decision.after.sinceLastPrompt);
    return decision.Show();
}

void RateMe::DoRateMePopup(std::function<void()> callback) {
    // A player who has answered once is not asked again.
    const char* answered = Wallet::IsOn(RateMePopup::YES)  ? "Yes"
                           : Wallet::IsOn(RateMePopup::NO) ? "No"
                                                           : nullptr;
    if (answered) {
        GameLog::Print(RATE_ME, "Completed Show RateMe Popup!", answered);
        if (callback) callback();
        return;
    }
    Engine* engine = Engine::Current();
    if (!engine) {
        OpenPopup(std::move(callback));
        return;
    }
    engine->GetScheduler().Delay(
        POPUP_DELAY, true,
        [this, callback = std::move(callback)]() mutable { OpenPopup(std::move(callback)); },
        Owner(lifetime));
}

void RateMe::OpenPopup(std::function<void()> callback) {
    bool opened = false;
    Popup::OpenByType<RateMePopup>([&](RateMePopup& popup) {
        // The setup function runs only for a dialog that is really made, so the flag tells whether
        // the open succeeded.
        opened = true;
        popup.storeUrl = storeUrl;
        // Captures a copy, because the callback is still needed below if nothing opened.
        popup.onClose.Subscribe([callback] {
            GameLog::Print(IAR, "Completed Show RateMe Popup!");
            if (callback) callback();
        });
    });
    if (opened) return;
    // Another one is up, or there are no dialogs: the flow still ends.
    GameLog::Error(RATE_ME, "the rating dialog did not open");
    if (callback) callback();
}

} // namespace korvel
