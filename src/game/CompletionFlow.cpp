#include "game/CompletionFlow.h"

#include "game/DailyAwardPopup.h"
#include "game/CompletePopup.h"
#include "game/ShowComplete.h"

namespace korvel {

std::function<std::optional<std::string>()> CompletionFlow::getInterstitialUnit;
std::function<void(const std::string&)> CompletionFlow::loadInterstitial;
std::function<void(const std::string&, std::function<void(bool)>)> CompletionFlow::showInterstitial;
std::function<void(std::function<void()>)> CompletionFlow::tryShowRating;
std::function<void(std::function<void()>)> CompletionFlow::openNewGame;
std::function<void(BasePopup&, bool, int)> CompletionFlow::handOverDailyDialog;

namespace {
struct StandIns {
    StandIns() { CompletionFlow::ResetHooks(); }
} standIns;
} // namespace

void CompletionFlow::ResetHooks() {
    // Advertising is a later part of the app: until its driver is wired no interstitial is
    // due and "showing" one reports at once that none was shown.
    getInterstitialUnit = [] { return std::optional<std::string>(); };
    loadInterstitial = [](const std::string&) {};
    showInterstitial = [](const std::string&, std::function<void(bool)> done) { done(false); };
    // The rating prompt is a later part too: no prompt is due, the flow goes on at once.
    tryShowRating = [](std::function<void()> done) { done(); };
    openNewGame = {};
    handOverDailyDialog = [](BasePopup& dialog, bool, int) { dialog.CloseDialog(true); };
}

std::shared_ptr<korvel::ShowComplete> CompletionFlow::ShowComplete(std::shared_ptr<Level> level,
                                                                   std::function<void()> completeCallback) {
    CompletePopup::RegisterTemplate();
    DailyAwardPopup::RegisterTemplate();
    auto flow = std::make_shared<korvel::ShowComplete>();
    flow->Show(std::move(level), std::move(completeCallback));
    return flow;
}

} // namespace korvel
