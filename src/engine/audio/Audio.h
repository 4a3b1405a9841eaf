// The audio service: audio sources report to a backend. Headless uses the silent backend,
// which records what was played so tests can read it; the window installs a real device.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

class AudioSource;

// What a device must do. Ids are stable per source for the scene's life.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(int sourceId, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void oneShot(int sourceId, const AudioClip& clip, float volume) = 0;
    virtual void stop(int sourceId) = 0;
    virtual void setVolume(int sourceId, float volume) = 0;
};

struct AudioEvent {
    enum Kind { Play, OneShot, Stop, Volume } kind;
    std::string source;  // scene object name of the source
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
};

class Audio {
public:
    Audio();
    ~Audio();
    void setBackend(std::unique_ptr<AudioBackend> backend);  // nullptr: silent
    AudioBackend& backend() { return *backend_; }

    // Every event since the last clear (kept in headless and windowed runs alike).
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    int oneShotCount(const std::string& clip) const;
    std::string lastOneShot() const;

    int registerSource() { return nextSource_++; }
    void record(AudioEvent e);

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioEvent> events_;
    int nextSource_ = 1;
};

}  // namespace eng
