// Sends the thieves: 300 seconds after the start and then every 300, open shop or closed, a
// thief at one of the two street spawn points heading for a random entry point. No cap: several
// may be about at once. The tutorial's thief step asks for one at once with SpawnNpc.
#pragma once

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class MalingSpawner final : public eng::Component {
    ENG_COMPONENT(MalingSpawner)
public:
    eng::TemplateRef prefabNpc;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::SceneObject> posisiSpawn1;
    eng::Ref<eng::SceneObject> posisiSpawn2;
    eng::RefList<eng::SceneObject> tujuanAwal;
    eng::Ref<eng::SceneObject> posisiSpawn;
    // Handed to every thief.
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<TutorialStep> tutorial12;
    eng::Ref<eng::SceneObject> parent;  // where the thieves go in the scene

    static constexpr float kDetikJeda = 300.0f;

    void SpawnNpc();

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    bool warnedSetup_ = false;
};

}  // namespace lapak
