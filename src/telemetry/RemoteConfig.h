#pragma once
// Typed reads of remote configuration values. Each reader passes its own fallback, used
// whenever the services are unavailable, the key is not known, or the value cannot be read
// as the asked type (that case is logged).

#include <cstdint>
#include <string>

namespace korvel {

class RemoteConfig {
public:
    RemoteConfig() = delete;

    static int64_t GetLong(const std::string& key, int64_t defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    // A built-in default or a fetched value is known for the key.
    static bool ContainKey(const std::string& key);
};

} // namespace korvel
