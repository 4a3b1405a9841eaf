// Step 10: the first sale. Nothing to set up
// beyond its texts: the subsystem that teaches it calls Complete().
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial10 final : public TutorialStep {
    ENG_COMPONENT(Tutorial10)
public:
    Tutorial10() : TutorialStep(10) {}
};

}  // namespace lapak
