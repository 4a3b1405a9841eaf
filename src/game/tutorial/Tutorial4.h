// Step 4: the first auction won. Nothing to set up
// beyond its texts: the subsystem that teaches it calls Complete().
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial4 final : public TutorialStep {
    ENG_COMPONENT(Tutorial4)
public:
    Tutorial4() : TutorialStep(4) {}
};

}  // namespace lapak
