#pragma once
// The rating prompt the app root installs: the rating flow of RateMe behind the completion
// flow's interface. Whatever path the flow takes (no prompt due, the store's review, the
// game's dialog, a failure), the callback runs exactly once.

#include <string>

#include "rating/RateMe.h"
#include "services/IRatingPrompt.h"

namespace korvel {

class RatingPrompt final : public IRatingPrompt {
public:
    explicit RatingPrompt(std::string storeUrl) : rateMe(std::move(storeUrl)) {}

    void TryShow(std::function<void()> callback) override;

    RateMe& Rater() { return rateMe; }

private:
    RateMe rateMe;
};

} // namespace korvel
