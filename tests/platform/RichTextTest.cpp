// Rich labels: the markup, colours drawn per run, and taps on links.

#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/RichText.h"
#include "platform/Text.h"
#include "platform/TextLinks.h"
#include "platform/TextMeasure.h"
#include "support/PixelProbe.h"
#include "support/TestApp.h"
#include "support/TextStyles.h"

namespace korvel {
namespace {

// Holds only for code points up to 127, where the single UTF-8 byte equals the code point.
std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s)
        out += static_cast<char>(c); // the cases are ASCII
    return out;
}

// Each run written as [text|#rrggbb|b|link], with only the attributes it has.
std::string Describe(const RichText& rich) {
    std::string out;
    for (const auto& run : rich.runs) {
        out += "[" + Utf8(run.text);
        if (run.color) {
            // Seven characters of "#rrggbb" and the terminator, which is enough as long as each
            // channel lies in 0 to 1.
            char hex[8];
            // Adding 0.5 makes the cast round to the nearest value instead of cutting down: a
            // channel stored as 47/255 may come back as 46.99999, which would otherwise print as
            // 2e and not 2f.
            std::snprintf(hex, sizeof hex, "#%02x%02x%02x", static_cast<int>(run.color->r * 255 + 0.5f),
                          static_cast<int>(run.color->g * 255 + 0.5f),
                          static_cast<int>(run.color->b * 255 + 0.5f));
            out += std::string("|") + hex;
        }
        if (run.bold) out += "|b";
        // A negative link means the run has none; other values index rich.links, so the id itself
        // is printed and a wrong index shows up as a wrong name.
        if (run.link >= 0) out += "|" + rich.links[static_cast<size_t>(run.link)];
        out += "]";
    }
    return out;
}

TEST(RichText, ParsesColourLinkAndBoldRuns) {
    struct Case {
        std::u32string markup;
        std::string runs;
    } cases[] = {
        {U"plain words", "[plain words]"},
        {U"Read <#2F80ED>the terms</color> now", "[Read ][the terms|#2f80ed][ now]"},
        {U"<#2F80ED><link=\"privacy\">Privacy</link></color>.", "[Privacy|#2f80ed|privacy][.]"},
        {U"<link=terms>a <b>bold</b> b</link>", "[a |terms][bold|b|terms][ b|terms]"},
        // Not tags of ours: kept as written.
        {U"1 < 2 and <i>x</i>", "[1 < 2 and <i>x</i>]"},
        {U"a lone <#2F80ED without end", "[a lone <#2F80ED without end]"},
        {U"<#12345>five digits</color>", "[<#12345>five digits</color>]"},
        {U"nothing to close</color></link>", "[nothing to close</color></link>]"},
        // Left open: runs to the end.
        {U"<b>all bold", "[all bold|b]"},
        // Nested colours: the inner wins, the outer returns after it.
        {U"<#FF0000>r<#00FF00>g</color>r</color>", "[r|#ff0000][g|#00ff00][r|#ff0000]"},
    };
    // The whole run list is compared as one string, so a wrong split, a lost attribute or a tag
    // left in the text fails the same check; the markup is printed to tell the cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(Describe(RichText::Parse(c.markup)), c.runs) << Utf8(c.markup);
    // Ids are stored in the order their links appear, and the bold run before them adds no entry.
    EXPECT_EQ(RichText::Parse(U"<b>x</b><link=\"a\">y</link><link=\"b\">z</link>").links,
              (std::vector<std::string>{"a", "b"}));
}

TEST(RichText, TagsTakeNoRoomAndColourTheirRun) {
    auto renderer = Renderer::CreateHeadless(1080, 1920);
    ASSERT_NE(renderer, nullptr);
    TextStyle rich = Style("common", 80, TextAlignH::Left);
    rich.richText = true;
    TextStyle plain = Style("common", 80, TextAlignH::Left);
    // Runs are measured apart, so kerning across a run's edge may cost a pixel.
    EXPECT_NEAR(renderer->Text().Layout("<#FF0000>RED</color> white", rich, 1000, 200).width,
                renderer->Text().Layout("RED white", plain, 1000, 200).width, 2);

    renderer->BeginFrame({0, 0, 0, 1});
    // The white passed here is the base colour: it shows in the second word, while the tag's red
    // replaces it in the first.
    renderer->DrawText("<#FF0000>HHHH</color> HHHH", rich, {40, 40, 1000, 160}, {1, 1, 1, 1});
    std::vector<Pixel> left, right;
    // The boxes are x, y, width and height, so they cover x 40 to 220 and 300 to 480; the strip
    // between them is not sampled.
    CountLitPixels(renderer->Capture(), {40, 40, 180, 160}, &left);
    CountLitPixels(renderer->Capture(), {300, 40, 180, 160}, &right);
    // The limits count only strongly coloured pixels. A glyph edge blended with the black
    // background, say r near 128, counts for neither colour, and a white pixel fails the red test
    // through its green and blue.
    int redOnly = 0, white = 0;
    for (auto p : left)
        redOnly += p.r > 200 && p.g < 60 && p.b < 60;
    for (auto p : right)
        white += p.r > 200 && p.g > 200 && p.b > 200;
    EXPECT_GT(redOnly, 500);
    EXPECT_GT(white, 500);
}

TEST(TextLinks, ATapOnALinkReportsItsIdAndATapBesideItNothing) {
    std::vector<std::string> clicked;
    Node* labelNode = nullptr;
    // The builder fills labelNode, which the test reads once the app exists. Both captured locals
    // are declared before the app and so outlive it, which keeps the link callback's reference to
    // clicked valid.
    TestApp app([&](TestApp& a) {
        Node& n = a.Root().AddChild("consentText");
        n.sizeDelta = {900, 200};
        auto& text = n.Add<Text>();
        text.font = "common";
        text.fontSize = 48;
        text.alignment = TextAlign::Left;
        text.richText = true;
        text.text = "<link=\"privacy\">Privacy</link> and some plain words";
        n.Add<TextLinks>().onLinkClick.Subscribe([&](const std::string& id) { clicked.push_back(id); });
        labelNode = &n;
    });
    app.Step();
    Rect rect = labelNode->WorldRect();
    // The text is left aligned, so 40 pixels in from the left edge falls on the link's word, while
    // 700 is past that word but still inside the 900 wide label.
    Vec2 onLink{rect.x + 40, rect.y + rect.height / 2};
    Vec2 besideIt{rect.x + 700, rect.y + rect.height / 2};
    // The hit test is asserted before any tap, so a wrong point stops the test here and is not
    // mistaken for an input failure.
    ASSERT_EQ(labelNode->Get<TextLinks>()->LinkAt(onLink), "privacy");
    ASSERT_EQ(labelNode->Get<TextLinks>()->LinkAt(besideIt), "");

    Input& input = app.GetEngine().GetInput();
    for (Vec2 p : {onLink, besideIt}) {
        // Press and release are both queued before the step, so one frame handles the whole tap.
        input.PointerDown(p);
        input.PointerUp(p);
        app.Step();
    }
    EXPECT_EQ(clicked, (std::vector<std::string>{"privacy"}));
}

} // namespace
} // namespace korvel
