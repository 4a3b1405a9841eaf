#include "game/tutorial/TutorialManager.h"

#include <cstddef>

namespace lapak {

bool TutorialManager::stepDone(int step) const {
    return step >= 0 && step < static_cast<int>(progressTutorial.size()) && progressTutorial[static_cast<std::size_t>(step)];
}

bool TutorialManager::completeStep(int step) {
    if (step < 0 || step >= static_cast<int>(progressTutorial.size()) || stepDone(step)) return false;
    progressTutorial[static_cast<std::size_t>(step)] = true;
    return true;
}

void TutorialManager::describe(eng::Fields& f) {
    f.saved("progressTutorial", progressTutorial);
    f.value("belomComplete", belomComplete);
}

}  // namespace lapak
