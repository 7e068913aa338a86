#pragma once
// The standard ease curves, each mapping progress 0 … 1 to an eased fraction (0 → 0,
// 1 → 1; Back and Elastic overshoot in between).

#include <optional>
#include <string_view>
#include <vector>

namespace korvel {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

float EaseValue(Ease ease, float t);
std::string_view EaseName(Ease ease);
// "OutBack" → Ease::OutBack; unknown names → nullopt.
std::optional<Ease> EaseFromName(std::string_view name);
const std::vector<Ease>& AllEases();

} // namespace korvel
