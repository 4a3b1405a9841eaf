#include "engine/platform/MixerAudio.h"

#include <alsa/asoundlib.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {
// SDL_mixer is one per process.
bool gMixerOpen = false;

std::string oneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s.empty() ? "unknown error" : s;
}

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Enough of a clip to notice that a different one now lives at the same address.
std::uint32_t fingerprint(const AudioClip& clip) {
    std::uint32_t h = 2166136261u;
    auto mixIn = [&h](std::uint32_t v) {
        h ^= v;
        h *= 16777619u;
    };
    mixIn(static_cast<std::uint32_t>(clip.samples.size()));
    mixIn(static_cast<std::uint32_t>(clip.sampleRate));
    const std::size_t n = clip.samples.size();
    const std::size_t step = std::max<std::size_t>(1, n / 61);
    for (std::size_t i = 0; i < n; i += step) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &clip.samples[i], sizeof bits);
        mixIn(bits);
    }
    return h;
}
}  // namespace

namespace {
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
// ALSA writes its own lines when there is no sound card; our one line says it instead.
void silenceAlsa() { snd_lib_error_set_handler(quietAlsa); }
}  // namespace

std::unique_ptr<AudioBackend> openMixerAudio(std::string& error) {
    if (gMixerOpen) {
        error = "the sound device is already open";
        return nullptr;
    }
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = "no audio device: " + oneLine(SDL_GetError());
        return nullptr;
    }
    // No changes allowed: SDL converts for the hardware, and our clips (44.1 kHz) need no
    // resampling, which keeps the music's loop point exact.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = "no audio device: " + oneLine(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(MixerAudio::kChannels);
    gMixerOpen = true;
    return std::unique_ptr<AudioBackend>(new MixerAudio(frequency, format, channels));
}

MixerAudio::MixerAudio(int frequency, std::uint16_t format, int channels)
    : frequency_(frequency), format_(format), outChannels_(channels), channels_(kChannels) {}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [clip, sound] : sounds_)
        if (sound.chunk) Mix_FreeChunk(sound.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gMixerOpen = false;
}

Mix_Chunk* MixerAudio::chunkFor(const AudioClip& clip) {
    const std::uint32_t print = fingerprint(clip);
    auto it = sounds_.find(&clip);
    if (it != sounds_.end()) {
        const Sound& s = it->second;
        if (s.name == clip.name && s.samples == clip.samples.size() && s.sampleRate == clip.sampleRate &&
            s.fingerprint == print)
            return s.chunk;
        // Another clip at a freed one's address: freeing the chunk also halts its channels.
        if (s.chunk) Mix_FreeChunk(s.chunk);
        sounds_.erase(it);
    }
    Sound sound{clip.name, clip.samples.size(), clip.sampleRate, print, {}, nullptr};
    if (!clip.samples.empty() && clip.sampleRate > 0) {
        // Out-of-range or broken samples would wrap round in 16 bits: clamp, and silence NaNs.
        std::vector<float> mono(clip.samples.size());
        for (std::size_t i = 0; i < mono.size(); ++i) {
            const float v = clip.samples[i];
            mono[i] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
        if (SDL_AudioStream* stream =
                SDL_NewAudioStream(AUDIO_F32SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(outChannels_), frequency_)) {
            // The resampler holds back its last few milliseconds even when flushed: feed it
            // silence behind the clip, then cut the result to the clip's own length.
            const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * outChannels_);
            const std::size_t frames = static_cast<std::size_t>(
                std::llround(static_cast<double>(mono.size()) * frequency_ / clip.sampleRate));
            const std::vector<float> tail(static_cast<std::size_t>(clip.sampleRate / 10 + 4096), 0.0f);
            if (SDL_AudioStreamPut(stream, mono.data(), static_cast<int>(mono.size() * sizeof(float))) == 0 &&
                (clip.sampleRate == frequency_ ||
                 SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size() * sizeof(float))) == 0) &&
                SDL_AudioStreamFlush(stream) == 0) {
                sound.data.resize(static_cast<std::size_t>(std::max(0, SDL_AudioStreamAvailable(stream))));
                const int got = SDL_AudioStreamGet(stream, sound.data.data(), static_cast<int>(sound.data.size()));
                sound.data.resize(std::min(static_cast<std::size_t>(std::max(0, got)), frames * frameBytes));
            }
            SDL_FreeAudioStream(stream);
        }
        if (!sound.data.empty()) sound.chunk = Mix_QuickLoad_RAW(sound.data.data(), static_cast<Uint32>(sound.data.size()));
    }
    Mix_Chunk* chunk = sound.chunk;
    sounds_.emplace(&clip, std::move(sound));
    return chunk;
}

int MixerAudio::freeChannel() {
    for (int i = 0; i < kChannels; ++i)
        if (!Mix_Playing(i)) return i;
    // All busy: the oldest one-shot makes way; a source's own clip (the music) never does.
    int oldest = -1;
    for (int i = 0; i < kChannels; ++i)
        if (!channels_[static_cast<std::size_t>(i)].own &&
            (oldest < 0 || channels_[static_cast<std::size_t>(i)].started < channels_[static_cast<std::size_t>(oldest)].started))
            oldest = i;
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
}

void MixerAudio::start(int channel, Mix_Chunk* chunk, int loops, float volume, Channel record) {
    record.started = ++serial_;
    channels_[static_cast<std::size_t>(channel)] = record;
    Mix_Volume(channel, mixVolume(volume));  // before it sounds, so it never starts loud
    if (Mix_PlayChannel(channel, chunk, loops) < 0) channels_[static_cast<std::size_t>(channel)] = {};
}

float MixerAudio::sourceVolume(int sourceId) const {
    auto it = volumes_.find(sourceId);
    return it == volumes_.end() ? 1.0f : it->second;
}

void MixerAudio::play(int sourceId, const AudioClip& clip, bool loop, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    volumes_[sourceId] = volume;
    // Playing again restarts: the source's previous clip stops first.
    for (int i = 0; i < kChannels; ++i) {
        Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.source == sourceId && c.own) {
            if (Mix_Playing(i)) Mix_HaltChannel(i);
            c = {};
        }
    }
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    const int ch = freeChannel();
    if (ch < 0) return;
    start(ch, chunk, loop ? -1 : 0, volume, {sourceId, true, 1.0f, 0});
}

void MixerAudio::oneShot(int sourceId, const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return;
    const int ch = freeChannel();
    if (ch < 0) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    const float base = sourceVolume(sourceId);
    start(ch, chunk, 0, volume, {sourceId, false, base > 0.0f ? std::min(1.0f, volume / base) : 1.0f, 0});
}

void MixerAudio::stop(int sourceId) {
    for (int i = 0; i < kChannels; ++i) {
        Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.source != sourceId) continue;
        if (Mix_Playing(i)) Mix_HaltChannel(i);
        c = {};
    }
}

void MixerAudio::setVolume(int sourceId, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    volumes_[sourceId] = volume;
    // Sounds already playing follow the slider at once, one-shots keeping their own share.
    for (int i = 0; i < kChannels; ++i) {
        const Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.source == sourceId && Mix_Playing(i)) Mix_Volume(i, mixVolume(c.own ? volume : volume * c.scale));
    }
}

std::vector<int> MixerAudio::channelsOf(int sourceId) const {
    std::vector<int> own, shots;
    for (int i = 0; i < kChannels; ++i) {
        const Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.source == sourceId && c.source != 0 && Mix_Playing(i)) (c.own ? own : shots).push_back(i);
    }
    own.insert(own.end(), shots.begin(), shots.end());
    return own;
}

}  // namespace eng
