#include "game/tutorial/TutorialManager.h"

namespace lapak {

void TutorialManager::describe(eng::Fields& f) { f.value("belomComplete", belomComplete); }

}  // namespace lapak
