#include "game/tutorial/Tutorial12.h"

#include "engine/Log.h"

namespace lapak {

Tutorial12* Tutorial12::Instance = nullptr;

void Tutorial12::onCreate() { eng::claimSingle(Instance, this); }
void Tutorial12::onDestroy() { eng::releaseSingle(Instance, this); }

void Tutorial12::onSetup() {
    if (PemanggilMaling* s = malingSpawner.get()) s->SpawnNpc();
    else eng::devlog().info("Tutorial12: no thieves' spawner in the game yet; no thief is sent");
}

void Tutorial12::describe(eng::Fields& f) {
    TutorialStep::describe(f);
    f.value("malingSpawner", malingSpawner).runtime();
}

}  // namespace lapak
