// Runs the tutorial steps. For now it keeps which steps are done and the flag the clock reads:
// while a step is still open (`belomComplete`) the world clock stands still.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace lapak {

class TutorialManager final : public eng::Component {
    ENG_COMPONENT(TutorialManager)
public:
    static constexpr int kStepCount = 16;

    // Step i is done; the item set-up reads the cleaning (5) and repair (6) steps.
    std::vector<bool> progressTutorial = std::vector<bool>(kStepCount, false);
    bool belomComplete = false;

    // Step `step` is done; false for a number that is no step.
    bool stepDone(int step) const;
    // Marks the step done: true the first time, false when it already was or is no step. The
    // steps call it from their Complete().
    bool completeStep(int step);
    // Sets up the first step not done. Until the lessons exist this only names that step
    // (`langkahAktif`, -1 when all are done) and logs it; the clock keeps running, since no
    // step could be finished yet to let it go on.
    void LoadTutorial();
    int langkahAktif = -1;

    void describe(eng::Fields& f) override;
};

}  // namespace lapak
