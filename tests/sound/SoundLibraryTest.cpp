/*
 * Exercises one-shot and looping playback against a fake sink and a clock that stands still, so
 * nothing is heard and no real time passes. A test plays a clip through AudioHelper, moves time on
 * by handing a later moment to TempClip::UpdateAll, then reads what the sink recorded and which
 * emitters are left in TempClip::tempClips. The sink, the clock, the emitters and their counter
 * are static, so the fixture resets them around each of its tests. The last two tests play nothing
 * and look at pitch and tag lookup alone.
 */
#include <gtest/gtest.h>

#include "sound/AudioHelper.h"
#include "sound/FakeAudioSink.h"
#include "sound/Sounds.h"
#include "themes/CapturedLog.h"

namespace korvel {
namespace {

class SoundLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        TempClip::StopAll();
        // Emitter names carry this counter; starting from 0 makes the first emitter of every test
        // "(1)".
        TempClip::index = 0;
        AudioHelper::SetSink(&sink);
        AudioHelper::SetClock([this] { return now; });
    }
    void TearDown() override {
        // Emitters are stopped while the sink is still set, so their voices can be stopped through
        // it; the sink and the clock's lambda both belong to this fixture and must be unhooked
        // before it dies.
        TempClip::StopAll();
        AudioHelper::SetSink(nullptr);
        AudioHelper::SetClock(nullptr);
    }
    FakeAudioSink sink;
    double now = 10;
};

TEST_F(SoundLibrary, AlternativesPlayInTurn) {
    ClipInfo info;
    info.clipTag = "select";
    info.clips = {MakeClip("a"), MakeClip("b"), MakeClip("c")};
    for (int i = 0; i < 7; ++i)
        AudioHelper::Play(info);
    EXPECT_EQ(sink.Names(), (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "a"}));
    EXPECT_EQ(info.lastClip.name, "a");
}

TEST_F(SoundLibrary, SingleClipWinsOverAlternativesAndNoClipPlaysNothing) {
    ClipInfo info;
    info.clip = MakeClip("single");
    info.clips = {MakeClip("a"), MakeClip("b")};
    EXPECT_EQ(info.GetClip().name, "single");
    // Asked twice, because alternation would show only on the second call.
    EXPECT_EQ(info.GetClip().name, "single");
    ClipInfo empty;
    EXPECT_FALSE(empty.GetClip());
    EXPECT_EQ(AudioHelper::Play(empty), nullptr);
    EXPECT_TRUE(TempClip::tempClips.empty());
}

TEST_F(SoundLibrary, SilentOrPitchlessPlaysMakeNoEmitter) {
    ClipInfo info;
    info.clipTag = "win";
    info.clips = {MakeClip("a"), MakeClip("b")};
    for (float volume : {0.0f, -0.5f}) {
        info.volume = volume;
        EXPECT_EQ(AudioHelper::Play(info), nullptr) << volume;
    }
    info.volume = 1;
    info.pitch = 0;
    EXPECT_EQ(AudioHelper::Play(info), nullptr);
    EXPECT_TRUE(TempClip::tempClips.empty());
    EXPECT_TRUE(sink.played.empty());
    // A refused play does not use up an alternative.
    info.pitch = 1;
    AudioHelper::Play(info);
    // Had the three refused plays each taken a turn, a, b, a would be used up and this would be b.
    EXPECT_EQ(sink.Names(), (std::vector<std::string>{"a"}));
}

TEST_F(SoundLibrary, EmitterIsNamedAndRetiredWhenItsSoundIsOver) {
    ClipInfo info;
    info.clipTag = "clickUI";
    info.clip = MakeClip("tick", 500); // half a second at the fake's rate
    info.volume = 0.5f;
    info.pitch = 2; // plays in a quarter of a second
    TempClip* emitter = AudioHelper::Play(info);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->name, "(1)One shot audio - tick-clickUI");
    EXPECT_EQ(emitter->spatialBlend, 0.0f);
    EXPECT_EQ(sink.played[0].volume, 0.5f);
    EXPECT_EQ(sink.played[0].pitch, 2.0f);
    TempClip* second = AudioHelper::PlayClipAtPoint(info, {1, 2, 3}, 1, 1, true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "(2)One shot audio - tick-clickUI");
    EXPECT_EQ(second->spatialBlend, 1.0f);
    EXPECT_EQ(TempClip::tempClips.size(), 2u);

    // Pitch shortens the sound: 500 samples at 1000 per second and pitch 2 last 0.25 s, the second
    // emitter at pitch 1 lasts 0.5 s. So both live at 0.2, one at 0.3 and none at 0.6.
    TempClip::UpdateAll(now + 0.2);
    EXPECT_EQ(TempClip::tempClips.size(), 2u);
    TempClip::UpdateAll(now + 0.3);
    ASSERT_EQ(TempClip::tempClips.size(), 1u);
    EXPECT_EQ(TempClip::tempClips[0]->name, "(2)One shot audio - tick-clickUI");
    TempClip::UpdateAll(now + 0.6);
    EXPECT_TRUE(TempClip::tempClips.empty());
}

TEST_F(SoundLibrary, LoopingEmitterSoundsUntilStoppedAndSilencesItsVoice) {
    ClipInfo info;
    info.clip = MakeClip("hum", 100);
    info.loop = true;
    AudioHelper::Play(info);
    ASSERT_EQ(sink.played.size(), 1u);
    EXPECT_TRUE(sink.played[0].loop);
    // One pass takes 0.1 s, yet the emitter stays because the fake still reports its voice as
    // playing.
    TempClip::UpdateAll(now + 100);
    EXPECT_EQ(TempClip::tempClips.size(), 1u);
    TempClip::StopAll();
    EXPECT_TRUE(TempClip::tempClips.empty());
    // The fake numbers voices from 1 in order of play.
    EXPECT_EQ(sink.stopped, (std::set<VoiceId>{1}));
}

TEST_F(SoundLibrary, LoopingEmitterWithoutAVoiceIsNotPlayingForever) {
    ClipInfo info;
    info.clip = MakeClip("hum", 100); // a tenth of a second
    info.loop = true;
    // The mixer let the voice go (newer sounds pushed it out).
    AudioHelper::Play(info);
    sink.stopped.insert(1);
    // Only half the clip has passed, so the emitter goes because its voice is silent, not because
    // its time is up.
    TempClip::UpdateAll(now + 0.05);
    EXPECT_TRUE(TempClip::tempClips.empty());
    // No sink at all: nothing loops, the emitter lasts one pass of its clip.
    AudioHelper::SetSink(nullptr);
    AudioHelper::Play(info);
    TempClip::UpdateAll(now);
    EXPECT_EQ(TempClip::tempClips.size(), 1u);
    TempClip::UpdateAll(now + 100);
    EXPECT_TRUE(TempClip::tempClips.empty());
}

TEST_F(SoundLibrary, ASinkThatGoesAwayIsNoLongerReached) {
    ClipInfo info;
    info.clip = MakeClip("hum", 100);
    info.loop = true;
    {
        // The emitter outlives this scope and the test never unsets the sink, so the sink's own
        // end has to clear the helper's pointer.
        FakeAudioSink shortLived;
        AudioHelper::SetSink(&shortLived);
        AudioHelper::Play(info);
    }
    EXPECT_EQ(AudioHelper::Sink(), nullptr);
    TempClip::UpdateAll(now + 100); // the loop's emitter must not ask the gone sink
    EXPECT_TRUE(TempClip::tempClips.empty());
}

TEST(ClipPitch, RandomPitchStaysInItsRange) {
    ClipInfo info;
    info.pitch = 1.5f;
    EXPECT_EQ(info.GetPitch(), 1.5f);
    // The fixed pitch of 1.5 lies outside this range, so falling back to it would fail the loop
    // below.
    info.randomPitch = {0.8f, 1.2f};
    for (int i = 0; i < 200; ++i) {
        float p = info.GetPitch();
        EXPECT_GE(p, 0.8f);
        EXPECT_LE(p, 1.2f);
    }
}

TEST(SoundsLibrary, MapsTagsAndRestartsAlternation) {
    CapturedLog log;
    Sounds sounds;
    ClipInfo select;
    select.clipTag = "select";
    select.clips = {MakeClip("a"), MakeClip("b")};
    // The turn already stands at "b"; the first lookup below still gives "a", so Initialize starts
    // the alternation over.
    select.nextIndex = 1;
    ClipInfo duplicate;
    duplicate.clipTag = "select";
    duplicate.clip = MakeClip("other");
    sounds.audioClips = {select, duplicate};
    EXPECT_EQ(sounds.GetInfoByTag("select"), nullptr); // nothing before Initialize
    sounds.Initialize();
    // The repeated tag is logged as an error and the first entry keeps it: lookups give "a" and
    // "b", not "other".
    EXPECT_TRUE(log.HasError());
    ASSERT_NE(sounds.GetInfoByTag("select"), nullptr);
    EXPECT_EQ(sounds.GetClipByTag("select").name, "a");
    EXPECT_EQ(sounds.GetClipByTag("select").name, "b");
    EXPECT_FALSE(sounds.GetClipByTag("trophy"));
    sounds.ResetValues();
    EXPECT_EQ(sounds.GetClipByTag("select").name, "a");
}

} // namespace
} // namespace korvel
