#include "content/SoundBank.h"

#include <cmath>
#include <memory>
#include <string>

namespace lapak {

namespace {
// Placeholder tones until the real synthesiser lands: each cue a short beep of its own pitch.
eng::AudioClipPtr tone(const std::string& name, float hz, float seconds) {
    auto c = std::make_shared<eng::AudioClip>();
    c->name = name;
    c->sampleRate = 22050;
    const int n = static_cast<int>(seconds * c->sampleRate);
    c->samples.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        c->samples[static_cast<std::size_t>(i)] =
            0.3f * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(c->sampleRate));
    return c;
}
}  // namespace

std::vector<eng::AudioClipPtr> makeCueClips() {
    const char* names[] = {"uang",   "button", "levelup", "menang", "kalah", "crowd", "ready", "go",
                           "chat",   "pickup", "broom",   "spray",  "bat",   "bis",   "tutor"};
    std::vector<eng::AudioClipPtr> out;
    float hz = 300.0f;
    for (const char* n : names) out.push_back(tone(n, hz += 40.0f, 0.2f));
    return out;
}

std::vector<eng::AudioClipPtr> makeMusicTracks() { return {tone("musik0", 220.0f, 2.0f), tone("musik1", 330.0f, 2.0f)}; }

}  // namespace lapak
