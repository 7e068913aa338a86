#pragma once
// No rating prompt is ever due: the flow goes on at once.

#include "services/IRatingPrompt.h"

namespace korvel {

class NullRatingPrompt final : public IRatingPrompt {
public:
    void TryShow(std::function<void()> callback) override {
        if (callback) callback();
    }
};

} // namespace korvel
