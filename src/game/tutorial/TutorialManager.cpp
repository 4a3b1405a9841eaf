#include "game/tutorial/TutorialManager.h"

#include <cstddef>
#include <string>

#include "engine/Log.h"

namespace lapak {

bool TutorialManager::stepDone(int step) const {
    return step >= 0 && step < static_cast<int>(progressTutorial.size()) && progressTutorial[static_cast<std::size_t>(step)];
}

bool TutorialManager::completeStep(int step) {
    if (step < 0 || step >= static_cast<int>(progressTutorial.size()) || stepDone(step)) return false;
    progressTutorial[static_cast<std::size_t>(step)] = true;
    return true;
}

void TutorialManager::LoadTutorial() {
    langkahAktif = -1;
    for (int i = 0; i < static_cast<int>(progressTutorial.size()) && i < kStepCount; ++i)
        if (!progressTutorial[static_cast<std::size_t>(i)]) {
            langkahAktif = i;
            break;
        }
    eng::devlog().info(langkahAktif < 0 ? std::string("tutorial: every step is done")
                                        : "tutorial: step " + std::to_string(langkahAktif) + " is next");
}

void TutorialManager::describe(eng::Fields& f) {
    f.saved("progressTutorial", progressTutorial);
    f.value("belomComplete", belomComplete);
    f.value("langkahAktif", langkahAktif).runtime();
    f.op("LoadTutorial", this, &TutorialManager::LoadTutorial);
}

}  // namespace lapak
