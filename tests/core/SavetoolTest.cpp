/*
 * Runs the built savetool program through the shell and judges it by its exit code, its standard
 * output and the files it writes. Input files and captured error output live in the fixture's
 * temporary folder. One small save document serves most tests, and encode, decode and roundtrip
 * are compared against it, mostly byte for byte. Each run replaces the error output of the one
 * before, so Errors() speaks only for the latest run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "core/Base64.h"
#include "core/UserDataIO.h"
#include "platform/FileSystem.h"
#include "support/TempFolder.h"

using namespace korvel;
using Json = nlohmann::ordered_json;

namespace {

// exitCode is -1 when the pipe could not be opened or the tool did not exit normally, for example
// when a signal ended it; no exit status can be mistaken for that.
struct ToolRun {
    int exitCode;
    std::string out;
};

class SavetoolTest : public ::testing::Test {
protected:
    // The arguments reach the shell as they are, so callers wrap each path in Quote(). Standard
    // error goes to a file because popen captures standard output only; the test messages and
    // ErrorsExitWithTwo read it from there.
    ToolRun Savetool(const std::string& args) {
        const std::string tool = std::string(KORVEL_BINARY_DIR) + "/savetool";
        std::string command = "'" + tool + "' " + args + " 2>'" + folder.File("stderr") + "'";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return {-1, ""};
        std::string out;
        char buffer[4096];
        size_t n;
        // Drain the pipe to its end before pclose: a tool with more output than the pipe holds
        // would otherwise block, or die writing to a closed pipe.
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        int status = pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }
    // Single quotes keep spaces and shell characters literal; a path that itself contains a single
    // quote would break out of them.
    std::string Quote(const std::string& path) { return "'" + path + "'"; }
    std::string Errors() { return FileSystem::ReadText(folder.File("stderr")).value_or(""); }

    TempFolder folder;
};

// Compact and in a fixed key order, because tests compare it as text. The wallet keys are
// deliberately unsorted and the record holds "12.5" and a US-style date, which the roundtrip test
// expects back in another form.
const char* DOCUMENT =
    R"({"data":{"wallet":{"stats.game.total":"3","fix_data_0":"1"},"game":{},)"
    R"("daily":{"list":[{"y":2025,"md":[{"m":3,"ht":false,"dd":[{"d":4,"l":17,"w":1}]}]}],"index":18},)"
    R"("records":[{"mode":0,"difficulty":1,"gamesStarted":3,"times":["12.5","30"],"endOfWeek":"12/29/2025 12:00:00 AM"}]},)"
    R"("metadata":{"productName":"Korvel","date":1}})";

TEST_F(SavetoolTest, EncodeThenDecodeGivesTheDocumentBack) {
    // ordered_json keeps the keys in their written order; plain nlohmann::json would sort them and
    // the byte comparison below would fail.
    FileSystem::WriteText(folder.File("doc.json"), Json::parse(DOCUMENT).dump(2)); // pretty input is fine
    ToolRun encode = Savetool("encode " + Quote(folder.File("doc.json")) + " " + Quote(folder.File("save")));
    ASSERT_EQ(encode.exitCode, 0) << Errors();
    EXPECT_EQ(FileSystem::ReadText(folder.File("save")),
              Base64::Encode(DOCUMENT)); // compact, as the game writes
    ToolRun decode = Savetool("decode " + Quote(folder.File("save")));
    EXPECT_EQ(decode.exitCode, 0) << Errors();
    EXPECT_EQ(decode.out, std::string(DOCUMENT) + "\n");
}

// Two forms besides clean Base64 must decode alike: Base64 followed by a line break, and JSON that
// was never encoded.
TEST_F(SavetoolTest, DecodeReadsTheFileAsTheGameDoes) {
    FileSystem::WriteText(folder.File("stray"), Base64::Encode(DOCUMENT) + "\n");
    EXPECT_EQ(Savetool("decode " + Quote(folder.File("stray"))).out, std::string(DOCUMENT) + "\n");
    FileSystem::WriteText(folder.File("plain"), DOCUMENT);
    EXPECT_EQ(Savetool("decode " + Quote(folder.File("plain"))).out, std::string(DOCUMENT) + "\n");
}

TEST_F(SavetoolTest, AByteOrderMarkIsDroppedByEveryCommand) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string raw;
    };
    // The mark may sit outside the encoding or be encoded along with the text, so dropping it once
    // before the Base64 step would miss the third case.
    for (const Case& c :
         {Case{"before plain JSON", bom + DOCUMENT}, Case{"before Base64", bom + Base64::Encode(DOCUMENT)},
          Case{"inside Base64", Base64::Encode(bom + DOCUMENT)}}) {
        SCOPED_TRACE(c.name);
        FileSystem::WriteText(folder.File("bom"), c.raw);
        ToolRun decode = Savetool("decode " + Quote(folder.File("bom")));
        EXPECT_EQ(decode.exitCode, 0) << Errors();
        EXPECT_EQ(decode.out, std::string(DOCUMENT) + "\n");
        EXPECT_EQ(Savetool("roundtrip " + Quote(folder.File("bom"))).exitCode, 0) << Errors();
    }
    FileSystem::WriteText(folder.File("bom.json"), bom + DOCUMENT);
    ToolRun encode = Savetool("encode " + Quote(folder.File("bom.json")) + " " + Quote(folder.File("out")));
    EXPECT_EQ(encode.exitCode, 0) << Errors();
    EXPECT_EQ(FileSystem::ReadText(folder.File("out")), Base64::Encode(DOCUMENT));
}

TEST_F(SavetoolTest, RoundtripLoadsAndSavesThroughTheOwners) {
    UserDataIO::WritePath(folder.File("save"), DOCUMENT);
    ToolRun run = Savetool("roundtrip " + Quote(folder.File("save")) + " --now 2025-12-24T10:00:00");
    ASSERT_EQ(run.exitCode, 0) << Errors();
    Json doc = Json::parse(run.out);
    // Counters sorted by key on load, still strings; records in their full saved form.
    EXPECT_EQ(doc["data"]["wallet"].dump(), R"({"fix_data_0":"1","stats.game.total":"3"})");
    EXPECT_EQ(doc["data"]["daily"].dump(), Json::parse(DOCUMENT)["data"]["daily"].dump());
    const Json& record = doc["data"]["records"][0];
    // The strings "12.5" and "30" come back as whole numbers, the fraction cut off; 12:00:00 AM
    // below is midnight, hence T00:00:00.
    EXPECT_EQ(record["times"].dump(), "[12,30]");
    EXPECT_EQ(record["endOfWeek"], "2025-12-29T00:00:00");
    EXPECT_EQ(record["gamesStarted"], 3);
    // DOCUMENT has no fixTime; the load and save add it.
    EXPECT_EQ(record["fixTime"], true);
    // Ticks are 100 ns steps from the start of year 1: 739608 days and 10 hours are 63902167200
    // seconds, times 10^7. The given time is taken without a zone shift.
    EXPECT_EQ(doc["metadata"]["date"], 639021672000000000LL); // --now, as ticks
}

TEST_F(SavetoolTest, ErrorsExitWithTwo) {
    FileSystem::WriteText(folder.File("garbage"), "%%% not a save %%%");
    FileSystem::WriteText(folder.File("list.json"), "[1,2,3]");
    const std::string cases[] = {
        "",
        "frobnicate",
        "decode",
        "decode " + Quote(folder.File("missing")),
        "decode " + Quote(folder.File("garbage")),
        "encode " + Quote(folder.File("list.json")) + " " + Quote(folder.File("out")),
        "encode " + Quote(folder.File("missing")) + " " + Quote(folder.File("out")),
        "roundtrip " + Quote(folder.File("garbage")),
        "roundtrip " + Quote(folder.File("list.json")) + " --now yesterday",
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args);
        ToolRun run = Savetool(args);
        // Exactly 2, which also tells the tool's own refusal from the shell's 127 for a program it
        // cannot find.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(Errors().find("savetool: "), std::string::npos);
    }
    // Both failing encode cases name this file as their target, so a refused input must leave no
    // output behind.
    EXPECT_FALSE(FileSystem::Exists(folder.File("out")));
}

} // namespace
