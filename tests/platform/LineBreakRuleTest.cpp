// Japanese and Chinese line breaking in the real text layout: no line starts with a closing
// mark or a small kana, none ends with an opening bracket, for each string at each width.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/FontLibrary.h"
#include "platform/LineBreakRule.h"
#include "platform/TextRenderer.h"

namespace korvel {
namespace {

std::vector<std::string> Lines(TextRenderer& text, const std::string& s, float width) {
    TextStyle style;
    style.font = "common";
    style.size = 40;
    style.wrap = true;
    std::vector<std::string> lines;
    for (const TextLine& line : text.Layout(s, style, width, 10000).lines) {
        std::string joined;
        for (const TextSegment& segment : line.segments)
            joined += segment.text;
        lines.push_back(joined);
    }
    return lines;
}

TEST(LineBreakRule, JapaneseAndChineseLinesKeepTheirMarksWhereTheyBelong) {
    FontLibrary fonts;
    fonts.LoadInterfaceFonts();
    TextRenderer text(fonts);
    TextStyle one;
    one.font = "common";
    one.size = 40;
    float glyph = static_cast<float>(text.Layout("日", one, 10000, 10000).width);
    ASSERT_GT(glyph, 0) << "the device CJK font is a project dependency";

    struct Case {
        const char* locale;
        const char* text;
        int columns; // the box's width in ideographs
        std::vector<std::string> lines;
    } cases[] = {
        // The statistics' empty state: its last "。" would stand on a line of its own.
        {"ja",
         "まだ記録がありません。ゲームをクリアすると表示されます。",
         9,
         {"まだ記録がありませ", "ん。ゲームをクリア", "すると表示されま", "す。"}},
        {"ja", "「はい」と言った。", 2, {"「は", "い」", "と", "言っ", "た。"}},
        {"ja", "ちょっとコーヒー", 1, {"ちょっ", "と", "コー", "ヒー"}},
        {"ja", "東京、大阪・名古屋", 2, {"東", "京、", "大", "阪・", "名古", "屋"}},
        {"zh-Hans", "你好，世界。（测试）", 2, {"你", "好，", "世", "界。", "（测", "试）"}},
        {"zh-Hans", "今天天气很好！我们去公园吧？", 4, {"今天天气", "很好！我", "们去公园", "吧？"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text + " in " + std::to_string(c.columns));
        std::vector<std::string> lines = Lines(text, c.text, glyph * (static_cast<float>(c.columns) + 0.5f));
        EXPECT_EQ(lines, c.lines);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::u32string line = Font::DecodeUtf8(lines[i]);
            ASSERT_FALSE(line.empty());
            if (i > 0) EXPECT_FALSE(LineBreakRule::NoLineStart(line.front())) << lines[i];
            if (i + 1 < lines.size()) EXPECT_FALSE(LineBreakRule::NoLineEnd(line.back())) << lines[i];
        }
    }
}

TEST(LineBreakRule, LatinWrappingIsUnchanged) {
    FontLibrary fonts;
    fonts.LoadInterfaceFonts();
    TextRenderer text(fonts);
    TextStyle one;
    one.font = "common";
    one.size = 40;
    float word = static_cast<float>(text.Layout("Statistics", one, 10000, 10000).width);
    EXPECT_EQ(Lines(text, "Statistics (all)", word + 4), (std::vector<std::string>{"Statistics", "(all)"}));
}

} // namespace
} // namespace korvel
