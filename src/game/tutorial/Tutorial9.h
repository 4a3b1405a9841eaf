// Step 9: the shop opened with its sign. Nothing to set up
// beyond its texts: the subsystem that teaches it calls Complete().
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial9 final : public TutorialStep {
    ENG_COMPONENT(Tutorial9)
public:
    Tutorial9() : TutorialStep(9) {}
};

}  // namespace lapak
