/*
 * Routes sound requests to two audio sources: short cues, looked up by clip name, go to one, and a
 * single looping music track goes to the other. Starting the component first copies the volumes
 * from the game record to the sources and then begins track 0. The methods check their references
 * before use, so a scene without a source or a record stays quiet instead of failing.
 */
#include "game/core/AudioManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "game/core/GameVariable.h"

namespace lapak {

AudioManager* AudioManager::Instance = nullptr;

void AudioManager::onCreate() { eng::claimSingle(Instance, this); }
void AudioManager::onDestroy() { eng::releaseSingle(Instance, this); }

void AudioManager::onStart() {
    // The settings panel applies the volumes again when it starts; until it exists the
    // record's values must still reach the sources.
    UpdateVolume();
    // Comes after the volumes are applied, so the first track doesn't begin at the source's own
    // level. With an empty track list this only logs a warning.
    PlayBg(0);
}

void AudioManager::PlayFx(const std::string& fileName) {
    if (!fx) return;
    // Empty slots are skipped, and when two clips share a name the first in the list plays.
    for (const auto& clip : audioClipsFx)
        if (clip && clip->name == fileName) {
            fx->playOneShot(clip);
            return;
        }
}

void AudioManager::PlayBg(int index) {
    if (!musicBg) return;
    // With two tracks, 0 and 1 pass while -1 and 2 are refused; a slot that holds no clip counts
    // as missing too.
    if (index < 0 || static_cast<std::size_t>(index) >= audioClipsBg.size() || !audioClipsBg[index]) {
        // A track that is not there leaves the current music playing.
        eng::devlog().warn("AudioManager.PlayBg: no music track " + std::to_string(index) + " (there are " +
                           std::to_string(audioClipsBg.size()) + ")");
        return;
    }
    // The old track stops before its clip is replaced. Asking for the track already playing takes
    // the same path: stop, then play.
    if (musicBg->isPlaying()) musicBg->stop();
    musicBg->clip = audioClipsBg[static_cast<std::size_t>(index)];
    musicBg->loop = true;
    musicBg->play();
}

void AudioManager::StopBg() {
    if (musicBg) musicBg->stop();
}

// Copies the values once, so a change to musik or fx in the record is heard only after this is
// called again.
void AudioManager::UpdateVolume() {
    if (!gameVariable) return;
    if (musicBg) musicBg->setVolume(gameVariable->musik);
    if (fx) fx->setVolume(gameVariable->fx);
}

void AudioManager::describe(eng::Fields& f) {
    f.wired("gameVariable", gameVariable);
    f.value("musicBg", musicBg);
    f.value("fx", fx);
    f.value("audioClipsBg", audioClipsBg);
    f.value("audioClipsFx", audioClipsFx);
    f.op("PlayFx", this, &AudioManager::PlayFx);
    f.op("PlayBg", this, &AudioManager::PlayBg);
    f.op("StopBg", this, &AudioManager::StopBg);
    f.op("UpdateVolume", this, &AudioManager::UpdateVolume);
}

}  // namespace lapak
