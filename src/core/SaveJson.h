#pragma once
// How the save document's sections read their values: a missing key or a value of the
// wrong kind gives the section's default, never an exception.

#include <nlohmann/json.hpp>
#include <string>

namespace korvel {

class SaveJson {
public:
    using Json = nlohmann::ordered_json;

    // Integers by the one rule of JsonInteger (a whole number as a number or as decimal text,
    // in 32-bit range); anything else gives the default.
    static int GetInt(const Json& obj, const std::string& key, int defaultValue);
    static float GetFloat(const Json& obj, const std::string& key, float defaultValue);
    static bool GetBool(const Json& obj, const std::string& key, bool defaultValue);
    static std::string GetString(const Json& obj, const std::string& key, const std::string& defaultValue);
    // The member when it is present and an object / array, else null.
    static const Json* GetObject(const Json& obj, const std::string& key);
    static const Json* GetArray(const Json& obj, const std::string& key);
    static bool ToInt(const Json& value, int& out);
};

} // namespace korvel
