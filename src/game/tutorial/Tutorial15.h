// Step 15: the player wakes after a night's sleep. Nothing to set up
// beyond its texts: the subsystem that teaches it calls Complete().
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial15 final : public TutorialStep {
    ENG_COMPONENT(Tutorial15)
public:
    Tutorial15() : TutorialStep(15) {}
};

}  // namespace lapak
