// The synthesised sound set and the mixer, with and without a device.

#include "platform/SoundSet.h"
#include "platform/AudioOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace korvel {
namespace {

// Takes absolute values, so a negative swing counts as much as a positive one. An empty buffer
// gives 0, which the audibility check below would reject.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(SoundSetTest, EveryTagIsSynthesisedAudibleAndShort) {
    AudioOutput output; // never opened: no device
    SoundSet sounds(output);
    for (const auto& tag : SoundSet::Tags()) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(sounds.Has(tag));
        EXPECT_GT(sounds.Seconds(tag), 0.03);
        EXPECT_LT(sounds.Seconds(tag), 2.0);
        float peak = Peak(*sounds.Clip(tag));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
    }
    EXPECT_LT(sounds.Seconds("clickUI"), sounds.Seconds("win"));
    EXPECT_EQ(SoundSet::Current(), &sounds);
    {
        // Constructing a set makes it the current one, and its destruction at the closing brace
        // must hand that role back to the outer set.
        SoundSet inner(output);
        EXPECT_EQ(SoundSet::Current(), &inner);
    }
    EXPECT_EQ(SoundSet::Current(), &sounds);
}

// Without a worker (a build without threads) start-up asks Ready() once a frame: each ask
// makes one clip, and the set ends up what the worker makes.
TEST(SoundSetTest, WithoutAWorkerEachAskMakesOneClipOfTheSameSet) {
    AudioOutput output;
    SoundSet byWorker(output);
    SoundSet byFrames(output, false);
    // Starts at 1 to count the final call, whose true result skips the loop body: with N tags, N
    // false answers bring this to N + 1.
    size_t asks = 1;
    while (!byFrames.Ready()) {
        ++asks;
        ASSERT_LE(asks, SoundSet::Tags().size() + 1) << "more asks than clips";
    }
    EXPECT_EQ(asks, SoundSet::Tags().size() + 1);
    for (const auto& tag : SoundSet::Tags()) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(byFrames.Clip(tag));
        // Compares the samples themselves, exactly, so both ways of making a clip must give
        // identical floats.
        EXPECT_EQ(*byFrames.Clip(tag), *byWorker.Clip(tag));
    }
    // A clip asked for first makes the whole set at once.
    SoundSet asked(output, false);
    EXPECT_TRUE(asked.Clip("win"));
    EXPECT_TRUE(asked.Ready());
}

TEST(SoundSetTest, WithoutADevicePlayingIsHarmlessAndSilent) {
    AudioOutput output;
    SoundSet sounds(output);
    EXPECT_FALSE(sounds.Play("win"));
    EXPECT_FALSE(sounds.Play("no_such_sound"));
    EXPECT_EQ(output.ActiveVoices(), 0u);
}

TEST(SoundSetTest, TheDummyDeviceOpensAndPlaysByTag) {
    // Has to precede Open(), since SDL reads the driver name when audio starts; the last argument
    // replaces a value already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioOutput output;
    ASSERT_TRUE(output.Open());
    SoundSet sounds(output);
    EXPECT_TRUE(sounds.Play("clickUI", 0.5f, 1.2f));
    EXPECT_FALSE(sounds.Play("unknown_tag"));
    EXPECT_FALSE(sounds.Play("select", 0.0f)); // muted
    output.Close();
    EXPECT_FALSE(output.IsOpen());
}

// The mixer, with the device paused so the test alone takes the samples.
TEST(AudioOutputTest, VolumeScalesAndPitchShortensAVoice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto clip = std::make_shared<std::vector<float>>(1000, 0.5f);
    struct Mixed {
        float level;
        int length;
    };
    auto mix = [&](float volume, float pitch) {
        AudioOutput output;
        EXPECT_TRUE(output.Open());
        output.SetPaused(true);
        EXPECT_TRUE(output.Play(clip, volume, pitch));
        // Four times the clip's length, so one Mix() call runs the voice to its end and leaves
        // silence after it.
        std::vector<float> out(4000);
        output.Mix(out.data(), 4000);
        int length = 0;
        // The clip is a constant 0.5, so the first zero marks the voice's end, not a zero
        // crossing.
        while (length < 4000 && out[length] != 0)
            ++length;
        EXPECT_EQ(output.ActiveVoices(), 0u); // a finished voice is let go
        // Undoes the mixer's tanh curve: a 0.5 sample at full volume comes out near 0.462, and
        // atanh brings back 0.5.
        return Mixed{std::atanh(out[10]), length};
    };
    Mixed normal = mix(1.0f, 1.0f);
    Mixed fast = mix(0.5f, 2.0f);
    EXPECT_NEAR(normal.level, 0.5f, 0.01f);
    EXPECT_NEAR(fast.level, 0.25f, 0.01f);
    EXPECT_NEAR(normal.length, 999, 2);
    // Pitch 2 steps through the source twice as fast, so 1000 samples last about 500.
    EXPECT_NEAR(fast.length, 500, 2);
}

TEST(AudioOutputTest, LoopingVoiceStartsOverUntilStopped) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioOutput output;
    ASSERT_TRUE(output.Open());
    output.SetPaused(true);
    auto clip = std::make_shared<std::vector<float>>(100, 0.5f);
    VoiceId once = output.Play(clip, 1, 1);
    VoiceId loop = output.Play(clip, 1, 1, true);
    ASSERT_NE(once, 0u);
    ASSERT_NE(loop, once);
    // Ten passes of the 100-sample clip: the single voice ends after the first, so sample 950
    // holds the loop alone.
    std::vector<float> out(1000);
    output.Mix(out.data(), 1000);
    EXPECT_FALSE(output.IsPlaying(once));
    EXPECT_TRUE(output.IsPlaying(loop));
    EXPECT_NEAR(std::atanh(out[950]), 0.5f, 0.01f) << "ten passes later the loop still sounds";
    output.Stop(loop);
    EXPECT_FALSE(output.IsPlaying(loop));
    // Reuses the buffer still full of the loop's samples, so Mix() must overwrite it with silence,
    // not add to it.
    output.Mix(out.data(), 1000);
    EXPECT_EQ(Peak(out), 0.0f);
    EXPECT_EQ(output.ActiveVoices(), 0u);
}

} // namespace
} // namespace korvel
