/*
 * Runs two tablet checks over a table of screens: one weighs the pixels together with the dpi, the
 * other looks at width and height alone. The rows set them against each other, as the same
 * 1536x2048 passes at 264 dpi and fails at 600.
 */
#include <gtest/gtest.h>

#include "save/PlatformUtils.h"

using namespace korvel;

namespace {

TEST(PlatformUtilsTest, TabletTests) {
    struct Case {
        int width, height;
        double dpi;
        bool tablet, simple;
    };
    const Case cases[] = {
        {2400, 1080, 160, false, true},                                  // huge but too long: 2400 / 1080 = 2
        {2400, 1080, 400, false, true}, {1080, 1920, 440, false, false}, // a phone: 0.5625
        {1536, 2048, 264, true, true},                                   // 0.75, 9.7 inches
        {1536, 2048, 600, false, true},                                  // the same pixels in 4.3 inches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " @" << c.dpi);
        EXPECT_EQ(PlatformUtils::IsTablet(c.width, c.height, c.dpi), c.tablet);
        EXPECT_EQ(PlatformUtils::IsTabletSimple(c.width, c.height), c.simple);
    }
    // Zero sizes must answer false, though width / height has no value here.
    EXPECT_FALSE(PlatformUtils::IsTablet(0, 0, 0));
    EXPECT_FALSE(PlatformUtils::IsTabletSimple(100, 0));
}

} // namespace
