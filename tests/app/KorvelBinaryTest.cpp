// The built `korvel` executable, run headless the way scripts and CI run it.

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FileSystem.h"
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace korvel {
namespace {

// Outcome of one run of the executable, as handed back by Korvel().
struct RunResult {
    // Stays -1 when the process could not be started or did not exit normally, so it matches none
    // of the exit codes the tests expect (0, 1 or 2).
    int code = -1;
    std::string output; // stdout and stderr together
};

// Each test gets its own fixture object and so its own temp folder. Runs within one test share
// that folder, so a later run finds the files and player data an earlier one left.
class KorvelBinaryTest : public ::testing::Test {
protected:
    // Runs the program through the shell with the temp folder as working directory, so a relative
    // name in args such as out.png ends up where temp.File("out.png") looks. args is pasted in
    // unquoted and the shell splits it into words. env lands directly before the program path, so
    // it may hold assignments (A=b) or a whole `env -u NAME` prefix.
    RunResult Korvel(const std::string& args, const std::string& env = "") {
        // Consent was given before: these runs are about something else.
        std::filesystem::create_directories(temp.File("data"));
        // Written only when absent, so a second run in the same test keeps the settings the first
        // one left.
        if (!std::filesystem::exists(temp.File("data/settings.json")))
            FileSystem::WriteText(temp.File("data/settings.json"), "{\"gdpr.accept\": 1}");
        // KORVEL_BINARY_DIR is a string literal that the compiler joins to its neighbours.
        // --data-dir comes after args, so an option left without a value at the end of args is
        // followed by another option, not by the end of the line.
        std::string command = "cd '" + temp.Path() + "' && " + env + " '" KORVEL_BINARY_DIR "/korvel' " +
                              args + " --data-dir '" + temp.File("data") + "' 2>&1";
        RunResult run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 4096> buffer;
        size_t n;
        // Drains the pipe until end of file before pclose: a child with much to say would
        // otherwise block on a full pipe or be cut off. Appending by count keeps any zero bytes.
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            run.output.append(buffer.data(), n);
        int status = pclose(pipe);
        // pclose returns a wait status, not the exit code itself, so the code has to be taken out
        // with the macros.
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    // Saves the script under one fixed name and returns its path, so each call replaces the script
    // before it. The unnamed stream is destroyed at the end of its statement, which flushes and
    // closes the file before the program is launched to read it.
    std::string Script(const std::string& text) {
        std::string path = temp.File("script.txt");
        std::ofstream(path) << text;
        return path;
    }
    // Returns the raw bytes of a file. A missing file gives an empty string and no error, so a
    // test that parses the result first asserts that the run succeeded.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Width and height from a PNG header; {0, 0} when it is not a PNG.
    static std::pair<int, int> PngSize(const std::string& path) {
        std::string data = Read(path);
        // A PNG opens with an 8-byte signature holding "PNG" at bytes 1 to 3. The header chunk's
        // length and type take the next 8 bytes, then come width at 16 and height at 20, so 24
        // bytes are needed before anything can be read.
        if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return {0, 0};
        // Joins four bytes, highest first. The casts matter because plain char may be signed and a
        // byte above 127 would spread its sign bits over the others. Example: 00 00 04 38 gives 4
        // * 256 + 56 = 1080.
        auto be = [&](size_t at) {
            return (static_cast<unsigned char>(data[at]) << 24) |
                   (static_cast<unsigned char>(data[at + 1]) << 16) |
                   (static_cast<unsigned char>(data[at + 2]) << 8) | static_cast<unsigned char>(data[at + 3]);
        };
        return {static_cast<int>(be(16)), static_cast<int>(be(20))};
    }
    // Depth-first search that tests a node before its children and returns the first match, or
    // null. The pointer leads into the given tree, which must outlive it. Each node needs both
    // "name" and "children", since reading a missing key of a const object is not allowed.
    static const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name) {
        if (node["name"] == name) return &node;
        for (const auto& child : node["children"])
            if (const auto* found = FindNode(child, name)) return found;
        return nullptr;
    }
    TempFolder temp;
};

TEST_F(KorvelBinaryTest, HeadlessRunWritesTheScreenshotAtTheGivenSize) {
    RunResult run = Korvel("--headless --size 1080x1920 --frames 30 --screenshot out.png");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(PngSize(temp.File("out.png")), std::make_pair(1080, 1920));
    // Without --frames the run must still end by itself and leave a picture.
    run = Korvel("--headless --size 540x960 --screenshot small.png");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(PngSize(temp.File("small.png")), std::make_pair(540, 960));
}

TEST_F(KorvelBinaryTest, StartUpReachesHomeAndATabChangesTheScreen) {
    // Start-up: the loading dialog (a second to appear), then the home screen's fade.
    RunResult run = Korvel("--headless --script " + Script("wait 3\n"
                                                           "shot before.png\n"
                                                           "expect titleText Korvel\n"
                                                           "tap navigation/statsButton\n"
                                                           "wait 2.5\n"
                                                           "shot after.png\n"
                                                           "expect StatsScene/titleText Statistics\n"
                                                           "state state.json\n"));
    // Asserted, not just expected: after a failed run state.json may be missing, and parsing an
    // empty text throws.
    ASSERT_EQ(run.code, 0) << run.output;
    // Compares whole files byte by byte. Had neither shot been written, both would read as empty
    // and this check would fail too.
    EXPECT_NE(Read(temp.File("before.png")), Read(temp.File("after.png")));
    EXPECT_EQ(nlohmann::json::parse(Read(temp.File("state.json")))["screen"], "StatsScene");
}

TEST_F(KorvelBinaryTest, DumpListsTheLayersAndEachNodesState) {
    RunResult run = Korvel("--headless --script " + Script("wait 3\ndump tree.json\n"));
    ASSERT_EQ(run.code, 0) << run.output;
    auto tree = nlohmann::json::parse(Read(temp.File("tree.json")));
    EXPECT_EQ(tree["name"], "Root");
    std::vector<std::string> layers;
    for (const auto& child : tree["children"])
        layers.push_back(child["name"]);
    // Compares content and order, so a layer added, removed or moved changes this list.
    EXPECT_EQ(layers, (std::vector<std::string>{"Screens", "NavigationBar", "Dialogs", "Fader", "Overlay"}));

    const auto* title = FindNode(tree, "titleText"); // the home screen's, first in drawing order
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((*title)["text"], "Korvel");
    EXPECT_EQ((*title)["active"], true);
    EXPECT_EQ((*title)["visible"], true);
    // It takes the header room its buttons leave.
    EXPECT_EQ((*title)["kinds"], nlohmann::json::array({"LayoutElement", "Text", "ChangeThemeGraphic"}));
    EXPECT_FALSE(title->contains("interactable")); // only buttons say
    EXPECT_FALSE(title->contains("input")); // only what takes a press or a drag says
    // Only the presence of the four keys is checked; the numbers depend on the layout.
    for (const char* key : {"x", "y", "width", "height"})
        EXPECT_TRUE((*title)["rect"].contains(key));
    EXPECT_TRUE((*title)["children"].is_array());

    const auto* button = FindNode(tree, "statsButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["kinds"], nlohmann::json::array({"Image", "Button"}));
    EXPECT_EQ((*button)["interactable"], true);
    EXPECT_EQ((*button)["input"], true);
    EXPECT_FALSE(button->contains("text")); // only labels carry a text
}

TEST_F(KorvelBinaryTest, ScriptVerbsPlayThrough) {
    RunResult run = Korvel("--headless --now 2026-03-01T08:30:00 --seed 7 --locale ja-JP --script " +
                           Script("wait 3\n"
                                  "tap navigation/awardsButton\n"
                                  "wait 2.5\n"
                                  "expect AwardsScene/titleText \xe3\x83\x88\xe3\x83\xad\xe3\x83\x95\xe3\x82\xa3\xe3\x83\xbc\n" // Japanese: "trophies"
                                  "swipe AwardsScene/titleText -200 0\n"
                                  "back\n" // from a bar page the back key goes home
                                  "wait 2.5\n"
                                  "pause\n"
                                  "resume\n"
                                  "state state.json\n"
                                  "quit\n"
                                  "tap NoSuchNode\n")); // after quit: never runs
    // An unknown node makes a script exit with 2, so a 0 here also proves that the last tap was
    // never tried.
    ASSERT_EQ(run.code, 0) << run.output;
    auto state = nlohmann::json::parse(Read(temp.File("state.json")));
    EXPECT_EQ(state["screen"], "MainScene");
    EXPECT_EQ(state["dialogs"], nlohmann::json::array());
}

// The codes tell two kinds of failure apart: 2 for a script that cannot be carried out as written
// (unknown verb, missing node, wrong argument), 1 for an expectation that does not hold or a file
// that cannot be written.
TEST_F(KorvelBinaryTest, ScriptErrorsStopWithExitCodeTwoAndAMessage) {
    struct Case {
        const char* script;
        int code;
        const char* message;
    } cases[] = {
        {"wait 0.1\nfly away\n", 2, "line 2: unknown verb \"fly\""},
        {"tap NoSuchNode\n", 2, "no node \"NoSuchNode\""},
        {"tapTile 99\n", 2, "no tile showing 99"},
        {"wait 3\ntapCell 0 0\n", 2, "no board on screen"},
        {"expect NoSuchNode hello\n", 2, "no node \"NoSuchNode\""},
        {"expect navigation/statsButton hello\n", 2, "is not a label"},
        {"wait 3\nexpect titleText Something else\n", 1, "shows \"Korvel\", not \"Something else\""},
        {"shot no/such/folder/a.png\n", 1, "cannot write no/such/folder/a.png"},
        {"dump no/such/folder/a.json\n", 1, "cannot write no/such/folder/a.json"},
        {"state no/such/folder/a.json\n", 1, "cannot write no/such/folder/a.json"},
        {"state\n", 2, "state wants a file"},
    };
    // The cases share one data folder, and each overwrites the script file of the one before.
    for (const auto& c : cases) {
        RunResult run = Korvel("--headless --script " + Script(c.script));
        EXPECT_EQ(run.code, c.code) << c.script << run.output;
        // Searches for a fragment, since the output may hold other text from either stream.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.script << run.output;
    }
    RunResult missing = Korvel("--headless --script no_such_script.txt");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.output.find("cannot read the script"), std::string::npos);
}

TEST_F(KorvelBinaryTest, BadOptionsExitWithTwo) {
    // "--frames" is followed by the --data-dir that Korvel() appends, which must not pass as a
    // frame count. The last date has the right shape but a month 13 and a day 45, so the fields
    // must be range-checked too.
    for (const char* args : {"--headless --size big", "--headless --frames", "--headless --now yesterday",
                             "--headless --colour red", "--headless --now 2026-13-45T10:00:00"}) {
        RunResult run = Korvel(args);
        EXPECT_EQ(run.code, 2) << args;
        EXPECT_NE(run.output.find("usage: korvel"), std::string::npos) << args;
    }
}

TEST_F(KorvelBinaryTest, WindowModeRunsOnSdlsOffscreenDriver) {
    // The offscreen video driver stands in for a display; its GL libraries leak on exit,
    // which is not ours to find.
    RunResult run =
        Korvel("--frames 3 --screenshot window.png", "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(run.code, 0) << run.output;
    // No --size is given, so this also pins the default window size.
    EXPECT_EQ(PngSize(temp.File("window.png")), std::make_pair(540, 960));
}

TEST_F(KorvelBinaryTest, WithoutADisplayItSaysSoInOneLine) {
    // `env -u` removes the variables for this run alone, so the result does not depend on the
    // desktop the tests are started from.
    RunResult run = Korvel("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos);
    // Both streams are in the output, so one newline means that nothing else was printed on
    // either.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

} // namespace
} // namespace korvel
