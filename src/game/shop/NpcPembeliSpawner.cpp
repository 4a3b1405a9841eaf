/*
 * Keeps buyers coming up to the limit in GameVariable and shares the stands out among them.
 * SpawnPembeli raises jumlahSpawn for each buyer it makes, and the buyer lowers it again through
 * PembeliPulang when it turns for home or is destroyed. In between, a buyer at the entry point
 * calls KlaimDisplay to get a stand of its own. The spawner that holds Instance gives it up in
 * onDestroy.
 */
#include "game/shop/NpcPembeliSpawner.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/shop/DialogPembeliHandler.h"
#include "game/shop/NpcPembeli.h"

namespace lapak {

NpcPembeliSpawner* NpcPembeliSpawner::Instance = nullptr;

void NpcPembeliSpawner::onCreate() { eng::claimSingle(Instance, this); }

void NpcPembeliSpawner::onDestroy() { eng::releaseSingle(Instance, this); }

void NpcPembeliSpawner::onStart() {
    invokeRepeating("SpawnPembeli", kDetikPertama, kDetikJeda, [this] { SpawnPembeli(); });
}

void NpcPembeliSpawner::SpawnPembeli() {
    GameVariable* gv = gameVariable.get();
    // The count covers buyers not yet heading home. With a limit of 3 and three counted, nothing
    // comes; once one turns back the count is 2 and the next call makes another, so more than
    // three may be in the scene.
    if (!gv || jumlahSpawn >= gv->maxNpcPembeli) return;
    eng::SceneObject* from = scene().random().range(0, 2) == 0 ? posisiSpawn1.get() : posisiSpawn2.get();
    std::vector<eng::SceneObject*> entries;
    for (std::size_t i = 0; i < tujuanAwal.size(); ++i)
        if (tujuanAwal[i]) entries.push_back(tujuanAwal[i]);
    if (!from || entries.empty()) {
        if (!warnedSetup_) eng::devlog().warn("NpcPembeliSpawner: no spawn point or no entry point; no buyers come");
        warnedSetup_ = true;
        return;
    }
    eng::SceneObject* obj = scene().instantiate(npcPembeliPrefab, parent.get());
    NpcPembeli* npc = obj ? obj->get<NpcPembeli>() : nullptr;
    if (!npc) {
        // The object was already made, so it is removed here; the count has not been raised yet.
        if (obj) scene().destroy(*obj);
        if (!warnedSetup_) eng::devlog().warn("NpcPembeliSpawner: the buyer template makes no NpcPembeli");
        warnedSetup_ = true;
        return;
    }
    // Raised only for a buyer that really exists. Setup below marks it as counted, which lets it
    // give this place back once.
    ++jumlahSpawn;
    const glm::vec3 at = from->transform.position();
    obj->transform.setPosition(at);
    if (npc->agent) npc->agent->warp(at);
    npc->gameVariable = gv;
    npc->spawner = this;
    npc->dialogPembeliHandler = dialogPembeliHandler;
    npc->player = player;
    eng::SceneObject& entry = *entries[static_cast<std::size_t>(scene().random().range(0, static_cast<int>(entries.size())))];
    // The references above must be in place first: the buyer uses them from its next stages on.
    npc->Setup(entry, at);
}

// Goes through the stands in list order and returns the first that accepts the claim, so earlier
// stands fill first. The claim is already taken on return, and the buyer must release it. Null
// means no stand was free, and the buyer goes home.
DisplayBarang* NpcPembeliSpawner::KlaimDisplay() {
    for (std::size_t i = 0; i < listDisplay.size(); ++i) {
        DisplayBarang* d = listDisplay[i];
        if (!d) {
            if (!warnedGap_) eng::devlog().warn("NpcPembeliSpawner: listDisplay has an empty place; buyers skip it");
            warnedGap_ = true;
            continue;
        }
        if (d->Klaim()) return d;
    }
    return nullptr;
}

void NpcPembeliSpawner::PembeliPulang() {
    // Never lets the count fall below zero, which would allow buyers beyond the limit.
    if (jumlahSpawn > 0) --jumlahSpawn;
}

void NpcPembeliSpawner::describe(eng::Fields& f) {
    f.value("npcPembeliPrefab", npcPembeliPrefab).runtime();
    f.wired("gameVariable", gameVariable);
    f.wired("posisiSpawn1", posisiSpawn1);
    f.wired("posisiSpawn2", posisiSpawn2);
    f.value("tujuanAwal", tujuanAwal).runtime();
    f.value("jumlahSpawn", jumlahSpawn).runtime();
    f.value("listDisplay", listDisplay).runtime();
    f.wired("dialogPembeliHandler", dialogPembeliHandler);
    f.wired("player", player);
    f.value("parent", parent).runtime();
    // A spawn asked for this way meets the same limit as a timed one.
    f.op("SpawnPembeli", this, &NpcPembeliSpawner::SpawnPembeli);
}

}  // namespace lapak
