/*
 * Switches the listed objects on or off by level and registers itself as the single shared
 * instance while it exists.
 */
#include "game/progress/SkillDisplayBarangHandler.h"

#include "engine/Scene.h"

namespace lapak {

SkillDisplayBarangHandler* SkillDisplayBarangHandler::Instance = nullptr;

void SkillDisplayBarangHandler::onCreate() { eng::claimSingle(Instance, this); }
void SkillDisplayBarangHandler::onDestroy() { eng::releaseSingle(Instance, this); }

void SkillDisplayBarangHandler::SetLevel(int level) {
    // Both directions are set on each call, so a lower level hides stands again: level 2 shows
    // entries 0 and 1 and hides the rest.
    for (std::size_t i = 0; i < listDisplay.size(); ++i)
        if (eng::SceneObject* stand = listDisplay[i]) stand->setActive(static_cast<int>(i) < level);
    if (level > 1)
        if (TutorialStep* step = tutorial11.get()) step->Complete();
}

void SkillDisplayBarangHandler::describe(eng::Fields& f) {
    f.value("tutorial11", tutorial11);
    f.value("listDisplay", listDisplay);
    f.op("SetLevel", this, &SkillDisplayBarangHandler::SetLevel);
}

}  // namespace lapak
