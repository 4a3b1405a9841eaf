// Step 8: the first asking price saved on a display stand. Nothing to set up
// beyond its texts: the subsystem that teaches it calls Complete().
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial8 final : public TutorialStep {
    ENG_COMPONENT(Tutorial8)
public:
    Tutorial8() : TutorialStep(8) {}
};

}  // namespace lapak
