// The built `korvel` driven line by line through its standard input, as an outside program
// (a solver, a test in another language) drives it: each answer is read before the next
// line is sent, so every line must run as it arrives.

#include "app/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FileSystem.h"
#include <nlohmann/json.hpp>

#include <string>

namespace korvel {
namespace {

// Depth-first, the node itself before its children; null when no node has the name. The result
// points into the tree passed in, so that tree must stay alive while it is used.
const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name) {
    if (node["name"] == name) return &node;
    for (const auto& child : node["children"])
        if (const auto* found = FindNode(child, name)) return found;
    return nullptr;
}

// A data folder whose player has given consent before: these runs are about something else.
std::string ConsentGiven(TempFolder& temp) {
    // Callers invoke this inside the ChildProcess argument list, so the settings are on disk
    // before the program starts.
    std::filesystem::create_directories(temp.File("data"));
    FileSystem::WriteText(temp.File("data/settings.json"), "{\"gdpr.accept\": 1}");
    return temp.File("data");
}

TEST(KorvelStdinTest, EachLineRunsAsItArrivesAndAnswersOnOneLine) {
    // Declared before the process, so it is destroyed after it and the data folder outlives the
    // process object.
    TempFolder temp;
    // "-" in place of a script file makes the program take its lines from standard input.
    ChildProcess korvel(
        {KORVEL_BINARY_DIR "/korvel", "--headless", "--script", "-", "--data-dir", ConsentGiven(temp)},
        {"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(korvel.Started());

    std::string line;
    ASSERT_TRUE(korvel.WriteLine("dump -"));
    // Input is still open here, so a program that collected its whole script before running it
    // would have nothing to answer yet.
    ASSERT_TRUE(korvel.ReadLine(line)) << "no answer to the first line while input stays open";
    auto tree = nlohmann::json::parse(line);
    EXPECT_NE(FindNode(tree, "statsButton"), nullptr);

    // Neither a comment nor a wait may print anything. A stray line from either would be read
    // below as the answer to "state -" and put each later answer one behind.
    ASSERT_TRUE(korvel.WriteLine("# a comment answers nothing"));
    ASSERT_TRUE(korvel.WriteLine("wait 3")); // start-up reaches the home screen
    ASSERT_TRUE(korvel.WriteLine("state -"));
    ASSERT_TRUE(korvel.ReadLine(line));
    auto state = nlohmann::json::parse(line);
    EXPECT_EQ(state["screen"], "MainScene");
    EXPECT_TRUE(state["dialogs"].is_array());

    ASSERT_TRUE(korvel.WriteLine("tap navigation/statsButton"));
    ASSERT_TRUE(korvel.WriteLine("wait 2.5"));
    ASSERT_TRUE(korvel.WriteLine("state -"));
    ASSERT_TRUE(korvel.ReadLine(line));
    EXPECT_EQ(nlohmann::json::parse(line)["screen"], "StatsScene");

    ASSERT_TRUE(korvel.WriteLine("quit"));
    EXPECT_EQ(korvel.Wait(), 0);
}

// The four taps run in one process, so each page is entered from the one before it and the last
// step returns to the start.
TEST(KorvelStdinTest, AnOutsideProgramWalksTheBarToEveryPageAndBackHome) {
    TempFolder temp;
    ChildProcess korvel(
        {KORVEL_BINARY_DIR "/korvel", "--headless", "--script", "-", "--data-dir", ConsentGiven(temp)},
        {"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(korvel.Started());
    ASSERT_TRUE(korvel.WriteLine("wait 3"));
    struct Step {
        const char* tab;
        const char* screen;
    } steps[] = {
        {"dayChallengeButton", "DailyScene"}, {"awardsButton", "AwardsScene"},
        {"statsButton", "StatsScene"},        {"homeButton", "MainScene"},
    };
    std::string line;
    for (const auto& step : steps) {
        ASSERT_TRUE(korvel.WriteLine(std::string("tap navigation/") + step.tab));
        ASSERT_TRUE(korvel.WriteLine("wait 2.5"));
        // That tutorial is a dialog over the page, so it is closed before the next tab is tapped.
        // One write carries two script lines, split by the embedded newline.
        if (std::string(step.tab) == "dayChallengeButton") // the first entry's daily tutorial
            ASSERT_TRUE(korvel.WriteLine("back\nwait 1"));
        ASSERT_TRUE(korvel.WriteLine("state -"));
        ASSERT_TRUE(korvel.ReadLine(line));
        // The tab name is printed on failure because the steps share this one check.
        EXPECT_EQ(nlohmann::json::parse(line)["screen"], step.screen) << step.tab;
    }
    ASSERT_TRUE(korvel.WriteLine("quit"));
    EXPECT_EQ(korvel.Wait(), 0);
}

TEST(KorvelStdinTest, ABadLineStopsWithExitCodeTwo) {
    TempFolder temp;
    ChildProcess korvel(
        {KORVEL_BINARY_DIR "/korvel", "--headless", "--script", "-", "--data-dir", ConsentGiven(temp)},
        {"SDL_AUDIODRIVER=dummy"}, true);
    ASSERT_TRUE(korvel.WriteLine("wait 0.1"));
    // An unknown verb on standard input gives the same exit code as one in a script file, and it
    // ends the process although its input is still open.
    ASSERT_TRUE(korvel.WriteLine("jump"));
    EXPECT_EQ(korvel.Wait(), 2);
}

TEST(KorvelStdinTest, TheEndOfInputEndsTheRun) {
    TempFolder temp;
    ChildProcess korvel(
        {KORVEL_BINARY_DIR "/korvel", "--headless", "--script", "-", "--data-dir", ConsentGiven(temp)},
        {"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(korvel.WriteLine("wait 0.5"));
    // Closing the input without "quit" is a normal ending: the lines already sent are run and the
    // exit code is 0.
    korvel.CloseInput();
    EXPECT_EQ(korvel.Wait(), 0);
}

} // namespace
} // namespace korvel
