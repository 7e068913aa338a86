/*
 * Reads typed values out of a parsed JSON object without letting a bad document throw. Each getter
 * first checks that it was given an object, then that the key exists, then that the value has a
 * usable kind, and falls back at the first failure. GetInt is the lenient one, as it leaves the
 * conversion to ToInt; the others accept only their own kind.
 */
#include "core/SaveJson.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace korvel {

bool SaveJson::ToInt(const Json& value, int& out) {
    // Unsigned values are tested first because is_number_integer is also true for them, and
    // reading a huge one as int64_t could turn it negative and slip past the range check.
    if (value.is_number_unsigned()) {
        auto u = value.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int32_t>::max())) return false;
        out = int(u);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        out = int(v);
        return true;
    }
    if (value.is_number_float()) {
        double d = std::nearbyint(value.get<double>());
        // The range is checked after rounding and before the cast, since converting an
        // out-of-range double to int is undefined.
        if (!std::isfinite(d) || d < std::numeric_limits<int32_t>::min() ||
            d > std::numeric_limits<int32_t>::max())
            return false;
        out = int(d);
        return true;
    }
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        int parsed = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
        // The whole string has to be consumed: "42" gives 42, while "42a", " 42" and "+42" are
        // refused.
        if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) return false;
        out = parsed;
        return true;
    }
    return false;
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
