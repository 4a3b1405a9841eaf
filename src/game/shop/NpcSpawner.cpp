/*
 * A repeating timer calls SpawnNpc, which tosses for whether a walker comes and from which end,
 * sets it up and hands it the waypoints. jumlahSpawn links arrival and departure: SpawnNpc raises
 * it, NpcPergi lowers it, and SpawnNpc compares it with maxNpc before placing a walker.
 */
#include "game/shop/NpcSpawner.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/shop/NpcBiasa.h"

namespace lapak {

NpcSpawner* NpcSpawner::Instance = nullptr;

void NpcSpawner::onCreate() { eng::claimSingle(Instance, this); }

void NpcSpawner::onDestroy() { eng::releaseSingle(Instance, this); }

void NpcSpawner::onStart() { invokeRepeating("SpawnNpc", 0.0f, kDetikJeda, [this] { SpawnNpc(); }); }

void NpcSpawner::SpawnNpc() {
    if (scene().cosmeticRandom().range(0, 2) == 0) return;
    GameVariable* gv = gameVariable.get();
    if (!gv || jumlahSpawn >= gv->maxNpc) return;
    eng::SceneObject* from = scene().cosmeticRandom().range(0, 2) == 0 ? posisiSpawn1.get() : posisiSpawn2.get();
    if (!from) {
        if (!warnedSetup_) eng::devlog().warn("NpcSpawner: a spawn point is missing; no passer-by comes from it");
        warnedSetup_ = true;
        return;
    }
    posisiSpawn = from;
    eng::SceneObject* obj = scene().instantiate(prefabNpc, from);
    NpcBiasa* npc = obj ? obj->get<NpcBiasa>() : nullptr;
    if (!npc) {
        if (obj) scene().destroy(*obj);
        if (!warnedSetup_) eng::devlog().warn("NpcSpawner: the passer-by template makes no NpcBiasa");
        warnedSetup_ = true;
        return;
    }
    // The walker is a child of the spawn point, so zero local puts it right there; its agent is
    // warped to the same world position before Setup hands over the waypoints.
    obj->transform.localPosition = glm::vec3(0.0f);
    if (npc->agent) npc->agent->warp(from->transform.position());
    npc->spawner = this;
    npc->Setup(listWayPoint1);
    // Reached past all the early returns, so a failed spawn uses up no place.
    ++jumlahSpawn;
}

void NpcSpawner::NpcPergi() {
    // A surplus call must not push the count below zero, which would let more than maxNpc in.
    if (jumlahSpawn > 0) --jumlahSpawn;
}

void NpcSpawner::describe(eng::Fields& f) {
    f.value("prefabNpc", prefabNpc).runtime();
    f.wired("gameVariable", gameVariable);
    f.wired("posisiSpawn1", posisiSpawn1);
    f.wired("posisiSpawn2", posisiSpawn2);
    f.value("listWayPoint1", listWayPoint1).runtime();
    f.value("jumlahSpawn", jumlahSpawn).runtime();
    f.value("posisiSpawn", posisiSpawn).runtime();
    f.op("SpawnNpc", this, &NpcSpawner::SpawnNpc);
}

}  // namespace lapak
