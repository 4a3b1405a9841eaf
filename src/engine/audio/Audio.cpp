/*
 * Holds the current output backend and a log of audio events. The log is filled through `record`
 * separately from the backend calls, so it reads the same with a silent or a real device.
 */
#include "engine/audio/Audio.h"

namespace eng {

namespace {
class SilentBackend final : public AudioBackend {
public:
    void play(int, const AudioClip&, bool, float) override {}
    void oneShot(int, const AudioClip&, float) override {}
    void stop(int) override {}
    void setVolume(int, float) override {}
};
constexpr std::size_t kMaxEvents = 10000;
}  // namespace

Audio::Audio() : backend_(std::make_unique<SilentBackend>()) {}
Audio::~Audio() = default;

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Null falls back to a silent backend, because `backend()` dereferences the pointer unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentBackend>();
}

void Audio::record(AudioEvent e) {
    // At 10000 events the oldest 5000 go, so indexes into `events()` shift and `oneShotCount` can
    // drop in a long run.
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    events_.push_back(std::move(e));
}

int Audio::oneShotCount(const std::string& clip) const {
    int n = 0;
    for (auto& e : events_)
        if (e.kind == AudioEvent::OneShot && e.clip == clip) ++n;
    return n;
}

std::string Audio::lastOneShot() const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->kind == AudioEvent::OneShot) return it->clip;
    return {};
}

}  // namespace eng
