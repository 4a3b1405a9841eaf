/*
 * Hides the listed objects from the front by level and keeps the matching size in the state
 * record; a missing record does not stop the walls from changing.
 */
#include "game/progress/SkillLuasTokoHandler.h"

#include <algorithm>

#include "engine/Scene.h"

namespace lapak {

namespace {
// The record keeps a shop size of 0 to 3, one per inner wall.
constexpr int kLuasTokoMaks = 3;
}  // namespace

SkillLuasTokoHandler* SkillLuasTokoHandler::Instance = nullptr;

void SkillLuasTokoHandler::onCreate() { eng::claimSingle(Instance, this); }
void SkillLuasTokoHandler::onDestroy() { eng::releaseSingle(Instance, this); }

void SkillLuasTokoHandler::SetLevel(int level) {
    // Level 2 hides walls 0 and 1 and shows wall 2. A negative level hides none and is recorded as
    // 0.
    for (std::size_t i = 0; i < listTembok.size(); ++i)
        if (eng::SceneObject* wall = listTembok[i]) wall->setActive(static_cast<int>(i) >= level);
    if (gameVariable) gameVariable->luasToko = std::clamp(level, 0, kLuasTokoMaks);
}

void SkillLuasTokoHandler::describe(eng::Fields& f) {
    f.wired("gameVariable", gameVariable);
    f.value("listTembok", listTembok);
    f.op("SetLevel", this, &SkillLuasTokoHandler::SetLevel);
}

}  // namespace lapak
