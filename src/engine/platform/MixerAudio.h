// The real sound device on SDL2_mixer: each source's clip on a channel of its own (looping for
// music), one-shots on free channels so they overlap, volumes per source. Clips are turned into
// the device's format once and kept. Only the window opens it; headless runs stay silent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace eng {

// Opens the default audio device. nullptr, with a one-line reason in `error`, when there is no
// device (or a mixer is already open). The backend closes the device when it goes.
std::unique_ptr<AudioBackend> openMixerAudio(std::string& error);

class MixerAudio final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void play(int sourceId, const AudioClip& clip, bool loop, float volume) override;
    void oneShot(int sourceId, const AudioClip& clip, float volume) override;
    void stop(int sourceId) override;
    void setVolume(int sourceId, float volume) override;

    // Mixer channels now sounding for a source, its own clip first (inspection and tests).
    std::vector<int> channelsOf(int sourceId) const;
    // The device-format sound made for a clip (nullptr for an empty or unplayable clip).
    Mix_Chunk* chunkFor(const AudioClip& clip);

private:
    friend std::unique_ptr<AudioBackend> openMixerAudio(std::string& error);
    MixerAudio(int frequency, std::uint16_t format, int channels);

    struct Sound {
        std::string name;
        std::size_t samples = 0;
        int sampleRate = 0;
        std::uint32_t fingerprint = 0;
        std::vector<std::uint8_t> data;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        int source = 0;
        bool own = false;    // the source's clip (not a one-shot)
        float scale = 1.0f;  // a one-shot's loudness relative to its source
        std::uint64_t started = 0;
    };
    int freeChannel();
    void start(int channel, Mix_Chunk* chunk, int loops, float volume, Channel record);
    float sourceVolume(int sourceId) const;

    int frequency_;
    std::uint16_t format_;
    int outChannels_;
    std::unordered_map<const AudioClip*, Sound> sounds_;
    std::vector<Channel> channels_;
    std::unordered_map<int, float> volumes_;
    std::uint64_t serial_ = 0;
};

}  // namespace eng
