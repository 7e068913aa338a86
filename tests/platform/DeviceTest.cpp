#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "support/TestApp.h"

namespace korvel {
namespace {

TEST(Device, IdIsMadeOnceAndKeptInTheDataFolder) {
    TestApp app;
    std::string id = app.GetEngine().GetDevice().DeviceId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(Device(1, 1).DeviceId(), id); // another run, same folder
    std::string file = FileSystem::Join(app.DataFolder(), "device_id");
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
    EXPECT_EQ(device.Language().size(), 2u);
    device.SetLanguage("ja");
    EXPECT_EQ(device.Language(), "ja");
    EXPECT_EQ(device.ScreenWidth(), 540);
    device.SetScreenSleep(false);
    EXPECT_FALSE(device.ScreenSleepAllowed());
    bool quit = false;
    app.GetEngine().onQuit.Subscribe([&] { quit = true; });
    device.Quit();
    EXPECT_TRUE(app.GetEngine().IsQuitting());
    EXPECT_TRUE(quit);
}

} // namespace
} // namespace korvel
