#pragma once
// The desktop analytics service: every event is appended as one JSON line
// {"name":…, "parameters":{…}, "time":"yyyy-MM-ddTHH:mm:ss"} to "analytics.jsonl" in the
// data folder. Integer parameters stay numbers, text parameters strings.

#include <string>

#include "telemetry/IAnalyticsService.h"

namespace korvel {

class JsonLinesAnalytics : public IAnalyticsService {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // An empty folder means the data folder of the run.
    explicit JsonLinesAnalytics(std::string folder = {});

    void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) override;
    void ResetAnalyticsData() override;

    const std::string& Path() const { return path; }
    // The JSON line of one event (without the line end).
    static std::string Line(const std::string& name, const AnalyticsParameters& parameters,
                            const std::string& time);

private:
    std::string path;
};

} // namespace korvel
