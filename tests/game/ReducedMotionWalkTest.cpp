// The whole app played with reduced motion on, as a player plays it: the settings and
// theme dialogs, the bar's screens, a game from the new-game dialog through pause to its
// result. Every tween the tween runner plays on the way is recorded: none but a tile's
// slide moves longer than the limit, no confetti flies, the rays stay closed, the garland
// hangs still and one soft highlight shows behind the title instead; without the switch the
// same walk does animate longer (the record sees what it should).

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/CompletePopup.h"
#include "game/FlagsAnimate.h"
#include "game/RaysPicture.h"
#include "game/ScriptedGame.h"
#include "platform/Group.h"
#include "platform/MotionPolicy.h"
#include "platform/ParticleEmitter.h"
#include "platform/TweenRunner.h"
#include "rating/RateMePopup.h"
#include "support/LooksFolder.h"

namespace korvel {
namespace {

struct Walk {
    std::vector<TweenRunner::Played> played;
    int aliveParticles = 0;
    int movingRays = 0;   // frames on which a result's rays were open or turning
    int waitingFlags = 0; // frames on which a flag of the shown garland was still to fall
    float highlight = 0;  // how strongly the highlight behind the title showed at the end
    bool reachedResult = false;
};

Walk WalkTheGame(bool reduced) {
    Walk walk;
    ScriptedGame game;
    EXPECT_TRUE(game.Started());
    if (reduced) MotionPolicy::SetReduced(true);
    TweenRunner::Current()->onPlayed = [&walk](const TweenRunner::Played& p) { walk.played.push_back(p); };
    TestApp& app = game.app;
    auto countEffects = [&] {
        for (ParticleEmitter* fx : app.Root().GetComponentsInChildren<ParticleEmitter>())
            walk.aliveParticles += fx->IsAlive();
        for (RaysPicture* rays : app.Root().GetComponentsInChildren<RaysPicture>())
            walk.movingRays += rays->GetNode().ActiveInHierarchy() && (rays->clipShare > 0 || rays->angle != 0);
        if (CompletePopup* result = Popup::GetByType<CompletePopup>()) {
            if (Node* garland = result->phoneFlags ? &result->phoneFlags->GetNode() : nullptr;
                garland && garland->IsVisible())
                for (const NodeRef& flag : result->phoneFlags->flags)
                    if (const Group* shown = flag.Get() ? flag.Get()->Get<Group>() : nullptr)
                        walk.waitingFlags += shown->alpha == 0;
            Node* band = result->highlight.Get();
            walk.highlight = band && band->IsVisible() ? band->Get<Group>()->alpha : 0;
        }
    };
    auto visit = [&](const char* path, double seconds) {
        EXPECT_TRUE(app.Tap(path)) << path;
        app.Advance(seconds);
    };
    visit("buttonSettings", 1);
    app.Back();
    app.Advance(1);
    visit("buttonTheme", 1);
    app.Back();
    app.Advance(1);
    for (const char* tab : {"dayChallengeButton", "awardsButton", "statsButton", "homeButton"}) {
        visit(tab, 1.6);
        if (!app.App().State()["dialogs"].empty()) { // a screen's first-visit tutorial
            app.Back();
            app.Advance(1);
        }
    }
    EXPECT_TRUE(game.NewEasyGame());
    if (game.Board()) {
        visit("buttonPause", 1);
        visit("buttonResume", 1);
        game.Solve();
        walk.reachedResult =
            app.RunUntil([] { return Popup::GetByType<CompletePopup>() != nullptr; }, 10);
        for (int i = 0; i < 8; ++i) { // the reveal, the garland, the rating prompt
            for (int frame = 0; frame < 60; ++frame) {
                app.Step();
                countEffects();
            }
            if (Popup::GetByType<RateMePopup>()) app.Tap("RateMePopup/buttonNo");
        }
        app.Advance(0.5);
        countEffects();
        EXPECT_TRUE(app.Screenshot(LooksFile(reduced ? "result_reduced_motion" : "result_full_motion")));
    }
    TweenRunner::Current()->onPlayed = nullptr;
    return walk;
}

TEST(ReducedMotionWalk, NothingButATileSlideMovesLongerThanTheLimit) {
    Walk walk = WalkTheGame(true);
    ASSERT_TRUE(walk.reachedResult);
    int slides = 0, others = 0;
    for (const TweenRunner::Played& p : walk.played) {
        if (p.motion == Motion::TileSlide) {
            ++slides;
            continue;
        }
        ++others;
        EXPECT_FALSE(p.endless);
        EXPECT_LE(p.seconds, MotionPolicy::REDUCED_LIMIT + 1e-9);
    }
    EXPECT_GT(slides, 0);
    EXPECT_GT(others, 20) << "the screens, dialogs and the result animate, briefly";
    EXPECT_EQ(walk.aliveParticles, 0) << "no confetti";
    EXPECT_EQ(walk.movingRays, 0) << "the rays stay closed and still";
    EXPECT_EQ(walk.waitingFlags, 0) << "the garland hangs in place at once";
    EXPECT_FLOAT_EQ(walk.highlight, BaseWinPopup::HIGHLIGHT_ALPHA) << "the one highlight instead";
}

TEST(ReducedMotionWalk, WithoutTheSwitchTheSameWalkAnimatesLonger) {
    Walk walk = WalkTheGame(false);
    ASSERT_TRUE(walk.reachedResult);
    double longest = 0;
    for (const TweenRunner::Played& p : walk.played)
        if (p.motion != Motion::TileSlide) longest = std::max(longest, p.seconds);
    EXPECT_GT(longest, MotionPolicy::REDUCED_LIMIT);
    EXPECT_GT(walk.aliveParticles, 0) << "the result's confetti";
    EXPECT_GT(walk.movingRays, 0) << "the result's rays";
    EXPECT_GT(walk.waitingFlags, 0) << "the garland's flags fall one after another";
    EXPECT_EQ(walk.highlight, 0) << "the confetti and rays are the celebration, not the highlight";
}

} // namespace
} // namespace korvel
