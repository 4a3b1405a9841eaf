// Step 7: the first item taken from a won lot (the warehouse's pickup calls it). Nothing to set up
// beyond its texts: the subsystem that teaches it calls Complete().
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial7 final : public TutorialStep {
    ENG_COMPONENT(Tutorial7)
public:
    Tutorial7() : TutorialStep(7) {}
};

}  // namespace lapak
