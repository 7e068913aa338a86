// Parsing of the command line and of headless scripts (running them is tested through the
// built executable in KorvelBinaryTest).

#include "app/Script.h"
#include "app/AppOptions.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// Parsing does not run anything, so the node paths and files named here need not exist.
TEST(ScriptTest, EveryVerbParsesWithItsArguments) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(Script::Parse("# a comment\n"
                              "tap MainScene/buttonNew\n"
                              "\n"
                              "tapTile 12   # trailing comment\n"
                              "swipe Board -200 0.5\n"
                              "back\n"
                              "wait 1.5\n"
                              "shot out/a.png\n"
                              "dump tree.json\n"
                              "expect Title/label Daily #7 puzzle\n"
                              "pause\n"
                              "resume\n"
                              "quit\n"
                              "state -\n"
                              "swipeTile 7 -120 0\n"
                              "hold PlayScene/buttonPeek\n"
                              "release PlayScene/buttonPeek\n",
                              cmds, error))
        << error;
    // 17 lines go in; the comment line and the blank line yield no command, which leaves 15.
    ASSERT_EQ(cmds.size(), 15u);
    EXPECT_EQ(cmds[0].verb, ScriptVerb::Tap);
    EXPECT_EQ(cmds[0].path, "MainScene/buttonNew");
    EXPECT_EQ(cmds[0].line, 2);
    // The trailing comment was cut off before the number was read.
    EXPECT_EQ(cmds[1].number, 12);
    EXPECT_EQ(cmds[2].path, "Board");
    EXPECT_FLOAT_EQ(cmds[2].dx, -200);
    EXPECT_FLOAT_EQ(cmds[2].dy, 0.5f);
    EXPECT_EQ(cmds[3].verb, ScriptVerb::Back);
    EXPECT_DOUBLE_EQ(cmds[4].seconds, 1.5);
    EXPECT_EQ(cmds[5].path, "out/a.png");
    EXPECT_EQ(cmds[6].verb, ScriptVerb::Dump);
    EXPECT_EQ(cmds[7].path, "Title/label");
    EXPECT_EQ(cmds[7].text, "Daily #7 puzzle"); // spaces and "#" kept in the text
    // Parsing goes on past "quit" and the commands after it are still stored; it takes effect only
    // when the script is run.
    EXPECT_EQ(cmds[10].verb, ScriptVerb::Quit);
    EXPECT_EQ(cmds[11].verb, ScriptVerb::State);
    EXPECT_EQ(cmds[11].path, "-"); // standard output
    EXPECT_EQ(cmds[12].verb, ScriptVerb::SwipeTile);
    EXPECT_EQ(cmds[12].number, 7);
    EXPECT_FLOAT_EQ(cmds[12].dx, -120);
    EXPECT_FLOAT_EQ(cmds[12].dy, 0);
    EXPECT_EQ(cmds[13].verb, ScriptVerb::Hold);
    EXPECT_EQ(cmds[13].path, "PlayScene/buttonPeek");
    EXPECT_EQ(cmds[14].verb, ScriptVerb::Release);
    EXPECT_EQ(cmds[14].path, "PlayScene/buttonPeek");
}

// Each message is compared whole, so these texts are fixed wording. One bad line fails the entire
// parse, even when the lines before it are good.
TEST(ScriptTest, BadLinesStopWithTheLineNumber) {
    // Rules worth knowing from the cases: verbs are case-sensitive, tile numbers start at 1 while
    // rows and columns start at 0, and surplus words are refused just like missing ones. "nan" is
    // listed because number parsers commonly accept it, and a plain below-or-above range test lets
    // it through.
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"tap A\njump B\n", "line 2: unknown verb \"jump\""},
        {"Tap A\n", "line 1: unknown verb \"Tap\""},
        {"tap\n", "line 1: tap wants a node path"},
        {"tap A B\n", "line 1: tap wants a node path"},
        {"hold\n", "line 1: hold wants a node path"},
        {"release A B\n", "line 1: release wants a node path"},
        {"tapTile x\n", "line 1: tapTile wants a tile number"},
        {"tapTile 2.5\n", "line 1: tapTile wants a tile number"},
        {"tapCell 1\n", "line 1: tapCell wants ROW COL"},
        {"tapCell 1 x\n", "line 1: tapCell wants a row and a column (from 0)"},
        {"tapCell -1 0\n", "line 1: tapCell wants a row and a column (from 0)"},
        {"tapCell 0.5 0\n", "line 1: tapCell wants a row and a column (from 0)"},
        {"swipe A 10\n", "line 1: swipe wants PATH DX DY"},
        {"swipe A 10 up\n", "line 1: swipe wants numbers for DX DY"},
        {"swipeTile 7 10\n", "line 1: swipeTile wants N DX DY"},
        {"swipeTile 0 10 0\n", "line 1: swipeTile wants a tile number"},
        {"swipeTile 7 left 0\n", "line 1: swipeTile wants numbers for DX DY"},
        {"wait -1\n", "line 1: wait wants seconds (0 to 36000)"},
        {"wait soon\n", "line 1: wait wants seconds (0 to 36000)"},
        {"wait nan\n", "line 1: wait wants seconds (0 to 36000)"},
        {"shot\n", "line 1: shot wants a file"},
        {"expect A\n", "line 1: expect wants PATH TEXT"},
        {"back now\n", "line 1: back wants nothing after it"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the check.
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(Script::Parse(c.source, cmds, error)) << c.source;
        EXPECT_EQ(error, c.message) << c.source;
    }
}

// Cuts a command line into words at spaces, standing in for the shell; it knows no quotes. "--size
// 100" has its space at index 6, giving "--size" and then "100" from index 7.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find(' ', start);
        // The last word has no space after it and runs to the end of the line.
        if (end == std::string::npos) end = line.size();
        // Start and end are equal when two spaces meet or the line opens with one; no empty word
        // is added then.
        if (end > start) out.push_back(line.substr(start, end - start));
        // May step one past the end of the line, which the loop condition catches before start is
        // used again.
        start = end + 1;
    }
    return out;
}

TEST(AppOptionsTest, EveryOptionIsRead) {
    AppOptions options;
    std::string error;
    // The words begin with the first option; there is no program name in front.
    ASSERT_TRUE(AppOptions::Parse(
        Split("--headless --size 720x1280 --frames 30 --screenshot s.png --script - --dump t.json "
              "--data-dir /tmp/d --locale ja-JP --now 2026-03-01T08:30:00 --seed 42 "
              "--no-shuffle --frame-times f.txt"),
        options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 1280);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.screenshot, "s.png");
    // A lone "-" counts as a value although it begins with a dash.
    EXPECT_EQ(options.script, "-"); // the lines come from standard input
    EXPECT_EQ(options.dump, "t.json");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.locale, "ja-JP");
    EXPECT_EQ(options.now, "2026-03-01T08:30:00");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_TRUE(options.noShuffle);
    EXPECT_EQ(options.frameTimes, "f.txt");
}

TEST(AppOptionsTest, BadOptionsAreRefused) {
    // Besides unknown names and missing values, the list covers a zero width, characters left over
    // after a valid size, negative counts and a date without a time. "--data-dir --headless" shows
    // that an option is not swallowed as the value of the one before it.
    const char* bad[] = {"--size 100",    "--size 0x100", "--size 10x20x",         "--frames -3",
                         "--frames many", "--seed -1",    "--now 2026-03-01",      "--now tomorrow",
                         "--wibble",      "--screenshot", "--data-dir --headless", "--dump",
                         "--frame-times"};
    for (const char* line : bad) {
        AppOptions options;
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(Split(line), options, error)) << line;
        // The wording is left open here; a refusal only has to say something.
        EXPECT_FALSE(error.empty()) << line;
    }
}

} // namespace
} // namespace korvel
