/*
 * Checks two gauges each frame and completes the step once both are strictly above kBatas: 10 and
 * 50 do not pass, 11 and 50 do.
 */
#include "game/tutorial/Tutorial2.h"

#include "game/tutorial/TutorialManager.h"

namespace lapak {

void Tutorial2::onUpdate() {
    const TutorialManager* tm = tutorialManager.get();
    if (!tm || tm->stepDone(step()) || !tm->berjalan() || !gameVariable) return;
    if (gameVariable->progressBau > kBatas && gameVariable->progressSampah > kBatas) Complete();
}

void Tutorial2::describe(eng::Fields& f) {
    TutorialStep::describe(f);
    f.wired("gameVariable", gameVariable);
}

}  // namespace lapak
