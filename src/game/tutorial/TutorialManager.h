// Runs the tutorial steps. For now it only carries the flag the clock reads: while a step is
// still open (`belomComplete`) the world clock stands still.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace lapak {

class TutorialManager final : public eng::Component {
    ENG_COMPONENT(TutorialManager)
public:
    // Step i is done; the item set-up reads the cleaning (5) and repair (6) steps.
    std::vector<bool> progressTutorial = std::vector<bool>(16, false);
    bool belomComplete = false;

    void describe(eng::Fields& f) override;
};

}  // namespace lapak
