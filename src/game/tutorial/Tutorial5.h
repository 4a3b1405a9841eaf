// Step 5: the first stain cleaned off an item. Nothing to set up
// beyond its texts: the subsystem that teaches it calls Complete().
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial5 final : public TutorialStep {
    ENG_COMPONENT(Tutorial5)
public:
    Tutorial5() : TutorialStep(5) {}
};

}  // namespace lapak
