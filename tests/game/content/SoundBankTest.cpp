#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/SoundBank.h"

namespace {

using Samples = std::vector<float>;

const std::vector<eng::AudioClipPtr>& cues() {
    static const auto c = lapak::makeCueClips();
    return c;
}
const std::vector<eng::AudioClipPtr>& music() {
    static const auto m = lapak::makeMusicTracks();
    return m;
}
const eng::AudioClip& cue(const std::string& name) {
    for (auto& c : cues())
        if (c->name == name) return *c;
    throw std::runtime_error("no cue " + name);
}

Samples window(const eng::AudioClip& c, float from, float to) {
    const auto a = static_cast<std::size_t>(from * c.sampleRate);
    const auto b = std::min(c.samples.size(), static_cast<std::size_t>(to * c.sampleRate));
    return Samples(c.samples.begin() + static_cast<long>(a), c.samples.begin() + static_cast<long>(b));
}

// Best normalised autocorrelation over pitches of 80..2500 Hz, and the pitch it was found at:
// near 1 for a held note, low for noise.
struct Period {
    float strength = 0.0f;
    float hz = 0.0f;
};
Period period(const Samples& s, int rate) {
    Period best;
    const int minLag = rate / 2500, maxLag = rate / 80;
    std::vector<float> r(static_cast<std::size_t>(maxLag + 1), 0.0f);
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < s.size(); ++i) {
            const double x = s[i], y = s[i + static_cast<std::size_t>(lag)];
            xy += x * y, xx += x * x, yy += y * y;
        }
        r[static_cast<std::size_t>(lag)] = xx > 0 && yy > 0 ? static_cast<float>(xy / std::sqrt(xx * yy)) : 0.0f;
        best.strength = std::max(best.strength, r[static_cast<std::size_t>(lag)]);
    }
    // The shortest lag that nearly matches the best one is the pitch (not an octave below it).
    for (int lag = minLag; lag <= maxLag; ++lag)
        if (r[static_cast<std::size_t>(lag)] >= 0.9f * best.strength) {
            while (lag < maxLag && r[static_cast<std::size_t>(lag + 1)] > r[static_cast<std::size_t>(lag)]) ++lag;
            best.hz = static_cast<float>(rate) / static_cast<float>(lag);
            break;
        }
    return best;
}

float crossingsPerSecond(const Samples& s, int rate) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++n;
    return static_cast<float>(n) * static_cast<float>(rate) / static_cast<float>(s.size());
}

TEST(SoundBank, OneCleanClipPerCue) {
    const std::set<std::string> want{"uang",  "button", "levelup", "menang", "kalah", "crowd", "ready", "go",
                                     "chat",  "pickup", "broom",   "spray",  "bat",   "bis",   "tutor"};
    std::multiset<std::string> got;
    for (auto& c : cues()) {
        got.insert(c->name);
        SCOPED_TRACE(c->name);
        ASSERT_GT(c->sampleRate, 0);
        EXPECT_GE(c->length(), 0.03f);
        EXPECT_LE(c->length(), 3.0f);
        float peak = 0.0f;
        for (float v : c->samples) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GE(peak, 0.4f);  // loud enough to hear over the music
        // No click at either end.
        EXPECT_LT(std::abs(c->samples.front()), 1e-3f);
        EXPECT_LT(std::abs(c->samples.back()), 1e-3f);
    }
    EXPECT_EQ(got, std::multiset<std::string>(want.begin(), want.end()));
}

TEST(SoundBank, CuesSoundLikeWhatTheyMean) {
    const int rate = cue("ready").sampleRate;
    // Pitched cues hold a note; the swish, the hiss and the applause are noise.
    const std::map<std::string, std::pair<float, float>> tonal{
        {"ready", {0.02f, 0.12f}}, {"go", {0.05f, 0.3f}}, {"levelup", {0.01f, 0.07f}}, {"tutor", {0.35f, 0.6f}}};
    for (auto& [name, w] : tonal) EXPECT_GT(period(window(cue(name), w.first, w.second), rate).strength, 0.8f) << name;
    const std::map<std::string, std::pair<float, float>> noisy{
        {"spray", {0.1f, 0.6f}}, {"broom", {0.1f, 0.3f}}, {"crowd", {0.5f, 1.5f}}};
    for (auto& [name, w] : noisy) EXPECT_LT(period(window(cue(name), w.first, w.second), rate).strength, 0.5f) << name;

    // "go" is the countdown beep, higher.
    const float readyHz = period(window(cue("ready"), 0.02f, 0.12f), rate).hz;
    const float goHz = period(window(cue("go"), 0.05f, 0.3f), rate).hz;
    EXPECT_NEAR(readyHz, 880.0f, 30.0f);
    EXPECT_GT(goHz, readyHz * 1.5f);

    // The fanfare climbs note by note; the losing tune steps down.
    float last = 0.0f;
    for (int note = 0; note < 4; ++note) {
        const float from = 0.09f * static_cast<float>(note) + 0.015f;
        const float hz = period(window(cue("levelup"), from, from + 0.05f), rate).hz;
        EXPECT_GT(hz, last * 1.1f) << "arpeggio note " << note;
        last = hz;
    }
    const float kalahStart = period(window(cue("kalah"), 0.05f, 0.25f), rate).hz;
    const float kalahEnd = period(window(cue("kalah"), 1.15f, 1.5f), rate).hz;
    EXPECT_LT(kalahEnd, kalahStart * 0.95f);

    // The aerosol hisses high; the broom swishes lower.
    EXPECT_GT(crossingsPerSecond(window(cue("spray"), 0.1f, 0.6f), rate),
              2.0f * crossingsPerSecond(window(cue("broom"), 0.1f, 0.3f), rate));
    // The click is the shortest cue; the applause the longest.
    for (auto& c : cues()) {
        EXPECT_GE(c->length(), cue("button").length()) << c->name;
        EXPECT_LE(c->length(), cue("crowd").length()) << c->name;
    }
}

TEST(SoundBank, MusicLoopsSeamlesslyAndRepeats) {
    ASSERT_EQ(music().size(), 2u);
    for (auto& t : music()) {
        SCOPED_TRACE(t->name);
        ASSERT_GE(t->length(), 10.0f);
        const Samples& s = t->samples;
        float largest = 0.0f, peak = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) {
            largest = std::max(largest, std::abs(s[i] - s[i - 1]));
            peak = std::max(peak, std::abs(s[i]));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        // Going round from the last sample to the first is no bigger a step than any inside.
        EXPECT_LE(std::abs(s.front() - s.back()), largest);
    }
    EXPECT_NE(music()[0]->samples.size(), music()[1]->samples.size());
    // Made fresh at every start, the same each time.
    const auto again = lapak::makeMusicTracks();
    EXPECT_EQ(again[1]->samples, music()[1]->samples);
    const auto cuesAgain = lapak::makeCueClips();
    EXPECT_EQ(cuesAgain[5]->samples, cues()[5]->samples);
}

}  // namespace
