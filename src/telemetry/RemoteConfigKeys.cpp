/*
 * Holds the table of known keys and the rules for their types. Defaults and Find both walk All, so
 * a new key takes one row there to reach both. Fits and IntegerOf share one conversion, so a value
 * accepted as an integer can also be converted.
 */
#include "telemetry/RemoteConfigKeys.h"

#include "platform/JsonInteger.h"

namespace korvel {

const std::vector<RemoteConfigKeys::Key>& RemoteConfigKeys::All() {
    // Built on the first call and kept until the program ends, so pointers returned by Find stay
    // valid.
    static const std::vector<Key> keys = {
        {LOCAL_LOGGER_ENABLE, Type::Bool, RemoteValue(false)},
        {REMOTE_LOGGER_ENABLE, Type::Bool, RemoteValue(false)},
        {LATEST_APP_VERSION, Type::Integer, RemoteValue(0)},
        {NUMBER_TILE_VARIANT, Type::Integer, RemoteValue(0)},
        {SHOW_RATE, Type::Integer, RemoteValue(1)},
        {SHOW_RATE_REPEAT, Type::Integer, RemoteValue(10)},
    };
    return keys;
}

RemoteDefaults RemoteConfigKeys::Defaults() {
    RemoteDefaults defaults;
    // A row without a built-in default is left out, not installed as null.
    for (const auto& key : All())
        if (key.builtInDefault) defaults[key.name] = *key.builtInDefault;
    return defaults;
}

const RemoteConfigKeys::Key* RemoteConfigKeys::Find(std::string_view name) {
    for (const auto& key : All())
        if (name == key.name) return &key;
    return nullptr;
}

bool RemoteConfigKeys::Fits(Type type, const RemoteValue& value) {
    switch (type) {
    case Type::Bool:
        return value.is_boolean();
    case Type::Integer:
        return IntegerOf(value).has_value();
    }
    return false;
}

std::optional<int64_t> RemoteConfigKeys::IntegerOf(const RemoteValue& value) {
    return JsonInteger::Read<int64_t>(value);
}

const char* RemoteConfigKeys::TypeName(Type type) {
    return type == Type::Bool ? "bool" : "integer";
}

} // namespace korvel
