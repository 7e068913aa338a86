#pragma once
// One value of the app configuration (assets/gameinfo.json): read into `target` when the key
// is there with the right type; a value of the wrong type is logged and the default kept.

#include <nlohmann/json.hpp>

#include "log/GameLog.h"

namespace korvel {

template <class T> void ReadConfigValue(const nlohmann::json& document, const char* key, T& target) {
    auto it = document.find(key);
    if (it == document.end()) return;
    try {
        target = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        GameLog::Error(GameLog::LOADING(), "App configuration value of", key, "has the wrong type; default kept");
    }
}

} // namespace korvel
