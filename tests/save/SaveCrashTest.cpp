// A child process saves in a loop and is killed at random moments; every time, the next
// start must find a complete document holding the latest save or the one before it.

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "save/DataController.h"
#include "save/TestDataFolder.h"
#include "core/UserDataIO.h"
#include "core/WalletController.h"
#include "platform/FileSystem.h"
#include "support/TempFolder.h"

using namespace korvel;

namespace {

constexpr int KILLS = 40;

struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
};

Child Spawn(const std::string& tool, const std::string& dataDir) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(tool.c_str(), tool.c_str(), "stress", dataDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fdopen(fds[0], "r")};
}

// Reads "ready N" / "saved N" lines until `lines` of them arrived; the last number seen.
bool ReadProgress(FILE* out, int lines, int& last) {
    char buffer[64];
    for (int i = 0; i < lines; ++i) {
        if (!fgets(buffer, sizeof buffer, out)) return false;
        std::string line(buffer);
        auto space = line.find(' ');
        if (space == std::string::npos) return false;
        last = std::stoi(line.substr(space + 1));
    }
    return true;
}

TEST(SaveCrashTest, KilledWhileSavingLeavesACompleteDocument) {
    const std::string tool = std::string(KORVEL_BINARY_DIR) + "/savetool";
    ASSERT_TRUE(FileSystem::Exists(tool)) << "build the savetool command first: " << tool;
    TestDataFolder data;
    std::mt19937 random(20261224);
    int expectedAtLeast = 0;
    for (int round = 0; round < KILLS; ++round) {
        SCOPED_TRACE(round);
        Child child = Spawn(tool, data.Path());
        ASSERT_GT(child.pid, 0);
        ASSERT_NE(child.out, nullptr);
        int ready = -1;
        ASSERT_TRUE(ReadProgress(child.out, 1, ready));
        // The start-up load found the latest completed save or the one being written.
        EXPECT_GE(ready, expectedAtLeast - 1);
        int reported = ready;
        ASSERT_TRUE(ReadProgress(child.out, 1 + int(random() % 5), reported));
        usleep(useconds_t(random() % 4000)); // land the kill anywhere in a write
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        // Whatever the child printed before dying counts as completed.
        char buffer[64];
        while (fgets(buffer, sizeof buffer, child.out)) {
            std::string line(buffer);
            if (line.rfind("saved ", 0) == 0) reported = std::stoi(line.substr(6));
        }
        fclose(child.out);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";

        std::string text = UserDataIO("GameData", "data").ReadContents();
        auto doc = DataController::GetDataFromJSON(text, "local");
        ASSERT_TRUE(doc.has_value()) << "torn document: " << text.substr(0, 200);
        for (auto section : {"wallet", "game", "daily", "records"})
            EXPECT_TRUE((*doc)["data"].contains(section));
        int total = WalletController::ReadCounter((*doc)["data"]["wallet"], "stats.game.total", -1);
        // The latest reported save, or the one in flight when the kill came.
        EXPECT_TRUE(total == reported || total == reported + 1) << total << " vs " << reported;
        expectedAtLeast = total;
        // Each start removes what earlier kills left behind: at most this round's temporaries.
        int unfinished = 0;
        for (const auto& entry : FileSystem::List(data.File("GameData")))
            if (entry.rfind(".data.", 0) == 0) ++unfinished;
        EXPECT_LE(unfinished, 2);
    }
}

} // namespace
