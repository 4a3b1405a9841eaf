/*
 * Opens the SDL_mixer backend on SDL's dummy driver and checks it from both sides: through the
 * AudioBackend calls a game makes, and through MixerAudio and SDL_mixer queries that show what
 * really happened. Sounds belong to numbered sources; play gives a source its own clip, oneShot
 * lays further sounds over it, and channelsOf lists the mixer channels a source holds at that
 * moment. Clips become device chunks through chunkFor, which keeps them for reuse. Only one mixer
 * can be open at a time, so each test must close its own before the next one opens. Playback runs
 * in real time, so clip lengths matter to the checks.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "engine/platform/MixerAudio.h"

namespace {

// Fills the clip with one constant value, so any frame of the converted chunk can be checked
// against the same number. The length in seconds is n / rate.
eng::AudioClip clipOf(std::size_t n, float value, int rate = 44100, const char* name = "c") {
    eng::AudioClip c;
    c.name = name;
    c.sampleRate = rate;
    c.samples.assign(n, value);
    return c;
}

// 16-bit stereo sample i (left) of a chunk, as the device plays it.
Sint16 left(const Mix_Chunk* chunk, std::size_t frame) {
    Sint16 v = 0;
    // abuf is a plain byte buffer, so the sample is copied out rather than read through a cast
    // pointer. A frame is 4 bytes: two for the left channel, then two for the right.
    std::memcpy(&v, chunk->abuf + frame * 4, sizeof v);
    return v;
}

// SDL's dummy driver: a real mixer that plays into nothing, in real time.
class MixerAudioTest : public ::testing::Test {
protected:
    std::unique_ptr<eng::AudioBackend> backend;
    // Points into the object that backend owns, so it is not valid after backend is reset.
    eng::MixerAudio* mixer = nullptr;
    void SetUp() override {
        // SDL reads the hint when it opens audio, so it has to be set before openMixerAudio.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::string why;
        backend = eng::openMixerAudio(why);
        ASSERT_NE(backend, nullptr) << why;
        mixer = dynamic_cast<eng::MixerAudio*>(backend.get());
        ASSERT_NE(mixer, nullptr);
        int freq = 0, channels = 0;
        Uint16 format = 0;
        // Asks what the device really opened with. The byte counts in the tests rely on this
        // format: 2 channels of 16 bits make 4 bytes a frame.
        Mix_QuerySpec(&freq, &format, &channels);
        ASSERT_EQ(freq, 44100);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 2);
    }
    void TearDown() override {
        backend.reset();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
    }
    // A volume of -1 makes Mix_Volume report the level without changing it. Levels run from 0 to
    // MIX_MAX_VOLUME, which is 128.
    int volumeOf(int channel) { return Mix_Volume(channel, -1); }
};

TEST(MixerOpen, NoDeviceSaysWhyInOneLine) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    std::string why;
    EXPECT_EQ(eng::openMixerAudio(why), nullptr);
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;

    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto first = eng::openMixerAudio(why);
    ASSERT_NE(first, nullptr) << why;
    // Cleared so that the text found afterwards must come from the second failure.
    why.clear();
    EXPECT_EQ(eng::openMixerAudio(why), nullptr);  // one mixer per process
    EXPECT_FALSE(why.empty());
    first.reset();
    EXPECT_NE(eng::openMixerAudio(why), nullptr) << why;  // closed cleanly, so it opens again
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
}

TEST_F(MixerAudioTest, ClipsBecomeDeviceSamples) {
    const auto half = clipOf(100, 0.5f);
    Mix_Chunk* chunk = mixer->chunkFor(half);
    ASSERT_NE(chunk, nullptr);
    ASSERT_EQ(chunk->alen, 100u * 2 * 2);  // mono to both speakers, 16 bits each
    for (std::size_t f = 0; f < 100; ++f) {
        // 0.5 of full scale is about 16384; the margin of 2 allows for scaling by 32767 or 32768
        // and for rounding.
        ASSERT_NEAR(left(chunk, f), 16384, 2) << f;
        Sint16 right = 0;
        std::memcpy(&right, chunk->abuf + f * 4 + 2, sizeof right);
        ASSERT_EQ(right, left(chunk, f));
    }
    EXPECT_EQ(mixer->chunkFor(half), chunk);  // made once

    // Samples out of range would wrap round in 16 bits; broken ones must not get through.
    eng::AudioClip wild = clipOf(4, 0.0f, 44100, "wild");
    wild.samples = {2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    Mix_Chunk* w = mixer->chunkFor(wild);
    ASSERT_NE(w, nullptr);
    // Finite values are clamped to the ends of the range, while NaN and infinity become silence.
    EXPECT_GE(left(w, 0), 32766);
    EXPECT_LE(left(w, 1), -32767);
    EXPECT_EQ(left(w, 2), 0);
    EXPECT_EQ(left(w, 3), 0);

    // Another rate is resampled to the device's.
    Mix_Chunk* low = mixer->chunkFor(clipOf(22050, 0.25f, 22050, "low"));
    ASSERT_NE(low, nullptr);
    // 22050 samples at 22050 Hz last one second, which is 44100 device frames. The margin of 100
    // frames leaves room for the resampler's edges.
    EXPECT_NEAR(static_cast<double>(low->alen) / 4.0, 44100.0, 100.0);

    // Nothing to play: no chunk, and playing it is harmless.
    const auto empty = clipOf(0, 0.0f);
    const auto noRate = clipOf(10, 0.5f, 0);
    EXPECT_EQ(mixer->chunkFor(empty), nullptr);
    EXPECT_EQ(mixer->chunkFor(noRate), nullptr);
    backend->play(1, empty, true, 1.0f);
    backend->oneShot(1, noRate, 1.0f);
    EXPECT_TRUE(mixer->channelsOf(1).empty());
}

TEST_F(MixerAudioTest, AChangedClipAtTheSameAddressIsMadeAgain) {
    eng::AudioClip c = clipOf(50, 0.5f);
    Mix_Chunk* before = mixer->chunkFor(c);
    ASSERT_NE(before, nullptr);
    // The clip object stays where it was while its content and length change, so a lookup by
    // address alone would return the old 50-frame chunk.
    c.samples.assign(80, -0.5f);
    Mix_Chunk* after = mixer->chunkFor(c);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->alen, 80u * 4);
    EXPECT_NEAR(left(after, 0), -16384, 2);
}

TEST_F(MixerAudioTest, MusicLoopsWhileOneShotsOverlapAndEnd) {
    const auto music = clipOf(2205, 0.1f, 44100, "music");  // 50 ms, looping
    const auto blip = clipOf(2205, 0.2f, 44100, "blip");
    backend->play(1, music, true, 0.5f);
    for (int i = 0; i < 3; ++i) backend->oneShot(2, blip, 1.0f);
    EXPECT_EQ(mixer->channelsOf(1).size(), 1u);
    EXPECT_EQ(mixer->channelsOf(2).size(), 3u);
    // Eight times the length of a 50 ms clip: ample for the one-shots to end, and the music is
    // still there only if it loops.
    SDL_Delay(400);
    EXPECT_EQ(mixer->channelsOf(1).size(), 1u) << "the loop kept going";
    EXPECT_TRUE(mixer->channelsOf(2).empty()) << "the one-shots finished";

    // Playing again restarts with the new clip; stop silences only that source.
    const auto other = clipOf(2205, 0.3f, 44100, "other");
    backend->oneShot(1, blip, 0.5f);
    backend->oneShot(3, blip, 1.0f);
    // Replaces only the source's own clip. The one-shot started on source 1 just before plays on,
    // which is why two channels are listed below.
    backend->play(1, other, true, 0.5f);
    auto chans = mixer->channelsOf(1);
    ASSERT_EQ(chans.size(), 2u);  // its own clip first, then the one-shot
    EXPECT_EQ(Mix_GetChunk(chans[0]), mixer->chunkFor(other));
    // Unlike play, stop also ends the source's one-shots.
    backend->stop(1);
    EXPECT_TRUE(mixer->channelsOf(1).empty());
    EXPECT_EQ(mixer->channelsOf(3).size(), 1u);
}

TEST_F(MixerAudioTest, VolumesFollowTheSource) {
    const auto music = clipOf(44100, 0.1f, 44100, "music");
    const auto shot = clipOf(44100, 0.1f, 44100, "shot");
    backend->play(1, music, true, 0.5f);
    const int m = mixer->channelsOf(1).at(0);
    EXPECT_EQ(volumeOf(m), 64);
    backend->setVolume(1, 1.0f);
    EXPECT_EQ(volumeOf(m), MIX_MAX_VOLUME);
    backend->setVolume(1, 0.0f);
    EXPECT_EQ(volumeOf(m), 0);

    // A one-shot at half its source's volume stays at half when the slider moves.
    backend->setVolume(2, 0.8f);
    backend->oneShot(2, shot, 0.4f);
    const int s = mixer->channelsOf(2).at(0);
    // 0.4 * 128 = 51.2, giving 51. What is kept is the ratio to the source, 0.4 / 0.8 = 0.5. At
    // source volume 0.4 the shot is at 0.2 * 128 = 25.6, rounded to 26, and at the clamped 1.0 it
    // is at 64.
    EXPECT_EQ(volumeOf(s), 51);
    backend->setVolume(2, 0.4f);
    EXPECT_EQ(volumeOf(s), 26);
    backend->setVolume(2, 7.0f);  // out of range: clamped
    EXPECT_EQ(volumeOf(s), 64);
    EXPECT_EQ(volumeOf(m), 0) << "another source's volume is its own";
}

TEST_F(MixerAudioTest, ManyOneShotsNeverCutTheMusic) {
    const auto music = clipOf(44100, 0.1f, 44100, "music");
    const auto shot = clipOf(44100, 0.1f, 44100, "shot");
    backend->play(1, music, true, 1.0f);
    // Nine more than the channels left beside the music. The clips last a second, so the channels
    // are still full when they are counted.
    for (int i = 0; i < eng::MixerAudio::kChannels + 8; ++i) backend->oneShot(2, shot, 1.0f);
    EXPECT_EQ(mixer->channelsOf(1).size(), 1u);
    EXPECT_EQ(mixer->channelsOf(2).size(), static_cast<std::size_t>(eng::MixerAudio::kChannels - 1));
}

}  // namespace
