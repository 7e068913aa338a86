// Every locale's texts draw with real glyphs in the interface font (CJK through the device
// fallback, never a missing-glyph box), and a sheet with one label per locale is written
// to <build>/looks/locale_labels.png for looking at.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "localization/FontController.h"
#include "localization/GlyphList.h"
#include "platform/Font.h"
#include "platform/FontLibrary.h"
#include "platform/FontLocator.h"
#include "platform/LocalizationTables.h"
#include "platform/Renderer.h"
#include "support/PixelProbe.h"
#include "support/TempFolder.h"

namespace korvel {
namespace {

std::string LocFolder() {
    return std::string(KORVEL_SOURCE_ASSETS) + "/loc";
}

// Shares a headless renderer, whose font library is under test, and the game's own tables started
// in English. Failed ASSERTs in SetUp keep the test body from running, so the tests can use the
// renderer and the common font without checking again.
class LocaleFonts : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateHeadless(540, 960);
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->Fonts().Common(), nullptr) << "fonts-noto-core is a project dependency";
        tables.Initialize("en");
        // Keeps the loops over the locales from passing on an empty or half-read folder.
        ASSERT_GE(tables.AvailableLocales().size(), 12u);
    }
    // Counts the lit pixels inside r in what has been drawn so far, and can hand those pixels back
    // for comparing two drawings.
    int Lit(const DrawRect& r, std::vector<Pixel>* pixels = nullptr) {
        return CountLitPixels(renderer->Capture(), r, pixels);
    }
    std::unique_ptr<Renderer> renderer;
    LocalizationTables tables{LocFolder()};
};

TEST_F(LocaleFonts, EveryCharacterOfEveryTableHasAGlyph) {
    for (const std::string& locale : tables.AvailableLocales()) {
        auto glyphs = GlyphList::FromTableFile(LocFolder() + "/" + locale + ".json");
        ASSERT_TRUE(glyphs) << locale;
        for (Font* font : {renderer->Fonts().Common(), renderer->Fonts().Gotham()}) {
            // Collected per locale and font, so one failure names all the characters that lack a
            // glyph.
            std::string missing;
            // FontFor picks the font that would draw the character, which may be a fallback, and
            // the glyph is looked for in that one.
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
        // A fresh controller for each locale, because a controller preloads only once.
        // AddCharacters returns the font that took the characters, and an empty PreloadCharacters
        // means that none were left over.
        FontController controller(&renderer->Fonts(), preload);
        EXPECT_EQ(controller.AddCharacters(locale), renderer->Fonts().CjkFont()) << locale;
        EXPECT_TRUE(controller.PreloadCharacters().empty());
    }
    FontController german(&renderer->Fonts(), preload);
    EXPECT_EQ(german.AddCharacters("de"), renderer->Fonts().Common());
    EXPECT_EQ(german.AddCharacters("de"), nullptr); // the preload runs once
    // The preload text has no list for "sv", so no font is returned and nothing stays pending.
    FontController unknown(&renderer->Fonts(), preload);
    EXPECT_EQ(unknown.AddCharacters("sv"), nullptr);
    EXPECT_TRUE(unknown.PreloadCharacters().empty());
    ASSERT_TRUE(tables.SelectLocale("ko"));
    FontController selected(&renderer->Fonts(), preload);
    // Without an argument the locale selected in the tables is used, here "ko".
    EXPECT_EQ(selected.AddCharacters(), renderer->Fonts().CjkFont());
    // Valid JSON of the wrong shape gives no font and must not throw.
    FontController broken(&renderer->Fonts(), "[\"not an object\"]");
    EXPECT_EQ(broken.AddCharacters("de"), nullptr);
}

// Korean and Chinese must not draw the shared Han characters in their Japanese forms: the
// pan-CJK collection is opened at the face written for the locale.
TEST_F(LocaleFonts, PanCjkFontOpensTheFaceOfTheLocale) {
    // Fetched once and used for the whole test: UseLocale switches the face inside this Font
    // object, so the pointer stays the same while its family name changes.
    Font* cjk = renderer->Fonts().CjkFont();
    ASSERT_NE(cjk, nullptr) << "fonts-noto-cjk is a project dependency";
    // The last row returns to Japanese after the other faces, which shows that switching back
    // works and sets the face expected after "de" below.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ja", "Noto Sans CJK JP"},      {"ko", "Noto Sans CJK KR"},      {"kr-KR", "Noto Sans CJK KR"},
        {"zh-Hans", "Noto Sans CJK SC"}, {"zh-Hant", "Noto Sans CJK TC"}, {"zh-TW", "Noto Sans CJK TC"},
        {"ja-JP", "Noto Sans CJK JP"},
    };
    std::set<long> faces;
    for (const auto& [locale, family] : cases) {
        FontController controller(&renderer->Fonts());
        controller.UseLocale(locale);
        EXPECT_EQ(cjk->FamilyName(), family) << locale;
        // The bold font may be absent; where it exists, it must follow the same switch.
        if (Font* bold = renderer->Fonts().CjkBoldFont()) {
            EXPECT_EQ(bold->FamilyName(), family) << locale;
        }
        faces.insert(cjk->FaceIndex());
    }
    // Seven codes but four faces: JP, KR, SC and TC.
    EXPECT_EQ(faces.size(), 4u);
    FontController german(&renderer->Fonts());
    german.UseLocale("de"); // a locale without CJK keeps the face
    EXPECT_EQ(cjk->FamilyName(), "Noto Sans CJK JP");
}

TEST_F(LocaleFonts, KoreanAndTraditionalChineseDrawRealGlyphsInTheirFace) {
    // Replaces the fixture's 540x960 renderer, where the box given in canvas units would not match
    // the captured pixels.
    renderer = Renderer::CreateHeadless(1080, 1920); // canvas pixels are output pixels
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->Fonts().CjkFont(), nullptr) << "fonts-noto-cjk is a project dependency";
    TextStyle style;
    style.font = "common";
    style.size = 60;
    style.alignH = TextAlignH::Left;
    const DrawRect box{20, 100, 500, 120};
    for (const auto& [locale, text] : std::vector<std::pair<std::string, std::string>>{
             {"ko", "새 게임 한국어"}, {"zh-Hant", "新遊戲 繁體中文"}}) {
        FontController controller(&renderer->Fonts());
        controller.UseLocale(locale);
        // White text on a cleared black frame, so each lit pixel in the box belongs to the text.
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->DrawText(text, style, box, {1, 1, 1, 1});
        EXPECT_GT(Lit(box), 1500) << locale;
    }
    // A character every language writes its own way, drawn after each switch in the same
    // renderer: four different forms, so nothing drawn in the previous face is reused.
    std::map<std::string, std::vector<Pixel>> drawn;
    for (const std::string locale : {"ja", "zh-Hans", "zh-Hant", "ko"}) {
        FontController controller(&renderer->Fonts());
        controller.UseLocale(locale);
        renderer->BeginFrame({0, 0, 0, 1});
        style.size = 100;
        renderer->DrawText("次", style, box, {1, 1, 1, 1});
        EXPECT_GT(Lit(box, &drawn[locale]), 500) << locale;
    }
    // Two drawings are alike only if they have the same number of pixels and equal red, green and
    // blue throughout; alpha is not compared.
    auto same = [](const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
        return a.size() == b.size();
    };
    // Compares each pair once: four locales make six pairs.
    for (auto a = drawn.begin(); a != drawn.end(); ++a)
        for (auto b = std::next(a); b != drawn.end(); ++b)
            EXPECT_FALSE(same(a->second, b->second)) << a->first << " and " << b->first << " draw alike";
}

// Without a pan-CJK font each language's own device font takes its locales' glyphs.
TEST(LocaleLanguageFonts, EachLocalePreloadsIntoItsLanguagesFont) {
    std::string cjk = FontLocator::FindByFileName("NotoSansCJK-Regular");
    ASSERT_FALSE(cjk.empty()) << "fonts-noto-cjk is a project dependency";
    FontLibrary library;
    // Links under language names stand for a device with one font per language.
    TempFolder temp;
    std::string dir = temp.Path();
    // The three links lead to the same pan-CJK file, so only the file name can tell the library
    // which language a font serves. There is none for Simplified Chinese, which is why zh-Hans and
    // zh-CN expect no font below.
    std::vector<std::string> links = {dir + "/NotoSansJP-Regular.ttc", dir + "/NotoSansKR-Regular.ttc",
                                      dir + "/NotoSansTC-Regular.ttc"};
    for (const auto& link : links) {
        // create_symlink throws if the link already exists.
        std::filesystem::remove(link);
        std::filesystem::create_symlink(cjk, link);
    }
    library.SetUpDeviceFonts(links);
    // With a pan-CJK font present the language fonts would not be used, so the cases below would
    // test nothing.
    ASSERT_EQ(library.CjkFont(), nullptr);
    const std::vector<std::pair<std::string, Font*>> cases = {
        {"ja-JP", library.JapaneseFont()},
        {"ja", library.JapaneseFont()},
        {"kr-KR", library.KoreanFont()},
        {"ko-KR", library.KoreanFont()},
        {"ko", library.KoreanFont()},
        {"zh-Hant", library.HantFont()},
        {"zh-TW", library.HantFont()},
        {"zh-HK", library.HantFont()},
        {"zh-Hans", nullptr},
        {"zh-CN", nullptr},
    };
    for (const auto& [locale, expected] : cases) {
        // The preload text holds one entry under the very code being tested, so the result depends
        // only on how that code maps to a font.
        FontController controller(&library, "{\"" + locale + "\": \"日本한국中文\"}");
        EXPECT_EQ(controller.AddCharacters(locale), expected) << locale;
        EXPECT_TRUE(controller.PreloadCharacters().empty()) << locale;
    }
    // Removing a symbolic link leaves the font file it points to in place.
    for (const auto& link : links)
        std::filesystem::remove(link);
}

TEST_F(LocaleFonts, OneLabelPerLocaleSheet) {
    const std::vector<std::string> keys = {"button_new_game", "month_january", "day_short_monday"};
    auto locales = tables.AvailableLocales();
    renderer->BeginFrame({1, 1, 1, 1});
    // With 12 locales each row is 150 high. Rows start at 60 and end at 1860 for any number of
    // locales, which keeps them inside the 1920 high canvas.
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
        // Long translations may shrink down to minSize to fit the 800 wide column.
        text.bestFit = true;
        text.minSize = 20;
        renderer->DrawText(locales[i], code, {40, y, 220, rowHeight}, {0.4f, 0.4f, 0.45f, 1});
        renderer->DrawText(label, text, {260, y, 800, rowHeight}, {0.1f, 0.1f, 0.15f, 1});
    }
    renderer->EndFrame();
    std::string folder = std::string(KORVEL_BINARY_DIR) + "/looks";
    std::filesystem::create_directories(folder);
    // Only the saving is checked here; how the sheet looks is left to the eye.
    EXPECT_TRUE(renderer->SaveScreenshot(folder + "/locale_labels.png"));
}

} // namespace
} // namespace korvel
