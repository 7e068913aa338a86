#pragma once
// The one table of remote configuration keys: their types, and the built-in defaults the
// application root installs before the first fetch. Keys without a built-in default are
// read with the reader's own fallback until a fetch brings a value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "telemetry/IRemoteConfigService.h"

namespace korvel {

class RemoteConfigKeys {
public:
    static constexpr const char* LOCAL_LOGGER_ENABLE = "local_logger_enable";
    static constexpr const char* REMOTE_LOGGER_ENABLE = "remote_logger_enable";
    static constexpr const char* LATEST_APP_VERSION = "latest_app_version";
    static constexpr const char* NUMBER_TILE_VARIANT = "number_tile_variant";
    static constexpr const char* SHOW_RATE = "show_rate";
    static constexpr const char* SHOW_RATE_REPEAT = "show_rate_repeat";

    enum class Type { Bool, Integer };
    struct Key {
        const char* name;
        Type type;
        std::optional<RemoteValue> builtInDefault;
    };

    static const std::vector<Key>& All();
    // The defaults provider the application root hands to the services' starter.
    static RemoteDefaults Defaults();
    // Null for a key the game does not know.
    static const Key* Find(std::string_view name);
    // A JSON boolean for Bool; for Integer a value of any JSON type that converts to a 64-bit
    // integer by the one rule of JsonInteger (1, 1.0 and "1" do; 1.5, true and 1e30 do not).
    static bool Fits(Type type, const RemoteValue& value);
    // An Integer key's value converted; none when it does not fit.
    static std::optional<int64_t> IntegerOf(const RemoteValue& value);
    static const char* TypeName(Type type);
};

} // namespace korvel
