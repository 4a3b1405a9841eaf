#include "game/tutorial/TutorialManager.h"

namespace lapak {

void TutorialManager::describe(eng::Fields& f) {
    f.saved("progressTutorial", progressTutorial);
    f.value("belomComplete", belomComplete);
}

}  // namespace lapak
