// The app run in this process, for what only shows inside it.

#include "app/KorvelApp.h"
#include "board/SeededRandom.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel {
namespace {

std::vector<int> SharedDraws() {
    std::vector<int> draws;
    for (int i = 0; i < 16; ++i)
        draws.push_back(SeededRandom::Shared().Range(0, 1000));
    return draws;
}

TEST(KorvelAppSeed, SeedReseedsTheBoardsSharedRandomSource) {
    TempFolder temp;
    auto run = [&](const std::string& seed) {
        return KorvelApp::Main(
            {"--headless", "--frames", "2", "--seed", seed, "--data-dir", temp.File("data")});
    };
    ASSERT_EQ(run("7"), 0);
    std::vector<int> seven = SharedDraws();
    SharedDraws(); // the source moves on between runs…
    ASSERT_EQ(run("7"), 0);
    EXPECT_EQ(SharedDraws(), seven); // …and the same seed starts it over
    ASSERT_EQ(run("8"), 0);
    EXPECT_NE(SharedDraws(), seven);
    ASSERT_EQ(run("4294967303"), 0); // 2^32 + 7: the high bits count too
    EXPECT_NE(SharedDraws(), seven);
}

} // namespace
} // namespace korvel
