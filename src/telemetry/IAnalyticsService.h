#pragma once
// The analytics service as the game sees it: named events with ordered text or integer
// parameters, the service's own standard events, and a reset of this install's data.
// Sending is fire-and-forget.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace korvel {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t> value;

    bool operator==(const AnalyticsParameter&) const = default;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

class IAnalyticsService {
public:
    // The service's standard events, sent by these names.
    static constexpr const char* EVENT_LEVEL_START = "level_start";
    static constexpr const char* EVENT_LEVEL_END = "level_end";
    static constexpr const char* EVENT_LOGIN = "login";
    static constexpr const char* EVENT_POST_SCORE = "post_score";
    static constexpr const char* EVENT_UNLOCK_ACHIEVEMENT = "unlock_achievement";
    static constexpr const char* EVENT_TUTORIAL_BEGIN = "tutorial_begin";
    static constexpr const char* EVENT_TUTORIAL_COMPLETE = "tutorial_complete";
    static constexpr const char* EVENT_AD_IMPRESSION = "ad_impression";

    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) = 0;
    // Forgets everything recorded for this install (delete my data).
    virtual void ResetAnalyticsData() = 0;
};

} // namespace korvel
