#pragma once
// How a rewarded advert ended, as its caller is told.

namespace korvel {

enum class AdsShowCompletionState {
    SKIPPED = 0,
    COMPLETED = 1,
    UNKNOWN = 2,
};

inline const char* AdsShowCompletionStateName(AdsShowCompletionState state) {
    switch (state) {
    case AdsShowCompletionState::SKIPPED: return "SKIPPED";
    case AdsShowCompletionState::COMPLETED: return "COMPLETED";
    case AdsShowCompletionState::UNKNOWN: break;
    }
    return "UNKNOWN";
}

} // namespace korvel
