// The cleaning step of the tutorial: done when the first item has been cleaned. For now it
// only ticks the step off; the lesson's panel comes with the tutorial's own panels.
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial5 final : public TutorialStep {
    ENG_COMPONENT(Tutorial5)
public:
    Tutorial5() : TutorialStep(5) {}
};

}  // namespace lapak
