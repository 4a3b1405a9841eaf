// Step 12: a thief hit with the bat. Setting the step up sends a thief at once, through the
// thieves' spawner; the bat's hit calls Complete().
#pragma once

#include "game/shop/MalingSpawner.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial12 final : public TutorialStep {
    ENG_COMPONENT(Tutorial12)
public:
    Tutorial12() : TutorialStep(12) {}
    static Tutorial12* Instance;
    eng::Ref<MalingSpawner> malingSpawner;

    void onCreate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

protected:
    void onSetup() override;
};

}  // namespace lapak
