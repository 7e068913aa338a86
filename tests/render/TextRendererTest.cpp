// Text through the interface fonts and their device fallbacks.

#include "platform/Font.h"
#include "platform/FontLibrary.h"
#include "platform/FontLocator.h"
#include "platform/Renderer.h"
#include "platform/RendererNative.h"
#include "support/PixelProbe.h"
#include "support/TempFolder.h"
#include "support/TextStyles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace korvel {
namespace {

// Every test starts inside an open frame that was cleared to opaque black, so it can draw at once
// and any lit pixel comes from its own drawing. The renderer belongs to the fixture object, which
// GoogleTest builds anew for each test, so its string and layout caches do not carry over.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateHeadless(1080, 1920);
        // These have to be fatal: the lines after them use the pointers, and GoogleTest skips the
        // test body when SetUp fails fatally.
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->Fonts().Common(), nullptr) << "Noto Sans is a project dependency";
        renderer->BeginFrame({0, 0, 0, 1});
    }
    // Captures the frame as it stands at the call, so everything drawn since the last BeginFrame
    // counts, not just the latest text.
    int Lit(const DrawRect& r) { return CountLitPixels(renderer->Capture(), r); }
    std::unique_ptr<Renderer> renderer;
};

TEST_F(TextTest, InterfaceFontsAreNotoSansRegularAndBold) {
    EXPECT_EQ(FontLocator::FileStem(renderer->Fonts().Common()->Path()), "NotoSans-Regular");
    EXPECT_EQ(FontLocator::FileStem(renderer->Fonts().Gotham()->Path()), "NotoSans-Bold");
}

TEST_F(TextTest, CjkTextDrawsThroughTheDeviceFallback) {
    Font* common = renderer->Fonts().Common();
    ASSERT_NE(renderer->Fonts().CjkFont(), nullptr) << "fonts-noto-cjk is a project dependency";
    // HasGlyph asks this face alone, while FontFor also walks the fallbacks. The first has to say
    // no for the second to show that the fallback was used.
    EXPECT_FALSE(common->HasGlyph(U'日'));
    EXPECT_EQ(common->FontFor(U'日'), renderer->Fonts().CjkFont());
    // Bold text keeps its weight in CJK: the collection's bold cut comes first for it.
    ASSERT_NE(renderer->Fonts().CjkBoldFont(), nullptr) << "fonts-noto-cjk ships a bold cut";
    EXPECT_EQ(renderer->Fonts().Gotham()->FontFor(U'한'), renderer->Fonts().CjkBoldFont());

    renderer->DrawText("日本語 한국어", Style("common", 80, TextAlignH::Left), {50, 100, 1000, 200},
                       {1, 1, 1, 1});
    // The box has 1000 x 200 = 200,000 pixels, so this asks for about one percent of it. It shows
    // that something was drawn; which font drew it is settled by the pointer checks above.
    EXPECT_GT(Lit({50, 100, 1000, 200}), 2000);
}

TEST_F(TextTest, DeviceFontsByFileNameAndLabelFallbacks) {
    FontLibrary& fonts = renderer->Fonts();
    EXPECT_EQ(fonts.Get("NotoSans-Bold"), fonts.Gotham()); // the interface face itself
    Font* serif = fonts.Resolve("NotoSerif-Regular");
    // The serif face is optional on the machine running the tests. Without it this check is
    // skipped rather than failed.
    if (serif) {
        EXPECT_EQ(serif->FontFor(U'日'), fonts.CjkFont()); // built with the device fallbacks
    }
    // Resolve and Get differ on an unknown name: Resolve answers null, so a caller can tell that
    // the font is missing, while Get falls back to the common font.
    EXPECT_EQ(fonts.Resolve("NoSuchFont-Regular"), nullptr);
    EXPECT_EQ(fonts.Get("NoSuchFont-Regular"), fonts.Common());
    // A label's own fallback list is tried before the font's.
    TextStyle style = Style("common", 60);
    style.fallbacks = {"gotham"};
    // The text mixes a letter the common font has with one it lacks, so it must split in two: "a"
    // in the label's font and the second segment in whichever fallback has the character.
    const auto& layout = renderer->Text().Layout("a日", style, 1000, 200);
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.lines[0].segments.size(), 2u);
    EXPECT_EQ(layout.lines[0].segments[1].font, fonts.CjkFont()); // gotham lacks it too, so on to cjkFont
}

TEST_F(TextTest, MixedLatinAndCjkSplitIntoRunsOnOneLine) {
    const auto& layout = renderer->Text().Layout("Day 日 7", Style("common", 60), 1000, 200);
    ASSERT_EQ(layout.lines.size(), 1u);
    // A change of font is what opens a new segment. The space before the CJK character stays with
    // the Latin run, hence "Day " with its trailing space below.
    ASSERT_EQ(layout.lines[0].segments.size(), 3u);
    EXPECT_EQ(layout.lines[0].segments[1].font, renderer->Fonts().CjkFont());
    EXPECT_EQ(layout.lines[0].segments[0].text, "Day ");
}

TEST_F(TextTest, OnlyCjkFontIsBuiltWhenThePanCjkFontExists) {
    FontLibrary library;
    library.Add(FontLibrary::COMMON, renderer->Fonts().Common()->Path());
    // The Japanese font is listed first on purpose: the pan-CJK font must win wherever it stands
    // in the list, and then no font for a single language is built.
    std::vector<std::string> paths{"/fonts/NotoSansJP-Regular.otf", renderer->Fonts().CjkFont()->Path()};
    library.SetUpDeviceFonts(paths);
    EXPECT_NE(library.CjkFont(), nullptr);
    EXPECT_EQ(library.JapaneseFont(), nullptr);
    // One font serves all four languages, so each lookup answers the same pointer.
    for (CjkLanguage language : {CjkLanguage::Japanese, CjkLanguage::Korean, CjkLanguage::SimplifiedChinese,
                                 CjkLanguage::TraditionalChinese})
        EXPECT_EQ(library.FontFor(language), library.CjkFont());
}

TEST(FontLocatorTest, FileNamesCompareExactlyWithoutExtension) {
    std::vector<std::string> paths{"/a/NotoSansCJK-Regular.ttc.bak", "/a/NotoSansJP-Regular.otf",
                                   "/b/Noto Sans KR.ttf", "/c/NotoSansCJK-Bold.ttc"};
    // Passing a list searches just that list, so the result does not depend on the fonts installed
    // on the machine.
    EXPECT_EQ(FontLocator::FindByFileName("NotoSansJP-Regular", paths), "/a/NotoSansJP-Regular.otf");
    EXPECT_EQ(FontLocator::FindByFileName("Noto Sans KR", paths), "/b/Noto Sans KR.ttf");
    // Neither near miss may count: the .bak file starts with the wanted name but goes on after
    // ".ttc", and the Bold file differs in its weight. No match is answered with an empty string.
    EXPECT_EQ(FontLocator::FindByFileName("NotoSansCJK-Regular", paths), "");
    EXPECT_EQ(FontLocator::FindByFileName("notosansjp-regular", paths), "");
}

TEST(FontLibraryTest, LanguageFontsWhenThereIsNoPanCjkFont) {
    std::string cjk = FontLocator::FindByFileName("NotoSansCJK-Regular");
    ASSERT_FALSE(cjk.empty());
    FontLibrary library;
    // Symlinks under language names stand for a device with one font per language.
    TempFolder temp;
    std::string dir = temp.Path();
    // The two names follow different conventions, and the library has to recognise the language
    // from either. Both keep the .ttc extension of the collection they point to.
    std::string jp = dir + "/NotoSansJP-Regular.ttc", kr = dir + "/Malgun Gothic.ttc";
    // symlink fails when its target name is already taken, so anything left there has to go first.
    std::remove(jp.c_str());
    std::remove(kr.c_str());
    ASSERT_EQ(symlink(cjk.c_str(), jp.c_str()), 0);
    ASSERT_EQ(symlink(cjk.c_str(), kr.c_str()), 0);
    library.SetUpDeviceFonts({jp, kr});
    // The search goes by the name of the link, not by the file it leads to. Otherwise both paths
    // would count as the pan-CJK font and the language fonts would stay unset.
    EXPECT_EQ(library.CjkFont(), nullptr);
    ASSERT_NE(library.JapaneseFont(), nullptr);
    ASSERT_NE(library.KoreanFont(), nullptr);
    EXPECT_EQ(library.HansFont(), nullptr);
    // Both links lead to the pan-CJK collection: each opens its own language's face.
    EXPECT_EQ(library.JapaneseFont()->FamilyName(), "Noto Sans CJK JP");
    EXPECT_EQ(library.KoreanFont()->FamilyName(), "Noto Sans CJK KR");
    EXPECT_EQ(library.FontFor(CjkLanguage::Japanese), library.JapaneseFont());
    EXPECT_EQ(library.FontFor(CjkLanguage::Korean), library.KoreanFont());
    // A language without a font answers null, not the common font; only CjkLanguage::None is
    // answered with the common one.
    EXPECT_EQ(library.FontFor(CjkLanguage::SimplifiedChinese), nullptr);
    // A font built with the device fallbacks tries the selected language's font first.
    Font* sans = library.Resolve("NotoSans-Regular");
    ASSERT_NE(sans, nullptr);
    // No language has been chosen yet at this point, and the Japanese font comes first.
    EXPECT_EQ(sans->FontFor(U'日'), library.JapaneseFont());
    // Taken before the switch, because the number has to grow when the fallback order changes.
    uint64_t generation = library.Generation();
    library.UseCjkLanguage(CjkLanguage::Korean);
    // The same Font object now answers differently, so the order of its fallbacks is not fixed
    // when it is built.
    EXPECT_EQ(sans->FontFor(U'日'), library.KoreanFont());
    EXPECT_GT(library.Generation(), generation);
    library.UseCjkLanguage(CjkLanguage::SimplifiedChinese); // no font for it: nothing moves
    EXPECT_EQ(sans->FontFor(U'日'), library.KoreanFont());
    std::remove(jp.c_str());
    std::remove(kr.c_str());
}

TEST(FontLibraryTest, TextWithoutACjkLanguageGoesIntoCommon) {
    FontLibrary library;
    library.LoadInterfaceFonts();
    ASSERT_NE(library.Common(), nullptr);
    EXPECT_EQ(library.FontFor(CjkLanguage::None), library.Common());
    // The 0 merely fills the variable when there is no CJK font; the comparison below is skipped
    // in that case.
    long face = library.CjkFont() ? library.CjkFont()->FaceIndex() : 0;
    library.UseCjkLanguage(CjkLanguage::None); // leaves the CJK face as it is
    if (library.CjkFont()) {
        EXPECT_EQ(library.CjkFont()->FaceIndex(), face);
    }
}

TEST(FontLibraryTest, CjkFaceOfACollectionIsFoundByFamilyName) {
    std::string cjk = FontLocator::FindByFileName("NotoSansCJK-Regular");
    ASSERT_FALSE(cjk.empty()) << "fonts-noto-cjk is a project dependency";
    // The test names the family it expects instead of a face index, so it does not depend on the
    // order of the faces inside the collection.
    const std::vector<std::pair<CjkLanguage, std::string>> cases = {
        {CjkLanguage::Japanese, "Noto Sans CJK JP"},
        {CjkLanguage::Korean, "Noto Sans CJK KR"},
        {CjkLanguage::SimplifiedChinese, "Noto Sans CJK SC"},
        {CjkLanguage::TraditionalChinese, "Noto Sans CJK TC"},
    };
    // The same through fontconfig's cache and through a link it has never seen.
    TempFolder temp;
    std::string link = temp.File("korvel-cjk-link.ttc");
    std::remove(link.c_str());
    ASSERT_EQ(symlink(cjk.c_str(), link.c_str()), 0);
    for (const std::string& path : {cjk, link})
        for (const auto& [language, family] : cases) {
            // Opens the file at the index that was found and lets the face name itself. Two paths
            // times four languages make eight such checks.
            Font font("probe", path, FontLibrary::CjkFaceIndex(path, language));
            EXPECT_EQ(font.FamilyName(), family) << path;
        }
    std::remove(link.c_str());
    // A single-face file answers its only face.
    std::string sans = FontLocator::FindByFileName("NotoSans-Regular");
    // An empty path means that Noto Sans was not found, and then there is no single-face file to
    // ask about.
    if (!sans.empty()) {
        EXPECT_EQ(FontLibrary::CjkFaceIndex(sans, CjkLanguage::Korean), 0);
    }
}

TEST(FontTest, MissingFontFileIsInvalidAndDrawsNothing) {
    FontLibrary library;
    // Add hands back a Font even when the file cannot be opened, so a non-null pointer proves
    // nothing and IsValid has to be asked. A caller of AtSize must be ready for null.
    Font* font = library.Add("broken", "/no/such/font.ttf");
    EXPECT_FALSE(font->IsValid());
    EXPECT_EQ(font->AtSize(20), nullptr);
    EXPECT_FALSE(font->HasGlyph(U'A'));
}

TEST(FontTest, Utf8RoundTripsAndBrokenBytesBecomeReplacements) {
    // One character of each UTF-8 length, from one byte to four. For example C3 A9 decodes as
    // (0x03 << 6) | 0x29 = 0xE9.
    std::string text = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x8F\x86"; // a é 日 🏆
    auto decoded = Font::DecodeUtf8(text);
    EXPECT_EQ(decoded, (std::u32string{U'a', U'é', U'日', U'🏆'}));
    EXPECT_EQ(Font::EncodeUtf8(decoded), text);
    // E6 announces three bytes but only two are there. Each of the two becomes its own U+FFFD.
    EXPECT_EQ(Font::DecodeUtf8("\xE6\x97"), (std::u32string{0xFFFD, 0xFFFD}));
    // FF can never start a character. It costs one replacement, and decoding goes on at the next
    // byte, so the "z" survives.
    EXPECT_EQ(Font::DecodeUtf8("\xFFz"), (std::u32string{0xFFFD, U'z'}));
}

TEST_F(TextTest, AlignmentPlacesTheTextInTheBox) {
    // Each case pairs an area the text must touch with one it must leave black. In the centred
    // case the lit area's middle is 390 + 150 = 540 across and 225 + 75 = 300 down, the middle of
    // the 1080 x 600 box.
    struct Case {
        TextAlignH h;
        TextAlignV v;
        DrawRect litArea, darkArea;
    } cases[] = {
        {TextAlignH::Left, TextAlignV::Top, {0, 0, 300, 150}, {700, 0, 380, 600}},
        {TextAlignH::Right, TextAlignV::Bottom, {780, 450, 300, 150}, {0, 0, 380, 600}},
        {TextAlignH::Center, TextAlignV::Middle, {390, 225, 300, 150}, {0, 0, 200, 600}},
    };
    for (const auto& c : cases) {
        // Wipes the previous case's text, which would otherwise light this case's dark area.
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->DrawText("MMM", Style("gotham", 100, c.h, c.v), {0, 0, 1080, 600}, {1, 1, 1, 1});
        EXPECT_GT(Lit(c.litArea), 1000);
        EXPECT_EQ(Lit(c.darkArea), 0);
    }
}

TEST_F(TextTest, WrappingBreaksBetweenWordsAndBetweenCjkCharacters) {
    const auto& words =
        renderer->Text().Layout("one two three four five six",
                                Style("common", 60, TextAlignH::Center, TextAlignV::Middle, true), 300, 1000);
    EXPECT_GE(words.lines.size(), 3u);
    for (const auto& line : words.lines) {
        EXPECT_LE(line.width, 300);
        // Fatal because back() on an empty list of segments is undefined.
        ASSERT_FALSE(line.segments.empty());
        EXPECT_NE(line.segments.back().text.back(), ' '); // trailing spaces trimmed
    }
    // The sentence has no spaces, so it can reach three lines only by breaking between characters.
    const auto& cjk =
        renderer->Text().Layout("今日のパズルを解いてメダルを集めよう",
                                Style("common", 60, TextAlignH::Center, TextAlignV::Middle, true), 300, 1000);
    EXPECT_GE(cjk.lines.size(), 3u);
    for (const auto& line : cjk.lines)
        EXPECT_LE(line.width, 300);
    const auto& breaks = renderer->Text().Layout("a\nb\n\nc", Style("common", 60), 400, 1000);
    // The lines are "a", "b", an empty one and "c": two line breaks in a row keep the empty line
    // between them.
    EXPECT_EQ(breaks.lines.size(), 4u);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    TextStyle style = Style("gotham", 200);
    style.bestFit = true;
    style.minSize = 10;
    // With best fit on, the style's 200 is the largest size allowed and minSize the smallest.
    const auto& fitted = renderer->Text().Layout("A rather long title", style, 500, 300);
    EXPECT_LT(fitted.pixelSize, 200);
    EXPECT_LE(fitted.width, 500);
    // The next size up would not fit.
    TextStyle bigger = Style("gotham", static_cast<float>(fitted.pixelSize + 1));
    EXPECT_GT(renderer->Text().Layout("A rather long title", bigger, 500, 300).width, 500);
    // Text that fits keeps its size.
    EXPECT_EQ(renderer->Text().Layout("Hi", style, 1000, 400).pixelSize, 200);
}

TEST_F(TextTest, StringsAreCachedByTextFontAndSize) {
    DrawRect box{0, 0, 1000, 200};
    renderer->DrawText("42", Style("gotham", 80), box, {1, 0, 0, 1});
    renderer->DrawText("42", Style("gotham", 80), {0, 300, 1000, 200},
                       {0, 1, 0, 1}); // another place and colour
    EXPECT_EQ(renderer->Text().Strings().Count(), 1u);
    renderer->DrawText("42", Style("common", 80), box, {1, 1, 1, 1});
    renderer->DrawText("42", Style("gotham", 81), box, {1, 1, 1, 1});
    renderer->DrawText("43", Style("gotham", 80), box, {1, 1, 1, 1});
    // The first two draws share one entry. Changing the font, the size and then the text adds one
    // each, so 1 + 3 = 4.
    EXPECT_EQ(renderer->Text().Strings().Count(), 4u);
}

// Strings no translation holds: thousands of combining marks on one letter, a word of them
// far wider than the screen, stacked enclosing circles; drawn at many sizes within one frame
// (nothing idle to drop) and then over frames. The memory held stays within the budgets.
TEST_F(TextTest, HostileStringsStayWithinTheCachesBudgets) {
    // The start text is put in once, before the repeated pieces: the first string below is "a"
    // plus 3,000 two-byte marks, 6,001 bytes in all.
    auto repeat = [](const std::string& piece, int times, const std::string& start = "") {
        std::string text = start;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const std::string texts[] = {
        repeat("\xCC\x81", 3000, "a"),       // 3,000 acute accents on one letter
        repeat("a\xCC\x81", 3000),           // one word of 3,000 accented letters
        repeat("\xE2\x83\x9D", 3000, "a"),  // 3,000 enclosing circles
        repeat("\xCC\x81 ", 3000),           // marks on spaces, wrapped
        repeat("W", 20000),                  // a word over the character limit
    };
    // Sizes run from 30 to 200 in steps of 17, which makes 11; with five texts that is 55 draws a
    // frame. The later frames ask for the same strings again, so rebuilding what was dropped is
    // covered too.
    for (int frame = 0; frame < 3; ++frame) {
        for (const auto& text : texts)
            for (float size = 30; size <= 200; size += 17) {
                TextStyle style = Style("common", size, TextAlignH::Left);
                style.wrap = true;
                renderer->DrawText(text, style, {0, 0, 1080, 1920}, {1, 1, 1, 1});
                // Checked after each draw, since a peak inside the frame could be gone by its end.
                EXPECT_LE(renderer->Text().Strings().Bytes(), TextRenderer::STRING_BUDGET_BYTES);
                EXPECT_LE(renderer->Text().LayoutBytes(), TextRenderer::MAX_LAYOUT_BYTES);
            }
        renderer->EndFrame();
        // Also leaves a clean frame open after the last round, so the label below is the only
        // thing lit in it.
        renderer->BeginFrame({0, 0, 0, 1});
    }
    // An ordinary label still draws.
    renderer->DrawText("Statistics", Style("common", 80, TextAlignH::Left), {0, 0, 1000, 200}, {1, 1, 1, 1});
    EXPECT_GT(Lit({0, 0, 1000, 200}), 500);
}

TEST_F(TextTest, ColorTintsTheGlyphs) {
    renderer->DrawText("IIIII", Style("gotham", 200), {0, 0, 1080, 400}, {0, 1, 0, 1});
    auto shot = renderer->Capture();
    // Looks at every second pixel both ways. Smoothed edges are a darker green over black, so they
    // may miss the green count but still add no red or blue, and the other count can be exactly
    // zero.
    int green = 0, other = 0;
    for (int y = 0; y < 400; y += 2)
        for (int x = 0; x < 1080; x += 2) {
            Pixel p = shot.At(x, y);
            green += p.g > 200;
            other += p.r > 30 || p.b > 30;
        }
    EXPECT_GT(green, 100);
    EXPECT_EQ(other, 0);
}

} // namespace
} // namespace korvel
