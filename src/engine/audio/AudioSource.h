// A sound emitter on a scene object: one clip with loop and volume, plus overlapping one-shots.
#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace eng {

class AudioSource final : public Component {
    ENG_COMPONENT(AudioSource)
public:
    AudioClipPtr clip;
    bool loop = false;

    float volume() const { return volume_; }
    void setVolume(float v);
    bool isPlaying() const;
    void play();
    void stop();
    void playOneShot(const AudioClipPtr& c, float volumeScale = 1.0f);

    void onCreate() override;
    void onDisable() override;
    void describe(Fields& f) override;

private:
    int id_ = 0;
    float volume_ = 1.0f;
    bool playing_ = false;
    double endsAt_ = 0.0;  // game time a non-looping clip ends
};

}  // namespace eng
