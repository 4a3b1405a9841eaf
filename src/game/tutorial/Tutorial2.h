// Step 2: a clean, fresh shop. Watched every frame while the step is open, whichever step is
// current: done once both the cleanliness and the freshness are above ten.
#pragma once

#include "game/core/GameVariable.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial2 final : public TutorialStep {
    ENG_COMPONENT(Tutorial2)
public:
    Tutorial2() : TutorialStep(2) {}
    eng::Ref<GameVariable> gameVariable;
    static constexpr float kBatas = 10.0f;
    void onUpdate() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
