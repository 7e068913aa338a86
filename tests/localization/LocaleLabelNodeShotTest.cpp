// The whole path for each locale: the controller settles the locale, Loc fills a label
// node on a later frame, and the engine's frame drawer draws it in the interface font.
// Writes <build>/looks/label_<locale>.png.

#include <gtest/gtest.h>

#include <filesystem>

#include "localization/Loc.h"
#include "localization/LocalizationController.h"
#include "platform/LocalizationTables.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RendererTree.h"
#include "platform/Text.h"
#include "themes/LooksEngine.h"

namespace korvel {
namespace {

TEST(LocaleLabelShots, OneLabelPerLocaleThroughTheNodeTree) {
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    std::filesystem::create_directories(folder);
    // Each locale gets its own engine, renderer, tables and controller, so no selected locale,
    // font face or pending answer carries over from the one before.
    for (const std::string& locale : LocalizationController::DEFAULT_VALID_IDENTIFIERS()) {
        SCOPED_TRACE(locale);
        LooksEngine app;
        auto renderer = Renderer::CreateHeadless(540, 960);
        ASSERT_NE(renderer, nullptr);
        RendererTree tree(*renderer);
        tree.background = Color::White();
        // The drawer keeps a reference to tree, so no frame may run once tree is gone.
        app.Get().SetFrameDrawer([&tree](Node& root) { tree.DrawFrame(root); });

        LocalizationTables tables(std::string(KORVEL_SOURCE_ASSETS) + "/loc");
        LocalizationController controller;
        // Forces the locale whatever language the machine running the test reports.
        controller.testLocale = locale;
        controller.Init();

        Node& node = app.Get().Root().AddChild("settingsTitle");
        // Anchors are fractions of the parent measured from the bottom, so the label covers 5% to
        // 20% of the height from the top.
        node.anchorMin = {0.05f, 0.80f};
        node.anchorMax = {0.95f, 0.95f};
        node.sizeDelta = {0, 0};
        Text& label = node.Add<Text>();
        label.fontSize = 96;
        label.color = Color::Black();
        label.text = "";
        Loc::GetLocStringAsync(&label, "settings_title");
        app.Step(2);
        ASSERT_TRUE(controller.Initialized());
        EXPECT_EQ(tables.SelectedLocale(), locale);
        EXPECT_EQ(label.text, tables.GetString("Korvel", "settings_title"));
        // Needed beside the comparison above, which two empty texts would also pass.
        EXPECT_FALSE(label.text.empty());

        Screenshot shot = renderer->Capture();
        int dark = 0;
        // Rows count from the top: of 960 the first 240 are scanned, and the label lies in about
        // rows 48 to 192. Black text on white makes a red value below 128 enough to find it.
        for (int y = 0; y < shot.Height() / 4; ++y)
            for (int x = 0; x < shot.Width(); ++x)
                dark += shot.At(x, y).r < 128;
        EXPECT_GT(dark, 300) << "the label drew nothing";
        EXPECT_TRUE(shot.SavePng(folder + "/label_" + locale + ".png"));
    }
}

} // namespace
} // namespace korvel
