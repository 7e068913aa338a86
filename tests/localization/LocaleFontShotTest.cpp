// Every locale's texts draw with real glyphs in the interface font (CJK through the device
// fallback, never a missing-glyph box), and a sheet with one label per locale is written
// to <build>/looks/locale_labels.png for looking at.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "localization/FontController.h"
#include "localization/GlyphList.h"
#include "platform/Font.h"
#include "platform/LocalizationTables.h"
#include "platform/Renderer.h"

namespace korvel {
namespace {

std::string LocFolder() {
    return std::string(KORVEL_SOURCE_ASSETS) + "/loc";
}

class LocaleFonts : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateHeadless(540, 960);
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->Fonts().Common(), nullptr) << "fonts-noto-core is a project dependency";
        tables.Initialize("en");
        ASSERT_GE(tables.AvailableLocales().size(), 12u);
    }
    std::unique_ptr<Renderer> renderer;
    LocalizationTables tables{LocFolder()};
};

TEST_F(LocaleFonts, EveryCharacterOfEveryTableHasAGlyph) {
    for (const std::string& locale : tables.AvailableLocales()) {
        auto glyphs = GlyphList::FromTableFile(LocFolder() + "/" + locale + ".json");
        ASSERT_TRUE(glyphs) << locale;
        for (Font* font : {renderer->Fonts().Common(), renderer->Fonts().Gotham()}) {
            std::string missing;
            for (char32_t c : GlyphList::Decode(glyphs->characters))
                if (!font->FontFor(c)->HasGlyph(c)) missing += GlyphList::Encode({c});
            EXPECT_EQ(missing, "") << locale << " in " << font->Name();
        }
    }
}

TEST_F(LocaleFonts, CjkLocalesPreloadIntoTheDeviceCjkFont) {
    ASSERT_NE(renderer->Fonts().CjkFont(), nullptr) << "fonts-noto-cjk is a project dependency";
    // With the pan-CJK font no language-specific font is built.
    EXPECT_EQ(renderer->Fonts().JapaneseFont(), nullptr);
    EXPECT_EQ(renderer->Fonts().KoreanFont(), nullptr);
    EXPECT_EQ(renderer->Fonts().HansFont(), nullptr);
    EXPECT_EQ(renderer->Fonts().HantFont(), nullptr);
    std::string preload =
        FontController::PreloadTextFromFolder(std::string(KORVEL_SOURCE_ASSETS) + "/glyphs");
    for (const char* locale : {"ja", "ko", "zh-Hans", "zh-Hant"}) {
        FontController controller(&renderer->Fonts(), preload);
        EXPECT_EQ(controller.AddCharacters(locale), renderer->Fonts().CjkFont()) << locale;
        EXPECT_TRUE(controller.PreloadCharacters().empty());
    }
    FontController german(&renderer->Fonts(), preload);
    EXPECT_EQ(german.AddCharacters("de"), renderer->Fonts().Common());
    EXPECT_EQ(german.AddCharacters("de"), nullptr); // the preload runs once
    FontController unknown(&renderer->Fonts(), preload);
    EXPECT_EQ(unknown.AddCharacters("sv"), nullptr);
    EXPECT_TRUE(unknown.PreloadCharacters().empty());
    ASSERT_TRUE(tables.SelectLocale("ko"));
    FontController selected(&renderer->Fonts(), preload);
    EXPECT_EQ(selected.AddCharacters(), renderer->Fonts().CjkFont());
    FontController broken(&renderer->Fonts(), "[\"not an object\"]");
    EXPECT_EQ(broken.AddCharacters("de"), nullptr);
}

TEST_F(LocaleFonts, OneLabelPerLocaleSheet) {
    const std::vector<std::string> keys = {"button_new_game", "month_january", "day_short_monday"};
    auto locales = tables.AvailableLocales();
    renderer->BeginFrame({1, 1, 1, 1});
    float rowHeight = 1800.0f / float(locales.size());
    for (size_t i = 0; i < locales.size(); ++i) {
        ASSERT_TRUE(tables.SelectLocale(locales[i]));
        std::string label;
        for (const auto& key : keys)
            label += (label.empty() ? "" : " · ") + tables.GetString("Korvel", key);
        float y = 60 + i * rowHeight;
        TextStyle code;
        code.font = "gotham";
        code.alignH = TextAlignH::Left;
        TextStyle text;
        text.font = "common";
        text.size = 52;
        text.alignH = TextAlignH::Left;
        text.bestFit = true;
        text.minSize = 20;
        renderer->DrawText(locales[i], code, {40, y, 220, rowHeight}, {0.4f, 0.4f, 0.45f, 1});
        renderer->DrawText(label, text, {260, y, 800, rowHeight}, {0.1f, 0.1f, 0.15f, 1});
    }
    renderer->EndFrame();
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(renderer->SaveScreenshot(folder + "/locale_labels.png"));
}

} // namespace
} // namespace korvel
