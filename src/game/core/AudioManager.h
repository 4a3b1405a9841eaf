// Plays the named sound cues as overlapping one-shots and the looping background music, and
// applies the two volume settings of GameVariable.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/GameVariable.h"

namespace lapak {

class AudioManager final : public eng::Component {
    ENG_COMPONENT(AudioManager)
public:
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::AudioSource> musicBg;
    eng::Ref<eng::AudioSource> fx;
    std::vector<eng::AudioClipPtr> audioClipsBg;  // 0 normal play, 1 the auction
    std::vector<eng::AudioClipPtr> audioClipsFx;  // found by clip name
    static AudioManager* Instance;

    // The cue whose clip name equals `fileName` exactly; an unknown name plays nothing.
    void PlayFx(const std::string& fileName);
    void PlayBg(int index);
    void StopBg();
    void UpdateVolume();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
