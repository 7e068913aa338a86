/*
 * Starts one completion run: a ShowComplete made from this object is shown with the level and
 * callback, then returned so the caller shares its ownership.
 */
#include "game/CompletionFlow.h"

#include "game/DailyAwardPopup.h"
#include "game/CompletePopup.h"
#include "game/ShowComplete.h"

namespace korvel {

std::shared_ptr<korvel::ShowComplete> CompletionFlow::ShowComplete(std::shared_ptr<Level> level,
                                                                   std::function<void()> completeCallback) const {
    auto flow = std::make_shared<korvel::ShowComplete>(*this);
    flow->Show(std::move(level), std::move(completeCallback));
    return flow;
}

} // namespace korvel
