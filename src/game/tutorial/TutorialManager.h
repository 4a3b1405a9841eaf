// Runs the tutorial steps. For now it only carries the flag the clock reads: while a step is
// still open (`belomComplete`) the world clock stands still.
#pragma once

#include "engine/Component.h"

namespace lapak {

class TutorialManager final : public eng::Component {
    ENG_COMPONENT(TutorialManager)
public:
    bool belomComplete = false;

    void describe(eng::Fields& f) override;
};

}  // namespace lapak
