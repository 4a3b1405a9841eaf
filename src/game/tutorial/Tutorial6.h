// Step 6: the first item repaired. Nothing to set up
// beyond its texts: the subsystem that teaches it calls Complete().
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial6 final : public TutorialStep {
    ENG_COMPONENT(Tutorial6)
public:
    Tutorial6() : TutorialStep(6) {}
};

}  // namespace lapak
