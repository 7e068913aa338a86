/*
 * Checks each easing curve at its start, middle and end, along with the conversion between curves
 * and their names. The table is compared with AllEases(), so a curve added there without a row
 * here fails the test.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Ease.h"

namespace korvel {
namespace {

TEST(Ease, EveryCurveAtStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        float middle;
    };
    // Middle values worked out by hand from the curves' formulas.
    const Case cases[] = {
        {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
        {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
        {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    std::set<Ease> covered;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        covered.insert(c.ease);
        // The bare formula for InExpo, 2^(10(t - 1)), gives about 0.001 at 0, so this tolerance
        // demands a true zero there.
        EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.middle, 1e-5);
        EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6);
        EXPECT_EQ(EaseFromName(EaseName(c.ease)), c.ease);
    }
    EXPECT_EQ(covered, std::set<Ease>(AllEases().begin(), AllEases().end()))
        << "a curve is missing from the table";
}

TEST(Ease, UnknownNamesAndOutOfRangeProgress) {
    EXPECT_FALSE(EaseFromName("OutWobble").has_value());
    // Names are matched with case, so "outback" does not find OutBack.
    EXPECT_FALSE(EaseFromName("outback").has_value());
    // Progress is limited to 0..1 before it can extend the curve, so even an overshooting one
    // gives exactly its end values.
    EXPECT_EQ(EaseValue(Ease::OutBack, -1), 0);
    EXPECT_EQ(EaseValue(Ease::OutBack, 2), 1);
}

} // namespace
} // namespace korvel
