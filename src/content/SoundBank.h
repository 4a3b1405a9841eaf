// The game's sounds, synthesised by our own code at start: one clip per sound cue name
// ("uang", "button", ...) and the two music tracks (0 normal play, 1 the auction).
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace lapak {

std::vector<eng::AudioClipPtr> makeCueClips();
std::vector<eng::AudioClipPtr> makeMusicTracks();

}  // namespace lapak
