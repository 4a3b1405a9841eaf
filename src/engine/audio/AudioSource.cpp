/*
 * Passes play, stop and volume requests to the scene's audio backend and logs each in the audio
 * service. The source id ties the backend calls of one source together. Whether a clip is still
 * sounding is worked out from game time, not asked of the device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/audio/Audio.h"

namespace eng {

void AudioSource::onCreate() { id_ = scene().audio().registerSource(); }

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (id_) scene().audio().backend().setVolume(id_, volume_);
    scene().audio().record({AudioEvent::Volume, object().name, "", false, volume_});
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // A 2 second clip played at time 10 reads as playing until 12. `loop` is read live, so
    // clearing it after that point ends the playing state at once.
    return loop || scene().time().time < endsAt_;
}

void AudioSource::play() {
    // Ids start at 1, so 0 means not registered yet.
    if (!id_) id_ = scene().audio().registerSource();
    if (!clip) return;
    playing_ = true;
    endsAt_ = scene().time().time + clip->length();
    scene().audio().backend().play(id_, *clip, loop, volume_);
    scene().audio().record({AudioEvent::Play, object().name, clip->name, loop, volume_});
}

void AudioSource::stop() {
    // Only `play` sets `playing_`, so one-shots alone give this nothing to stop. A clip that ran
    // out by itself still has the flag set and logs a Stop here.
    if (!playing_) return;
    playing_ = false;
    scene().audio().backend().stop(id_);
    scene().audio().record({AudioEvent::Stop, object().name, clip ? clip->name : "", loop, volume_});
}

void AudioSource::playOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c) return;
    if (!id_) id_ = scene().audio().registerSource();
    // Clamped after scaling: volume 0.5 with scale 3 gives 1, not 1.5.
    const float v = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
    scene().audio().backend().oneShot(id_, *c, v);
    scene().audio().record({AudioEvent::OneShot, object().name, c->name, false, v});
}

void AudioSource::onDisable() { stop(); }

void AudioSource::describe(Fields& f) {
    f.value("clip", clip);
    f.value("loop", loop);
    f.prop<float>("volume", [this] { return volume_; }, [this](float v) { setVolume(v); });
    f.prop<bool>("isPlaying", [this] { return isPlaying(); });
}

}  // namespace eng
