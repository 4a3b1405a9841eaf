// Step 14: the first free money received (the free-money app calls it). Nothing to set up
// beyond its texts: the subsystem that teaches it calls Complete().
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial14 final : public TutorialStep {
    ENG_COMPONENT(Tutorial14)
public:
    Tutorial14() : TutorialStep(14) {}
};

}  // namespace lapak
