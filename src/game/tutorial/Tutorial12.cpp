/*
 * Keeps the single shared instance and, when the step is set up, asks the spawner for one NPC;
 * with no spawner wired it logs a warning instead.
 */
#include "game/tutorial/Tutorial12.h"

#include "engine/Log.h"

namespace lapak {

Tutorial12* Tutorial12::Instance = nullptr;

void Tutorial12::onCreate() { eng::claimSingle(Instance, this); }
void Tutorial12::onDestroy() { eng::releaseSingle(Instance, this); }

void Tutorial12::onSetup() {
    if (MalingSpawner* s = malingSpawner.get()) s->SpawnNpc();
    else eng::devlog().warn("Tutorial12: no malingSpawner; no thief is sent");
}

void Tutorial12::describe(eng::Fields& f) {
    TutorialStep::describe(f);
    f.wired("malingSpawner", malingSpawner);
}

}  // namespace lapak
