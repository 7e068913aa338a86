#include "core/SaveJson.h"

#include <cmath>
#include <optional>

#include "platform/JsonInteger.h"

namespace korvel {

bool SaveJson::ToInt(const Json& value, int& out) {
    std::optional<int> read = JsonInteger::Read<int>(value);
    if (read) out = *read;
    return read.has_value();
}

int SaveJson::GetInt(const Json& obj, const std::string& key, int defaultValue) {
    if (!obj.is_object()) return defaultValue;
    auto it = obj.find(key);
    int out = defaultValue;
    if (it == obj.end() || !ToInt(*it, out)) return defaultValue;
    return out;
}

float SaveJson::GetFloat(const Json& obj, const std::string& key, float defaultValue) {
    if (!obj.is_object()) return defaultValue;
    auto it = obj.find(key);
    // Integers pass as well as floats, but numeric strings do not, unlike in GetInt.
    if (it == obj.end() || !it->is_number()) return defaultValue;
    double d = it->get<double>();
    if (!std::isfinite(d)) return defaultValue;
    return float(d);
}

bool SaveJson::GetBool(const Json& obj, const std::string& key, bool defaultValue) {
    if (!obj.is_object()) return defaultValue;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_boolean()) return defaultValue;
    return it->get<bool>();
}

std::string SaveJson::GetString(const Json& obj, const std::string& key, const std::string& defaultValue) {
    if (!obj.is_object()) return defaultValue;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

const SaveJson::Json* SaveJson::GetObject(const Json& obj, const std::string& key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    // The pointer refers into obj, so it is good only while obj lives and that member is not
    // removed or moved.
    return it != obj.end() && it->is_object() ? &*it : nullptr;
}

const SaveJson::Json* SaveJson::GetArray(const Json& obj, const std::string& key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it != obj.end() && it->is_array() ? &*it : nullptr;
}

} // namespace korvel
