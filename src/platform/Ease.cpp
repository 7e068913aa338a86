/*
 * Turns progress into an eased fraction and translates between curves and their names. EaseValue
 * answers both ends itself and picks a formula per curve for what lies between; the three bounce
 * curves share the helper OutBounce. One table, NAMES, is searched by value in EaseName and by
 * text in EaseFromName, and AllEases copies its curves out once.
 */
#include "platform/Ease.h"

#include <cmath>

namespace korvel {

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float BACK = 1.70158f;
// Larger than BACK because InOutBack halves each half's swing: with this factor the overshoot
// stays near 0.1, as in InBack and OutBack.
constexpr float BACK_IN_OUT = BACK * 1.525f;

// Four arcs of one parabola, each shifted to its own low point; neighbouring arcs meet at 1, so
// the curve has no jumps. For t = 0.5 the second arc gives 7.5625 * 0.04545² + 0.75 ≈ 0.7656.
float OutBounce(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

struct Named {
    Ease ease;
    std::string_view name;
};

// A new curve needs a row here besides its enumerator and its case in EaseValue; without one
// EaseName reports "Linear" and EaseFromName cannot find it.
const Named NAMES[] = {
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};
} // namespace

float EaseValue(Ease ease, float t) {
    // Clamps out-of-range progress and makes the ends exact: InExpo's formula alone would give
    // 2^-10, about 0.001, at 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * PI / 2);
    case Ease::OutSine:
        return std::sin(t * PI / 2);
    case Ease::InOutSine:
        return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The second half mirrors the first around (0.5, 0.5): 0.25 gives 0.125 and 0.75 gives
        // 0.875.
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint:
        return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InBack:
        // Negative while t is below BACK / (BACK + 1), about 0.63; t = 0.5 gives about -0.088.
        return t * t * ((BACK + 1) * t - BACK);
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + u * u * ((BACK + 1) * u + BACK);
    }
    case Ease::InOutBack:
        return t < 0.5f
                   ? (std::pow(2 * t, 2.0f) * ((BACK_IN_OUT + 1) * 2 * t - BACK_IN_OUT)) / 2
                   : (std::pow(2 * t - 2, 2.0f) * ((BACK_IN_OUT + 1) * (t * 2 - 2) + BACK_IN_OUT) + 2) / 2;
    case Ease::InElastic: {
        const float c4 = 2 * PI / 3;
        // The power of two grows the swing towards the end, while the sine repeats every 0.3 of
        // progress.
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    }
    case Ease::OutElastic: {
        const float c4 = 2 * PI / 3;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    case Ease::InOutElastic: {
        const float c5 = 2 * PI / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
    case Ease::InBounce:
        // OutBounce run backwards and flipped, so the small bounces come first.
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, since each one returns above.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& n : NAMES)
        if (n.ease == ease) return n.name;
    return "Linear";
}

// The match is exact, including case: "outBack" finds nothing.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& n : NAMES)
        if (n.name == name) return n.ease;
    return std::nullopt;
}

const std::vector<Ease>& AllEases() {
    // Built on the first call, in table order; the returned reference stays valid for later
    // callers.
    static const std::vector<Ease> all = [] {
        std::vector<Ease> list;
        for (const auto& n : NAMES)
            list.push_back(n.ease);
        return list;
    }();
    return all;
}

} // namespace korvel
