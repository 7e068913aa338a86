/*
 * Finds parameters by scanning the list for the exact name; SetFloat overwrites a match and
 * appends otherwise, so each name appears once.
 */
#include "platform/Material.h"

namespace korvel {

void Material::SetFloat(std::string_view name, float value) {
    for (auto& [key, v] : floats)
        if (key == name) {
            v = value;
            return;
        }
    floats.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    for (const auto& [key, v] : floats)
        if (key == name) return v;
    return fallback;
}

} // namespace korvel
