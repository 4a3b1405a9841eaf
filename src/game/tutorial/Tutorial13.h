// Step 13: the first withdrawal at the bank teller. Nothing to set up
// beyond its texts: the subsystem that teaches it calls Complete().
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial13 final : public TutorialStep {
    ENG_COMPONENT(Tutorial13)
public:
    Tutorial13() : TutorialStep(13) {}
};

}  // namespace lapak
