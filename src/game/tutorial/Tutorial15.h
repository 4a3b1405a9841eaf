// The last tutorial step: the player has slept and woken up. For now it only ticks itself off;
// the tutorial's banner and panel come with the tutorial itself.
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial15 final : public TutorialStep {
    ENG_COMPONENT(Tutorial15)
public:
    Tutorial15() : TutorialStep(15) {}
};

}  // namespace lapak
