// The three switches kept in the settings store, and the sound switch gating every effect.

#include <gtest/gtest.h>

#include "platform/AudioOutput.h"
#include "platform/Device.h"
#include "platform/SoundSet.h"
#include "sound/AudioHelper.h"
#include "sound/AudioOutputSink.h"
#include "sound/FakeAudioSink.h"
#include "services/NotificationsController.h"
#include "services/ScreenTimeoutController.h"
#include "sound/SoundPlayer.h"
#include "themes/LooksEngine.h"
#include "themes/ThemeController.h"

namespace korvel {
namespace {

// Runs the sound, notification and screen timeout switches against a live app, reading results
// back from stored values, the device's sleep flag and the sounds that reach a sink. The services
// are reached through statics, so they share one process-wide state and follow the settings of the
// app each test creates. Fixture tests send sound to a fake sink that records clip names, while
// the standalone tests at the end use a real AudioOutput, unopened or on a dummy driver. Emitters
// live in a static list that app frames retire, so tests step the app to let time pass.
class Switches : public ::testing::Test {
protected:
    // Emitters left in the static list are stopped before the sink changes, so each test counts
    // from an empty list.
    void SetUp() override {
        TempClip::StopAll();
        AudioHelper::SetSink(&sink);
        Sounds library;
        ClipInfo click = ClickEntry();
        ClipInfo select;
        select.clipTag = "select";
        // Three distinct names let a test see which clip a play took: successive plays of this tag
        // are expected to give a, then b.
        select.clips = {MakeClip("a", 100), MakeClip("b", 100), MakeClip("c", 100)};
        library.audioClips = {click, select};
        SoundPlayer::LoadSounds(library);
    }
    // Runs while the members still exist. The static sink pointer must be cleared here, or it
    // would outlive the fake it points to.
    void TearDown() override {
        ScreenTimeoutController::StopWatching();
        TempClip::StopAll();
        AudioHelper::SetSink(nullptr);
        SoundPlayer::LoadSounds(Sounds{});
    }
    LooksEngine app;
    FakeAudioSink sink;
};

TEST_F(Switches, FreshInstallDefaults) {
    EXPECT_TRUE(SoundPlayer::IsOn());
    EXPECT_TRUE(NotificationsController::Instance().IsOn());
    EXPECT_FALSE(ScreenTimeoutController::IsOn());
    EXPECT_EQ(ThemeController::Theme(), 0);
    ScreenTimeoutController::StartWatching();
    EXPECT_FALSE(app.Get().GetDevice().ScreenSleepAllowed()); // the screen stays on in the game
}

TEST_F(Switches, OnlyAStoredOneIsOn) {
    // The values 2 and -1 show that a switch compares with exactly 1; a plain nonzero test would
    // pass 1 and 0 but fail on these.
    for (const auto& [stored, on] :
         std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
        app.Settings().SetInt("sound", stored);
        app.Settings().SetInt("notifications", stored);
        app.Settings().SetInt("screen_timeout", stored);
        EXPECT_EQ(SoundPlayer::IsOn(), on) << stored;
        EXPECT_EQ(NotificationsController::Instance().IsOn(), on) << stored;
        EXPECT_EQ(ScreenTimeoutController::IsOn(), on) << stored;
    }
}

TEST_F(Switches, SwitchesAreWrittenToDiskAtOnce) {
    SoundPlayer::OffSound();
    NotificationsController::Instance().OffNotifications();
    ScreenTimeoutController::OnScreenTimeout();
    // The second argument, -1, matches neither state, so it cannot be mistaken for a written 0 or
    // 1.
    EXPECT_EQ(app.StoredInt("sound", -1), 0);
    EXPECT_EQ(app.StoredInt("notifications", -1), 0);
    EXPECT_EQ(app.StoredInt("screen_timeout", -1), 1);
    SoundPlayer::OnSound();
    NotificationsController::Instance().OnNotifications();
    ScreenTimeoutController::OffScreenTimeout();
    EXPECT_EQ(app.StoredInt("sound", -1), 1);
    EXPECT_EQ(app.StoredInt("notifications", -1), 1);
    EXPECT_EQ(app.StoredInt("screen_timeout", -1), 0);
}

TEST_F(Switches, SoundOffPlaysNothingAndTwoCountsAsOff) {
    SoundPlayer::PlayUIClick();
    SoundPlayer::Play("select");
    EXPECT_EQ(sink.Names(), (std::vector<std::string>{"tick", "a"}));
    app.Settings().SetInt("sound", 2);
    SoundPlayer::PlayUIClick();
    SoundPlayer::Play("select");
    // Passing the entry itself takes the other overload, which must obey the switch as well.
    SoundPlayer::Play(*SoundPlayer::GetSounds().GetInfoByTag("select"));
    EXPECT_EQ(sink.played.size(), 2u);
    SoundPlayer::OnSound();
    SoundPlayer::Play("select");
    SoundPlayer::Play("trophy"); // no entry: nothing
    // Muted plays must not use up a clip. The first play took a, and the two refused ones leave b
    // next; had they counted, a would come round again.
    EXPECT_EQ(sink.Names(), (std::vector<std::string>{"tick", "a", "b"}));
}

TEST_F(Switches, SettingsClickIsHeardOnlyWhenSwitchingOn) {
    // The settings switch changes the setting first, then clicks.
    SoundPlayer::OffSound();
    SoundPlayer::PlayUIClick();
    EXPECT_TRUE(sink.played.empty());
    SoundPlayer::OnSound();
    SoundPlayer::PlayUIClick();
    EXPECT_EQ(sink.played.size(), 1u);
}

TEST_F(Switches, EmittersAreRetiredByTheFrames) {
    SoundPlayer::PlayUIClick(); // 0.1 s at the fake's rate
    EXPECT_EQ(TempClip::tempClips.size(), 1u);
    // At 60 frames a second 0.1 s is about 6 frames, so 3 frames leave the emitter alive and 13 in
    // all are past its end.
    app.Step(3);
    EXPECT_EQ(TempClip::tempClips.size(), 1u);
    app.Step(10);
    EXPECT_TRUE(TempClip::tempClips.empty());
}

TEST_F(Switches, AutoLockFollowsTheSwitchAndTheBackground) {
    Device& device = app.Get().GetDevice();
    ScreenTimeoutController::StartWatching();
    EXPECT_FALSE(device.ScreenSleepAllowed());
    ScreenTimeoutController::OnScreenTimeout();
    EXPECT_TRUE(device.ScreenSleepAllowed());
    ScreenTimeoutController::OffScreenTimeout();
    EXPECT_FALSE(device.ScreenSleepAllowed()); // at once, while in the game
    app.Get().SetPaused(true);
    EXPECT_TRUE(device.ScreenSleepAllowed()); // the background always hands sleep back
    app.Get().SetPaused(false);
    EXPECT_FALSE(device.ScreenSleepAllowed());
}

TEST(SoundSetLibrary, EveryTagOfTheSynthesisedSetHasAnEntry) {
    AudioOutput output; // not opened: silent
    SoundSet set(output);
    Sounds library = AudioOutputSink::LibraryOf(set);
    library.Initialize();
    for (const auto& tag : SoundSet::Tags()) {
        ClipInfo* info = library.GetInfoByTag(tag);
        // Stops the test on a missing entry, since the next lines dereference the pointer.
        ASSERT_NE(info, nullptr) << tag;
        EXPECT_TRUE(info->GetClip()) << tag;
        EXPECT_GT(info->volume, 0.0f) << tag;
    }
    AudioOutputSink sink(output);
    EXPECT_EQ(sink.Play(library.GetInfoByTag("win")->GetClip(), 1, 1, 0, false),
              0u); // no device: nothing started
}

TEST(SoundPlayerStart, PlaysTheSynthesisedSetSilentlyWithoutADevice) {
    LooksEngine app;
    AudioOutput output;
    SoundSet set(output);
    SoundPlayer::Start(output, set);
    SoundPlayer::Play("level_complete");
    ASSERT_EQ(TempClip::tempClips.size(), 1u);
    // The number is read from the static counter, so the expected name does not depend on how many
    // emitters earlier tests made.
    EXPECT_EQ(TempClip::tempClips[0]->name,
              "(" + std::to_string(TempClip::index) + ")One shot audio - level_complete-level_complete");
    EXPECT_NEAR(TempClip::tempClips[0]->length, set.Seconds("level_complete"), 1e-6);
    // The cast drops a part frame and the 2 makes up for it: 0.99 s gives 59.4, cut to 59, so 61
    // frames are stepped.
    app.Step(int(set.Seconds("level_complete") * 60) + 2);
    EXPECT_TRUE(TempClip::tempClips.empty());
    SoundPlayer::Stop();
    EXPECT_EQ(AudioHelper::Sink(), nullptr);
}

TEST(SoundPlayerStart, ALoopingEntryKeepsSoundingUntilTheSoundsStop) {
    // Must be set before Open, so that the output opens without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LooksEngine app;
    AudioOutput output;
    ASSERT_TRUE(output.Open());
    output.SetPaused(true); // the test mixes by hand
    SoundSet set(output);
    SoundPlayer::Start(output, set);
    // Set on the loaded entry before Play, so the emitter starts as a loop.
    SoundPlayer::GetSounds().GetInfoByTag("calendar_anim")->loop = true;
    SoundPlayer::Play("calendar_anim");
    ASSERT_EQ(TempClip::tempClips.size(), 1u);
    // Valid only while the emitter is in the list, so it is not used after Stop.
    const TempClip& emitter = *TempClip::tempClips[0];
    // Mixing and stepping are separate clocks: the mixer is run through three clip lengths here,
    // and the app through the same span below. A clip that did not loop would have ended on both.
    auto frames = static_cast<int>(3 * set.Seconds("calendar_anim") * AudioOutput::SAMPLE_RATE);
    std::vector<float> out(static_cast<size_t>(frames));
    output.Mix(out.data(), frames);
    app.Step(int(3 * set.Seconds("calendar_anim") * 60) + 2);
    ASSERT_EQ(TempClip::tempClips.size(), 1u) << "three passes later it still plays";
    EXPECT_TRUE(output.IsPlaying(emitter.voice));
    EXPECT_EQ(output.ActiveVoices(), 1u);
    SoundPlayer::Stop();
    EXPECT_TRUE(TempClip::tempClips.empty());
    EXPECT_EQ(output.ActiveVoices(), 0u) << "no loop is left behind";
}

} // namespace
} // namespace korvel
