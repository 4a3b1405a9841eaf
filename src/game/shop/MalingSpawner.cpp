/*
 * Makes one thief per SpawnNpc call, on a repeating timer or on request. The call first gathers
 * what a thief needs and gives up if a place is missing, so nothing is instantiated in vain. The
 * new thief is then placed, given its references and sent off by its own Setup routine. Both
 * warnings share warnedSetup_, so one spawner logs at most one of them.
 */
#include "game/shop/MalingSpawner.h"

#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/shop/NpcMaling.h"

namespace lapak {

void MalingSpawner::onStart() { invokeRepeating("SpawnNpc", kDetikJeda, kDetikJeda, [this] { SpawnNpc(); }); }

void MalingSpawner::SpawnNpc() {
    eng::SceneObject* from = scene().random().range(0, 2) == 0 ? posisiSpawn1.get() : posisiSpawn2.get();
    std::vector<eng::SceneObject*> entries;
    // Unset places are left out before the draw, so a gap in tujuanAwal costs no spawn.
    for (std::size_t i = 0; i < tujuanAwal.size(); ++i)
        if (tujuanAwal[i]) entries.push_back(tujuanAwal[i]);
    if (!from || entries.empty()) {
        if (!warnedSetup_) eng::devlog().warn("MalingSpawner: no spawn point or no entry point; no thief comes");
        warnedSetup_ = true;
        return;
    }
    posisiSpawn = from;
    eng::SceneObject* obj = scene().instantiate(prefabNpc, parent.get());
    NpcMaling* npc = obj ? obj->get<NpcMaling>() : nullptr;
    if (!npc) {
        if (obj) scene().destroy(*obj);
        if (!warnedSetup_) eng::devlog().warn("MalingSpawner: the thief template makes no NpcMaling");
        warnedSetup_ = true;
        return;
    }
    const glm::vec3 at = from->transform.position();
    obj->transform.setPosition(at);
    obj->transform.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (npc->agent) npc->agent->warp(at);
    npc->gameVariable = gameVariable;
    npc->pemberitahuanSistem = pemberitahuanSistem;
    npc->tutorial12 = tutorial12;
    // The upper bound is exclusive: three entries draw index 0, 1 or 2.
    eng::SceneObject* entry = entries[static_cast<std::size_t>(scene().random().range(0, static_cast<int>(entries.size())))];
    // The routine runs on this spawner, so the thief's stopAllRoutines does not reach it; Setup
    // checks for a hit itself.
    startRoutine(npc->Setup(entry, at));
}

void MalingSpawner::describe(eng::Fields& f) {
    f.value("prefabNpc", prefabNpc).runtime();
    f.wired("gameVariable", gameVariable);
    f.wired("posisiSpawn1", posisiSpawn1);
    f.wired("posisiSpawn2", posisiSpawn2);
    f.value("tujuanAwal", tujuanAwal).runtime();
    f.value("posisiSpawn", posisiSpawn).runtime();
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("tutorial12", tutorial12);
    f.value("parent", parent).runtime();
    f.op("SpawnNpc", this, &MalingSpawner::SpawnNpc);
}

}  // namespace lapak
