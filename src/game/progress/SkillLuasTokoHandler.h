// The shop-size skill: the inner walls of the shop come down in order, one per level, and the
// record's shop size (which trash rectangle the spawner uses) follows them.
#pragma once

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "game/core/GameVariable.h"

namespace lapak {

class SkillLuasTokoHandler final : public eng::Component {
    ENG_COMPONENT(SkillLuasTokoHandler)
public:
    static SkillLuasTokoHandler* Instance;
    eng::Ref<GameVariable> gameVariable;
    eng::RefList<eng::SceneObject> listTembok;  // the inner walls, in the order they are removed

    // Every wall shown, then the first `level` hidden (0 keeps them all); `luasToko` = level.
    void SetLevel(int level);

    void onCreate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
