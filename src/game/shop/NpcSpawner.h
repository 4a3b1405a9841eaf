// Keeps the street alive: when it starts and every 3 seconds after, one time in two, a
// passer-by at one of the two street spawn points while fewer than maxNpc are about; each walks
// the street's waypoints for a minute and frees its place when it goes.
#pragma once

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "game/core/GameVariable.h"

namespace lapak {

class NpcSpawner final : public eng::Component {
    ENG_COMPONENT(NpcSpawner)
public:
    static NpcSpawner* Instance;

    eng::TemplateRef prefabNpc;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::SceneObject> posisiSpawn1;
    eng::Ref<eng::SceneObject> posisiSpawn2;
    eng::RefList<eng::SceneObject> listWayPoint1;
    int jumlahSpawn = 0;
    eng::Ref<eng::SceneObject> posisiSpawn;

    static constexpr float kDetikJeda = 3.0f;

    void SpawnNpc();
    // A passer-by's minute is up.
    void NpcPergi();

    void onCreate() override;
    void onDestroy() override;
    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    bool warnedSetup_ = false;
};

}  // namespace lapak
