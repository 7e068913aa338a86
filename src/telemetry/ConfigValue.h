#pragma once
// One value of the app configuration (assets/gameinfo.json): read into `target` when the key
// is there with the right type; a value of the wrong type is logged and the default kept.
// Integers follow the one rule of JsonInteger.

#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "platform/JsonInteger.h"
#include "log/GameLog.h"

namespace korvel {

template <class T> void ReadConfigValue(const nlohmann::json& document, const char* key, T& target) {
    auto it = document.find(key);
    if (it == document.end()) return;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (std::optional<T> read = JsonInteger::Read<T>(*it))
            target = *read;
        else
            GameLog::Error(GameLog::LOADING(), "App configuration value of", key,
                           "is not a whole number; default kept");
        return;
    }
    try {
        target = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        GameLog::Error(GameLog::LOADING(), "App configuration value of", key, "has the wrong type; default kept");
    }
}

} // namespace korvel
