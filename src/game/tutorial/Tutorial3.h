// Step 3: the first meal or drink bought at the food stall. Nothing to set up
// beyond its texts: the subsystem that teaches it calls Complete().
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial3 final : public TutorialStep {
    ENG_COMPONENT(Tutorial3)
public:
    Tutorial3() : TutorialStep(3) {}
};

}  // namespace lapak
