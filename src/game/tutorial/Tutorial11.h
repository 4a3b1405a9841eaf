// Step 11: the display-stand skill bought above level 1 (the skills app calls it). Nothing to set up
// beyond its texts: the subsystem that teaches it calls Complete().
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial11 final : public TutorialStep {
    ENG_COMPONENT(Tutorial11)
public:
    Tutorial11() : TutorialStep(11) {}
};

}  // namespace lapak
