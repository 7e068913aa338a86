/*
 * Answers typed reads of remote values from the current services controller, or with the caller's
 * fallback. GetLong and GetBool go through Read, which fetches the raw JSON with Readable, checks
 * its type and then converts it. Standard exceptions thrown on the way are logged and end in the
 * fallback.
 */
#include "telemetry/RemoteConfig.h"

#include <optional>
#include <type_traits>

#include "log/GameLog.h"
#include "telemetry/RemoteConfigKeys.h"
#include "telemetry/ServicesController.h"

namespace korvel {

namespace {
// No controller, unavailable services and an unknown key all give none, which Read answers with
// the fallback without logging.
std::optional<RemoteValue> Readable(const std::string& key) {
    ServicesController* services = ServicesController::Current();
    if (!services || !services->IsAvailable() || !services->Service().HasKey(key)) return std::nullopt;
    return services->Service().GetValue(key);
}

template <class T> T Read(const std::string& key, T defaultValue, RemoteConfigKeys::Type type) {
    try {
        std::optional<RemoteValue> value = Readable(key);
        if (!value) return defaultValue;
        if (!RemoteConfigKeys::Fits(type, *value)) {
            GameLog::Error(GameLog::SERVICES(), "Remote config value of", key, "is not",
                           RemoteConfigKeys::TypeName(type), "- using", defaultValue);
            return defaultValue;
        }
        // An integer may arrive as the text "1", which a plain get would refuse. The dereference
        // relies on Fits having passed the same conversion.
        if constexpr (std::is_same_v<T, int64_t>)
            return *RemoteConfigKeys::IntegerOf(*value);
        else
            return value->get<T>();
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::SERVICES(), "Remote config value of", key, "unreadable:", e.what());
        return defaultValue;
    }
}
} // namespace

int64_t RemoteConfig::GetLong(const std::string& key, int64_t defaultValue) {
    return Read<int64_t>(key, defaultValue, RemoteConfigKeys::Type::Integer);
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) {
    return Read<bool>(key, defaultValue, RemoteConfigKeys::Type::Bool);
}

// Availability is not asked here, so a key can be known while the typed readers still return their
// fallback.
bool RemoteConfig::ContainKey(const std::string& key) {
    ServicesController* services = ServicesController::Current();
    try {
        return services && services->Service().HasKey(key);
    } catch (const std::exception& e) {
        GameLog::Error(GameLog::SERVICES(), "Remote config key", key, "unreadable:", e.what());
        return false;
    }
}

} // namespace korvel
