// Step 1: the first ride on the bus. The stop by the shop is lit while the step is open; the
// bus stop's trip calls Complete() when the player gets off at the warehouses.
#pragma once

#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial1 final : public TutorialStep {
    ENG_COMPONENT(Tutorial1)
public:
    Tutorial1() : TutorialStep(1) {}
    eng::Ref<eng::SceneObject> outlineHalte;
    void describe(eng::Fields& f) override;

protected:
    void onSetup() override;
    void onCompleted() override;
};

}  // namespace lapak
