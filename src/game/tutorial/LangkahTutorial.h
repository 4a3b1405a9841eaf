// A tutorial step with no lesson of its own yet: it only ticks itself off in the manager, so the
// things that teach it (the stall's first meal, the first withdrawal) already have their step.
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class LangkahTutorial final : public TutorialStep {
    ENG_COMPONENT(LangkahTutorial)
public:
    explicit LangkahTutorial(int step) : TutorialStep(step) {}
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
