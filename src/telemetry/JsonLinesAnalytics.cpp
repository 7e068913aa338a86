/*
 * Records analytics events in a local file, one JSON object per line. LogEvent stamps an event
 * with the current time, has Line build the text and appends it to the path fixed at construction;
 * ResetAnalyticsData deletes that same file. A file failure is logged and not reported to the
 * caller.
 */
#include "telemetry/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "log/GameLog.h"

namespace korvel {

JsonLinesAnalytics::JsonLinesAnalytics(std::string folder)
    : path(FileSystem::Join(folder.empty() ? FileSystem::DataFolder() : folder, FILE_NAME)) {}

// The dump is compact and escapes line breaks inside texts, so one event cannot spread over
// several lines.
std::string JsonLinesAnalytics::Line(const std::string& name, const AnalyticsParameters& parameters,
                                     const std::string& time) {
    nlohmann::ordered_json line;
    line["name"] = name;
    // Created up front so that an event without parameters still carries an empty object.
    line["parameters"] = nlohmann::ordered_json::object();
    // With a repeated parameter name the later value replaces the earlier one.
    for (const auto& parameter : parameters)
        std::visit([&](const auto& value) { line["parameters"][parameter.name] = value; }, parameter.value);
    line["time"] = time;
    // Replacement instead of a throw: a parameter text with broken UTF-8 must not cost the event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (!FileSystem::AppendText(path, Line(name, parameters, Clock::Now().ToString()) + "\n"))
        GameLog::Error(GameLog::SERVICES(), "Analytics event not recorded:", name);
}

void JsonLinesAnalytics::ResetAnalyticsData() {
    if (!FileSystem::Delete(path)) GameLog::Error(GameLog::SERVICES(), "Analytics data not deleted");
}

} // namespace korvel
