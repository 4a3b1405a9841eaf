/*
 * Checks the synthesiser from single samples up to whole loops: oscillators, noise, envelope and
 * filters first, then rendered tones, the buffer helpers and finally songs. Pitch is measured by
 * counting upward zero crossings, loudness by peak and rms. The tests share no state; each builds
 * its own generators, and two small helpers supply a measured sine and a bare song. Expected
 * values are worked out from the inputs, so a change of rate, tempo or envelope here means working
 * them out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "engine/audio/Synth.h"

namespace {

using namespace eng::synth;
constexpr float kRate = 44100.0f;

// Counts steps from below zero to zero or above within [from, to). A `to` of zero, or one past the
// end, means the end of the buffer. The first sample has nothing before it to compare with, so a
// sine that starts at zero does not count its own start.
int risingZeroCrossings(const Samples& s, std::size_t from = 0, std::size_t to = 0) {
    if (to == 0 || to > s.size()) to = s.size();
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++n;
    return n;
}

// One oscillator runs through the whole buffer, so its phase carries from sample to sample and the
// sine has no breaks.
Samples sineAt(float hz, float seconds) {
    Samples s(static_cast<std::size_t>(seconds * kRate));
    Oscillator o(Wave::Sine);
    for (float& v : s) v = o.next(hz, kRate);
    return s;
}

TEST(Synth, NoteNumbersAreEqualTempered) {
    EXPECT_FLOAT_EQ(noteHz(69.0f), 440.0f);
    EXPECT_NEAR(noteHz(81.0f), 880.0f, 1e-3f);
    EXPECT_NEAR(noteHz(60.0f), 261.626f, 1e-2f);
}

TEST(Synth, EveryWaveRunsAtItsFrequencyAndStaysInRange) {
    for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
        for (float hz : {110.0f, 440.0f, 3520.0f}) {
            Oscillator o(w, 0.3f);
            // One second of samples, so the number of cycles counted is the frequency in hertz.
            // The tolerance of 2 covers cycles cut off at either end.
            Samples s(static_cast<std::size_t>(kRate));
            for (float& v : s) v = o.next(hz, kRate);
            const int cycles = risingZeroCrossings(s);
            EXPECT_NEAR(cycles, hz, 2.0f) << "wave " << static_cast<int>(w) << " at " << hz;
            EXPECT_LE(peak(s), 1.6f) << "wave " << static_cast<int>(w) << " at " << hz;
            EXPECT_GT(rms(s), 0.3f);
            const double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
            EXPECT_NEAR(mean, 0.0, 0.01) << "wave " << static_cast<int>(w) << " at " << hz;  // no offset
        }
    }
}

TEST(Synth, BlockFillMatchesSampleBySample) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Noise}) {
        // Both are built from the same arguments and so start in the same state; without the
        // shared seed the noise case could not match.
        Oscillator a(w, 0.4f, 9u), b(w, 0.4f, 9u);
        std::vector<float> block(300);
        // fill takes cycles per sample, next takes hertz and rate: 523.25 / 44100 is about
        // 0.01187. The 300 samples cover about three and a half cycles, so the phase also has to
        // wrap alike in both.
        a.fill(block.data(), block.size(), static_cast<double>(523.25f / kRate));
        for (std::size_t i = 0; i < block.size(); ++i) ASSERT_NEAR(block[i], b.next(523.25f, kRate), 1e-4f) << i;
    }
}

TEST(Synth, NoiseIsRepeatableFromItsSeed) {
    Noise a(7), b(7), c(8);
    double sum = 0.0;
    bool differs = false;
    for (int i = 0; i < 20000; ++i) {
        const float x = a.next();
        ASSERT_EQ(x, b.next());
        ASSERT_GE(x, -1.0f);
        ASSERT_LE(x, 1.0f);
        // Once a difference is found the || stops drawing from c. That does no harm, as c serves
        // no other check.
        differs = differs || x != c.next();
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 20000.0, 0.0, 0.03);
    Noise zero(0);  // a zero seed would stick at zero forever
    // The two draws may be evaluated in either order, which does not matter to an inequality.
    EXPECT_NE(zero.next(), zero.next());
    for (int i = 0; i < 1000; ++i) {
        const float u = a.uniform(2.0f, 3.0f);
        ASSERT_GE(u, 2.0f);
        ASSERT_LE(u, 3.0f);
    }
}

TEST(Synth, EnvelopeCornersAreExact) {
    // Attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.4 s. With a hold of 1 s, t 0.2 is
    // half way down the decay from 1 to 0.5, giving 0.75, and t 1.2 is half way through the
    // release, giving 0.25.
    const Adsr e{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        float t, hold, want;
    } cases[] = {
        {0.0f, 1.0f, 0.0f},  {0.05f, 1.0f, 0.5f}, {0.1f, 1.0f, 1.0f},  {0.2f, 1.0f, 0.75f},
        {0.3f, 1.0f, 0.5f},  {1.0f, 1.0f, 0.5f},  {1.2f, 1.0f, 0.25f}, {1.4f, 1.0f, 0.0f},
        {9.0f, 1.0f, 0.0f},
        // Let go during the attack: the release starts from the level reached.
        {0.05f, 0.05f, 0.5f}, {0.25f, 0.05f, 0.25f},
    };
    for (const Case& c : cases) EXPECT_NEAR(e.at(c.t, c.hold), c.want, 1e-5f) << "t " << c.t << " hold " << c.hold;
    // Stages of no length must be stepped over, not divided by: the level is the sustain at once
    // and zero just after the hold.
    const Adsr instant{0.0f, 0.0f, 0.8f, 0.0f};
    EXPECT_FLOAT_EQ(instant.at(0.0f, 1.0f), 0.8f);
    EXPECT_FLOAT_EQ(instant.at(1.01f, 1.0f), 0.0f);
}

TEST(Synth, FiltersPassAndStopTheRightBands) {
    // Returns the filter's gain at hz: the rms of what comes out over 0.7071, the rms of a
    // full-scale sine. 1 means passed unchanged.
    auto through = [](Biquad::Kind kind, float cutoff, float hz) {
        Biquad f(kind, cutoff, 0.707f, kRate);
        Samples s = sineAt(hz, 0.5f);
        for (float& v : s) v = f.process(v);
        s.erase(s.begin(), s.begin() + 2000);  // past the filter's settling
        return rms(s) / 0.7071f;
    };
    EXPECT_GT(through(Biquad::Kind::Lowpass, 1000.0f, 100.0f), 0.95f);
    EXPECT_LT(through(Biquad::Kind::Lowpass, 1000.0f, 10000.0f), 0.02f);
    EXPECT_GT(through(Biquad::Kind::Highpass, 1000.0f, 10000.0f), 0.95f);
    EXPECT_LT(through(Biquad::Kind::Highpass, 1000.0f, 100.0f), 0.02f);
    EXPECT_GT(through(Biquad::Kind::Bandpass, 1000.0f, 1000.0f), 0.95f);
    // A second-order band-pass falls about tenfold per decade of frequency, a low-pass or
    // high-pass about a hundredfold, so the limit here is looser than 0.02.
    EXPECT_LT(through(Biquad::Kind::Bandpass, 1000.0f, 100.0f), 0.15f);
    EXPECT_LT(through(Biquad::Kind::Bandpass, 1000.0f, 10000.0f), 0.15f);
}

TEST(Synth, ToneLastsHoldPlusReleaseAndGlides) {
    Tone t;
    t.hz = 200.0f;
    t.endHz = 800.0f;
    t.hold = 0.5f;
    t.env = {0.01f, 0.0f, 1.0f, 0.1f};
    const Samples s = render(t, kRate);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(std::ceil(0.6f * kRate)));
    // A window of 2205 samples. One crossing more or less in 0.05 s moves the estimate by 20 Hz,
    // hence the wide tolerances.
    const std::size_t w = static_cast<std::size_t>(0.05f * kRate);
    const float startHz = risingZeroCrossings(s, 0, w) / 0.05f;
    // Covers roughly 0.50 to 0.55 s of the 0.6 s tone, leaving out the faint last part of the
    // release. The glide is still short of 800 Hz there, so about 700 is expected.
    const float endHz = risingZeroCrossings(s, s.size() - 2 * w, s.size() - w) / 0.05f;
    EXPECT_NEAR(startHz, 210.0f, 40.0f);
    EXPECT_NEAR(endHz, 700.0f, 80.0f);
    EXPECT_LE(peak(s), t.gain + 1e-3f);

    Tone none;
    none.hold = 0.0f;
    none.env.release = 0.0f;
    EXPECT_TRUE(render(none, kRate).empty());
    EXPECT_TRUE(render(t, 0.0f).empty());
}

TEST(Synth, PartialsRingAndDieAway) {
    Tone bell;
    bell.hz = 1000.0f;
    bell.hold = 0.01f;
    bell.env = {0.001f, 0.0f, 1.0f, 2.0f};
    // 30 times 1000 Hz is 30000 Hz, above the 22050 Hz limit. If it were sampled anyway it would
    // fold down to 14100 Hz and spoil the crossing count below.
    bell.partials = {{1.0f, 1.0f, 0.1f}, {30.0f, 1.0f, 0.0f}};  // the second is past Nyquist: silent
    const Samples s = render(bell, kRate);
    // Two 10 ms windows, at 10 ms and at 1 s. The 2 s release is only about half done by the later
    // one, so a hundredfold drop has to come from the partial's own decay.
    const Samples early(s.begin() + 441, s.begin() + 882), late(s.begin() + 44100, s.begin() + 44541);
    EXPECT_GT(rms(early), 0.2f);
    EXPECT_LT(rms(late), rms(early) * 0.01f);
    EXPECT_NEAR(risingZeroCrossings(early) / 0.01f, 1000.0f, 150.0f);
}

TEST(Synth, MixGrowsOrWrapsRound) {
    Samples out(10, 0.0f);
    const Samples in{1, 2, 3, 4};
    // From index 8 at gain 2, the values 2 and 4 fill the last two places, then 6 and 8 wrap to
    // the front.
    mix(out, in, 8, 2.0f, true);
    EXPECT_EQ(out, (Samples{6, 8, 0, 0, 0, 0, 0, 0, 2, 4}));
    Samples grow{1};
    // Without wrapping the buffer grows to 2 + 4 = 6 samples, and the gap at index 1 is filled
    // with silence.
    mix(grow, in, 2);
    EXPECT_EQ(grow, (Samples{1, 0, 1, 2, 3, 4}));
    Samples empty;
    mix(empty, in, 3, 1.0f, true);  // a loop of no length takes nothing
    EXPECT_TRUE(empty.empty());
}

TEST(Synth, LevelHelpers) {
    Samples s = sineAt(300.0f, 0.2f);
    normalize(s, 0.5f);
    EXPECT_NEAR(peak(s), 0.5f, 1e-5f);
    for (float& v : s) v += 0.3f;  // make both ends non-zero
    fadeEdges(s, kRate, 0.01f, 0.01f);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    Samples silent(100, 0.0f);
    // Silence has no peak to scale by; dividing by it would fill the buffer with NaN.
    normalize(silent, 1.0f);
    EXPECT_EQ(peak(silent), 0.0f);
    Samples hot{3.0f, -3.0f, 0.5f};
    softClip(hot, 2.0f);
    EXPECT_LE(peak(hot), 1.0f);
    EXPECT_GT(hot[2], 0.5f);  // quieter samples are pushed up, not cut
}

TEST(Synth, EchoOfALoopCarriesOverTheSeam) {
    Samples s(1000, 0.0f);
    s[900] = 1.0f;
    echo(s, 1000.0f, 0.2f, 0.5f, 1.0f, true);  // 200 samples, half as loud each time
    // Five repeats go round the loop and add to the first echo: its steady level is 1/(1 - 1/32).
    const float first = 1.0f / (1.0f - 1.0f / 32.0f);
    // The impulse at 900 echoes at 100, 300, 500, 700 and 900 with levels 1, 1/2, 1/4, 1/8 and
    // 1/16, then reaches 100 again at 1/32. Summed over endless rounds, index 100 settles at
    // 32/31, about 1.032.
    EXPECT_NEAR(s[100], first, 1e-4f);
    EXPECT_NEAR(s[300], first / 2, 1e-4f);
    EXPECT_NEAR(s[500], first / 4, 1e-4f);
    EXPECT_NEAR(s[900], 1.0f + first / 16, 1e-4f);
    EXPECT_EQ(s[0], 0.0f);
    Samples open(1000, 0.0f);
    open[900] = 1.0f;
    echo(open, 1000.0f, 0.2f, 0.5f, 1.0f, false);
    EXPECT_FLOAT_EQ(open[100], 0.0f);
}

// Gives a song with one sine instrument and no notes; tests add their own. 4 beats at 120 bpm last
// 2 s, or 88200 samples at kRate.
Song oneNoteSong() {
    Song song;
    song.bpm = 120.0f;
    song.beats = 4.0f;
    Instrument ins;
    ins.voice.wave = Wave::Sine;
    ins.voice.gain = 0.5f;
    ins.voice.env = {0.005f, 0.0f, 1.0f, 0.2f};
    song.instruments.push_back(ins);
    return song;
}

TEST(Synth, LoopIsExactlyItsBeatsLong) {
    Song song = oneNoteSong();
    const Samples s = renderLoop(song, kRate);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(2.0f * kRate));
    EXPECT_EQ(peak(s), 0.0f);  // no notes: silence
    song.bpm = 0.0f;
    EXPECT_TRUE(renderLoop(song, kRate).empty());
}

TEST(Synth, NotePastTheEndRingsOnAtTheStart) {
    Song song = oneNoteSong();
    // Starts at 1.75 s and is held to 2.25 s, with the release ending at 2.45 s. Wrapped, it
    // sounds over the first 0.45 s of the loop.
    song.notes.push_back({3.5f, 1.0f, 69.0f, 1.0f, 0});  // 3.5..4.5 beats of a 4-beat loop
    song.notes.push_back({2.0f, 1.0f, 60.0f, 1.0f, 5});  // no such instrument: skipped
    const Samples s = renderLoop(song, kRate);
    const std::size_t quarter = s.size() / 8;  // half a beat
    const Samples head(s.begin(), s.begin() + static_cast<long>(quarter));
    // Covers 0.5 to 1.5 s, after the wrapped tail and before the note starts. The skipped note at
    // beat 2 would begin at 1 s, inside this window, so exact silence proves that it was left out.
    const Samples middle(s.begin() + static_cast<long>(2 * quarter), s.begin() + static_cast<long>(6 * quarter));
    EXPECT_GT(rms(head), 0.2f);
    EXPECT_EQ(peak(middle), 0.0f);
    // The wrap is seamless: the step over the seam is no larger than any step inside.
    float largest = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest + 1e-6f);
    EXPECT_GT(std::abs(s.front() - s.back()), 0.0f);  // it really is mid-note at the seam
}

TEST(Synth, StepsSkipRestsAndRenderingRepeats) {
    Song song = oneNoteSong();
    song.steps(0, 1.0f, 0.5f, {60, -1, 64, 67}, 0.25f, 0.5f);
    ASSERT_EQ(song.notes.size(), 3u);
    // The rest adds no note but still takes its half beat: the steps fall on 1, 1.5, 2 and 2.5,
    // and 64 is the third.
    EXPECT_FLOAT_EQ(song.notes[1].beat, 2.0f);
    EXPECT_FLOAT_EQ(song.notes[1].pitch, 64.0f);
    EXPECT_FLOAT_EQ(song.notes[2].beats, 0.25f);
    EXPECT_FLOAT_EQ(song.notes[2].velocity, 0.5f);
    song.instruments[0].voice.wave = Wave::Noise;
    song.instruments[0].echoSend = 0.5f;
    // Exact equality, with noise and echo switched on: each render must start its generators and
    // echo afresh and carry nothing over.
    EXPECT_EQ(renderLoop(song, kRate), renderLoop(song, kRate));
}

}  // namespace
