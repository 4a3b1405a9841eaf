// Step 12: a thief hit with the bat. Setting the step up sends a thief at once, through the
// thieves' spawner; the bat's hit calls Complete().
#pragma once

#include "engine/InterfaceRef.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

// What the step needs of the thieves' spawner.
class PemanggilMaling {
public:
    virtual ~PemanggilMaling() = default;
    virtual void SpawnNpc() = 0;
};

class Tutorial12 final : public TutorialStep {
    ENG_COMPONENT(Tutorial12)
public:
    Tutorial12() : TutorialStep(12) {}
    static Tutorial12* Instance;
    eng::InterfaceRef<PemanggilMaling> malingSpawner;

    void onCreate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

protected:
    void onSetup() override;
};

}  // namespace lapak
