// Measuring labels and layouts without drawing a frame.

#include <gtest/gtest.h>

#include "platform/ContentSizeFitter.h"
#include "platform/Layout.h"
#include "platform/LayoutSize.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/TextMeasure.h"

namespace korvel {
namespace {

// Long enough to need more than one line at size 40 in the inner widths used below, 552 and 768;
// the tests on wrapped heights rely on that.
const char* SENTENCE = "The quick brown fox jumps over the lazy dog again and again";

// The labels share one font, so their heights can be compared with LineHeight at the same size.
// The returned reference belongs to the node and ends with it.
Text& Label(Node& node, const std::string& text, float size = 40, bool wrap = true) {
    auto& label = node.Add<Text>();
    label.text = text;
    label.font = "common";
    label.fontSize = size;
    label.wrap = wrap;
    return label;
}

// Measures the height of one line instead of fixing a number, so the expectations do not depend on
// the metrics of the font. The text has no line break, and PreferredSize does not wrap, so the
// result is a single line.
float LineHeight(float size) {
    Node probe;
    return TextMeasure::PreferredSize(Label(probe, "Ag", size)).y;
}

TEST(TextMeasure, UnwrappedSizeIsTheWidestParagraphByItsLines) {
    Node one, two;
    Vec2 single = TextMeasure::PreferredSize(Label(one, "Statistics"));
    Vec2 lines = TextMeasure::PreferredSize(Label(two, "Stat\nStatistics\nSt"));
    EXPECT_GT(single.x, 100);
    EXPECT_FLOAT_EQ(single.y, LineHeight(40));
    EXPECT_FLOAT_EQ(lines.x, single.x); // the widest of the three paragraphs
    EXPECT_FLOAT_EQ(lines.y, 3 * LineHeight(40));
}

TEST(TextMeasure, WrappedHeightGrowsAsTheBoxNarrows) {
    Node node;
    Text& label = Label(node, SENTENCE);
    float width = TextMeasure::PreferredSize(label).x;
    float line = LineHeight(40);
    // A box exactly as wide as the unwrapped text is the edge case: the last word must not move to
    // a second line.
    EXPECT_FLOAT_EQ(TextMeasure::PreferredHeight(label, width), line);
    float half = TextMeasure::PreferredHeight(label, width / 2);
    float quarter = TextMeasure::PreferredHeight(label, width / 4);
    // Breaks fall between words and leave unused space at line ends, so half the width can need
    // more than two lines. Hence a lower bound and not an exact height.
    EXPECT_GE(half, 2 * line);
    EXPECT_GT(quarter, half);
    // A label that does not wrap keeps its one line whatever the box.
    label.wrap = false;
    EXPECT_FLOAT_EQ(TextMeasure::PreferredHeight(label, width / 4), line);
}

TEST(TextMeasure, JapaneseWrapsBetweenCharacters) {
    Node node;
    Text& label = Label(node, "日本語のテキストは文字の間で折り返します");
    float width = TextMeasure::PreferredSize(label).x;
    ASSERT_GT(width, 0) << "the device CJK font is a project dependency";
    // The text has no spaces, so it reaches three lines only if a break may fall between two
    // characters.
    EXPECT_GE(TextMeasure::PreferredHeight(label, width / 3), 3 * LineHeight(40));
}

TEST(TextMeasure, BestFitShrinksOnlyWhatDoesNotFit) {
    Node node;
    Text& label = Label(node, SENTENCE, 40, false);
    label.bestFit = true;
    // With bestFit on, the size is chosen from 20 to 60 and the fontSize of 40 passed above no
    // longer decides it.
    label.bestFitMin = 20;
    label.bestFitMax = 60;
    float full = TextMeasure::PreferredSize(label).x; // measured at the largest size
    EXPECT_FLOAT_EQ(TextMeasure::FittedFontSize(label, {full + 10, 200}), 60);
    // At 0.7 of the width needed for size 60, the fit should be near 0.7 * 60 = 42. That is well
    // inside the range, so neither limit hides the result.
    float shrunk = TextMeasure::FittedFontSize(label, {full * 0.7f, 200});
    EXPECT_LT(shrunk, 60);
    EXPECT_GE(shrunk, 20);
    EXPECT_FLOAT_EQ(TextMeasure::FittedFontSize(label, {10, 10}), 20); // never below the minimum
}

// Anchors and pivot at the top left keep the top edge in place when a fitter changes the height,
// so the holder grows downwards.
std::unique_ptr<Node> Holder(Vec2 size) {
    auto holder = std::make_unique<Node>("Holder");
    holder->anchorMin = holder->anchorMax = {0, 1};
    holder->pivot = {0, 1};
    holder->sizeDelta = size;
    return holder;
}

// sizeDelta is the node's size here because the anchors of a new child meet in one point; with
// stretched anchors it would be added to the span.
Node& Box(Node& parent, const std::string& name, Vec2 size) {
    Node& n = parent.AddChild(name);
    n.sizeDelta = size;
    return n;
}

TEST(LayoutSize, VerticalListMeasuresItsChildrenWithAWrappedLabelAtTheInnerWidth) {
    auto holder = Holder({600, 100});
    auto& list = holder->Add<VerticalLayout>();
    // In the order left, right, top, bottom: 48 in all across, and 48 above with 16 below.
    list.padding = {24, 24, 48, 16};
    list.spacing = 16;
    list.controlChildWidth = list.controlChildHeight = true;
    list.childForceExpandWidth = true;
    Box(*holder, "title", {10, 10}).Add<LayoutElement>().preferredHeight = 120;
    Node& body = holder->AddChild("body");
    Text& text = Label(body, SENTENCE);
    // Must add neither a height nor a second gap of 16 to the sum checked below.
    holder->AddChild("hidden").SetActive(false);

    float bodyHeight = TextMeasure::PreferredHeight(text, 600 - 48);
    ASSERT_GT(bodyHeight, LineHeight(40)); // the sentence needs two lines or more at 552
    Vec2 preferred = LayoutSize::Preferred(*holder);
    // Top padding, title, one gap, body and bottom padding. The title counts with its preferred
    // 120 and not its box height of 10, and the holder's own height of 100 plays no part.
    EXPECT_FLOAT_EQ(preferred.y, 48 + 120 + 16 + bodyHeight + 16);
    // Across: the widest child as it asks, the wrapped label at its unwrapped width.
    EXPECT_FLOAT_EQ(preferred.x, 48 + TextMeasure::PreferredSize(text).x);

    // The pass places the label at that height.
    holder->ApplyLayouts();
    EXPECT_FLOAT_EQ(body.Size().y, bodyHeight);
    // The body gets the inner width, 600 - 48 = 552, and not the wider unwrapped width that the
    // label asks for.
    EXPECT_FLOAT_EQ(body.Size().x, 552);
}

TEST(LayoutSize, ElementValuesWinAxisByAxis) {
    Node node;
    Label(node, "Wide label text", 40, false);
    auto& element = node.Add<LayoutElement>();
    // The height is left unset, so that axis falls through to the label.
    element.preferredWidth = 900;
    Vec2 size = LayoutSize::Preferred(node);
    EXPECT_FLOAT_EQ(size.x, 900);
    EXPECT_FLOAT_EQ(size.y, LineHeight(40)); // still the label's
}

TEST(ContentSizeFitter, ContentHeightFollowsItsChildrenAndAListAboveSeesIt) {
    // A scroll list of two cards whose heights come from their text.
    auto list = Holder({800, 400});
    auto& column = list->Add<VerticalLayout>();
    // Child heights are not controlled by this column: each card's own fitter sets them, and the
    // column just stacks the results.
    column.spacing = 32;
    column.controlChildWidth = true;
    column.childForceExpandWidth = true;
    auto& listFit = list->Add<ContentSizeFitter>();
    listFit.verticalFit = FitMode::PreferredSize;

    std::vector<Node*> cards;
    for (const char* words : {"Short", SENTENCE}) {
        Node& card = list->AddChild("card");
        auto& inner = card.Add<VerticalLayout>();
        inner.padding = {16, 16, 16, 16};
        inner.controlChildWidth = inner.controlChildHeight = inner.childForceExpandWidth = true;
        // Makes the card as high as its text plus 16 above and below, at the width that the list
        // gives it.
        card.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        Label(card.AddChild("text"), words);
        cards.push_back(&card);
    }
    // One pass has to settle widths from the list down and heights from the text up: a card needs
    // its width of 800 before its text can wrap, and the list needs both card heights before it
    // can fit itself.
    list->ApplyLayouts();

    float shortHeight = 32 + LineHeight(40);
    EXPECT_FLOAT_EQ(cards[0]->Size().y, shortHeight);
    EXPECT_GT(cards[1]->Size().y, shortHeight); // wraps at 800 - 32
    // The list's starting height of 400 is replaced by the sum of its content.
    EXPECT_FLOAT_EQ(list->Size().y, cards[0]->Size().y + 32 + cards[1]->Size().y);
    // Stacked by their fitted heights, the second right under the first.
    EXPECT_FLOAT_EQ(cards[0]->WorldRect().y - 32, cards[1]->WorldRect().Top());
    // The text inside the second card fills its padded rect.
    Node& text = cards[1]->Child(0);
    EXPECT_FLOAT_EQ(text.Size().y, cards[1]->Size().y - 32);
}

TEST(ContentSizeFitter, ALabelFitsItsTextAndKeepsTheAxesLeftAlone) {
    auto parent = Holder({1080, 1920});
    Node& node = Box(*parent, "label", {10, 77});
    Text& text = Label(node, "Daily", 56, false);
    node.Add<ContentSizeFitter>().horizontalFit = FitMode::PreferredSize;
    parent->ApplyLayouts();
    EXPECT_FLOAT_EQ(node.Size().x, TextMeasure::PreferredSize(text).x);
    EXPECT_FLOAT_EQ(node.Size().y, 77);

    // Stretched anchors: the fitted size still comes out, through sizeDelta.
    node.SetAnchors({0, 0}, {1, 1});
    node.Get<ContentSizeFitter>()->verticalFit = FitMode::MinSize;
    node.Add<LayoutElement>().minHeight = 132;
    parent->ApplyLayouts();
    // Stretched over a parent 1920 high, the node's height is 1920 + sizeDelta.y, so the fitter
    // has to arrive at 132 - 1920 = -1788.
    EXPECT_FLOAT_EQ(node.Size().y, 132);
    EXPECT_FLOAT_EQ(node.Size().x, TextMeasure::PreferredSize(text).x);
}

} // namespace
} // namespace korvel
