// The tuning values the app's start-up wires in: the navigator's fade length is the one in
// GameValues, and the remote setting "number_tile_variant" reaches the tiles.

#include <gtest/gtest.h>

#include "board/GameValues.h"
#include "platform/FileSystem.h"
#include "startup/GameController.h"
#include "startup/HeadlessStartupHost.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"
#include "telemetry/ServicesController.h"

namespace korvel {
namespace {

// GameValues is one record for the app: put back what a test changes.
struct KeepGameValues {
    GameValues saved = GameValues::Current();
    ~KeepGameValues() { GameValues::Current() = saved; }
};

TEST(GameValuesWiring, TheNavigatorFadesForTheConfiguredSceneChangeTime) {
    KeepGameValues keep;
    TestApp app;
    ASSERT_TRUE(app.RunUntil([] { return GameController::Loaded(); }, 5));
    auto& host = *static_cast<HeadlessStartupHost*>(app.App().StartupHost());
    ASSERT_TRUE(host.sceneChangeTime);
    EXPECT_FLOAT_EQ(host.sceneChangeTime(), 0.55f);
    GameValues::Current().sceneChangeTime = 0.8f; // read at every switch, not copied once
    EXPECT_FLOAT_EQ(host.sceneChangeTime(), 0.8f);
}

TEST(GameValuesWiring, TheRemoteNumberTileVariantSelectsTheSimpleTile) {
    struct Case {
        const char* remote;
        bool simple;
    } cases[] = {
        {R"({"number_tile_variant": 1})", true},
        {R"({"number_tile_variant": 0})", false},
        {R"({})", false}, // the built-in default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote);
        KeepGameValues keep;
        TempFolder data;
        FileSystem::WriteText(FileSystem::Join(data.Path(), "remote.json"), c.remote);
        TestAppOptions options;
        options.dataFolder = data.Path();
        GameInfo info = GameInfo::Load();
        info.document["REMOTE_CONFIG_SOURCE"] = "remote.json";
        options.info = info;
        TestApp app({}, options);
        ASSERT_TRUE(app.RunUntilWorkDone([] { return ServicesController::Initialized(); }));
        ASSERT_TRUE(GameValues::Current().numberTileVariant);
        const GameValues& values = GameValues::Current();
        EXPECT_EQ(values.GetNumberBG(), c.simple ? values.tileSimple : values.tileCircle);
    }
}

} // namespace
} // namespace korvel
