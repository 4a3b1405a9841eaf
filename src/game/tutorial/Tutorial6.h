// The repair step of the tutorial: done when the first item has been repaired. For now it
// only ticks the step off; the lesson's panel comes with the tutorial's own panels.
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial6 final : public TutorialStep {
    ENG_COMPONENT(Tutorial6)
public:
    Tutorial6() : TutorialStep(6) {}
};

}  // namespace lapak
