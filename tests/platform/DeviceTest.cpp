/*
 * Checks the device's stored id, its filter for addresses to open, its basic facts and the way
 * system locales become language tags. The id lives in the app's data folder, so separate Device
 * objects share it while that app is up. The locale checks go from the pure conversion in
 * LocaleTag to Language(), which applies it to the environment and adds a fallback.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "support/LocaleEnvironment.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

TEST(Device, IdIsMadeOnceAndKeptInTheDataFolder) {
    TestApp app;
    std::string id = app.GetEngine().GetDevice().DeviceId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(Device(1, 1).DeviceId(), id); // another run, same folder
    std::string file = FileSystem::Join(app.DataFolder(), "device_id");
    // Damaged content must not be used as an id: a new one is made and the problem is logged.
    ASSERT_TRUE(FileSystem::WriteText(file, "not an id"));
    std::string fresh = Device(1, 1).DeviceId();
    EXPECT_NE(fresh, id);
    EXPECT_EQ(fresh.size(), 36u);
    EXPECT_TRUE(app.LogContains("device id is damaged"));
    EXPECT_NE(Device::NewUuid(), Device::NewUuid());
}

TEST(Device, OpensOnlyWebAndMailAddressesAsOneArgument) {
    TestApp app;
    Device& device = app.GetEngine().GetDevice();
    std::vector<std::string> opened;
    device.SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The scheme is matched without regard to case. Spaces, line breaks, a missing host and text
    // without a scheme are refused, while shell characters such as $( ) pass through unchanged.
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.org/app?id=1&x=$(reboot)", true},
        {"HTTP://example.org", true},
        {"mailto:help@example.org", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"https://example.org/\nsecond", false},
        {"https://a b", false},
        {"https://", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(device.OpenUrl(c.url), c.allowed) << c.url;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/app?id=1&x=$(reboot)",
                                                "HTTP://example.org", "mailto:help@example.org"}));
}

TEST(Device, FactsQuitAndScreenSleep) {
    TestApp app;
    Device& device = app.GetEngine().GetDevice();
    EXPECT_FALSE(device.Model().empty());
    EXPECT_FALSE(device.OperatingSystem().empty());
    EXPECT_FALSE(device.Language().empty());
    device.SetLanguage("ja");
    EXPECT_EQ(device.Language(), "ja");
    EXPECT_EQ(device.ScreenWidth(), 540);
    device.SetScreenSleep(false);
    EXPECT_FALSE(device.ScreenSleepAllowed());
    bool quit = false;
    // Subscribed before Quit, because the flag is checked right after the call with no frame in
    // between.
    app.GetEngine().onQuit.Subscribe([&] { quit = true; });
    device.Quit();
    EXPECT_TRUE(app.GetEngine().IsQuitting());
    EXPECT_TRUE(quit);
}

TEST(Device, SystemLocaleBecomesATagWithRegionOrScript) {
    struct Case {
        std::string language, region, expected;
    };
    // The encoding and the @ part are dropped, underscores become hyphens and case is set by part:
    // "zh_hant_tw" gives "zh-Hant-TW". C, POSIX and malformed input give an empty tag.
    const std::vector<Case> cases = {
        {"zh", "TW", "zh-TW"},
        {"zh", "HK", "zh-HK"},
        {"zh", "Hant", "zh-Hant"},
        {"pt", "BR", "pt-BR"},
        {"de", "", "de"},
        {"zh_TW.UTF-8", "", "zh-TW"},
        {"pt_BR.UTF-8@euro", "", "pt-BR"},
        {"zh_hant_tw", "", "zh-Hant-TW"},
        {"ZH-cn", "", "zh-CN"},
        {"es", "419", "es-419"},
        {"C", "", ""},
        {"C.UTF-8", "", ""},
        {"POSIX", "", ""},
        {"", "", ""},
        {"de__DE", "", ""},
        {"de DE", "", ""},
        {"en;rm", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Device::LocaleTag(c.language, c.region), c.expected) << c.language << " / " << c.region;
}

TEST(Device, ReportsThePreferredLocaleWithItsRegion) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"zh_TW.UTF-8", "zh-TW"}, {"zh_HK.UTF-8", "zh-HK"}, {"pt_BR.UTF-8", "pt-BR"},
        {"de_DE.UTF-8", "de-DE"}, {"C.UTF-8", "en"},        {"POSIX", "en"},
    };
    // One Device serves all rows, so Language() has to follow the environment as it changes and
    // not keep an earlier answer. C and POSIX name no language and end up as "en".
    Device device(540, 960);
    for (const auto& [lang, expected] : cases) {
        LocaleEnvironment environment(lang);
        EXPECT_EQ(device.Language(), expected) << lang;
    }
}

} // namespace
} // namespace korvel
