#pragma once
// Named float parameters an effect reads when it draws ("_Offset" of a circle reveal).
// Effects hold one by shared pointer, so several pictures can share a material and a
// tween can drive them all through one SetFloat.

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class Material {
public:
    void SetFloat(std::string_view name, float value);
    // The parameter's value, or `fallback` when it was never set.
    float GetFloat(std::string_view name, float fallback = 0) const;

private:
    // A few parameters per material: a flat list beats a map.
    std::vector<std::pair<std::string, float>> floats;
};

} // namespace korvel
