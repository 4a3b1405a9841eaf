#include "game/tutorial/TutorialStep.h"

#include <string>

#include "engine/Log.h"

namespace lapak {

void TutorialStep::Complete() {
    if (!tutorialManager) {
        if (!warned_) eng::devlog().warn(std::string(typeName()) + ": no tutorialManager; the step cannot be ticked off");
        warned_ = true;
        return;
    }
    if (tutorialManager->completeStep(step_)) onCompleted();
}

void TutorialStep::describe(eng::Fields& f) {
    f.wired("tutorialManager", tutorialManager);
    f.op("Complete", this, &TutorialStep::Complete);
}

}  // namespace lapak
