/*
 * Keeps a walker moving between random waypoints until its time runs out. Setup starts the first
 * leg and the one-shot timer; after that onUpdate polls the leg, and both an arrival and a stuck
 * leg lead back to KeLokasi for a new goal. WaitDestroy ends it all, whatever the leg is doing.
 */
#include "game/shop/NpcBiasa.h"

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/shop/NpcSpawner.h"

namespace lapak {

void NpcBiasa::Setup(const eng::RefList<eng::SceneObject>& waypoints) {
    if (animator) animator->setFloat("Speed", 1.0f);
    listTujuan = waypoints;
    KeLokasi();
    // Set even when KeLokasi found no waypoint, so a walker that only stands there still leaves
    // and frees its place.
    invoke("WaitDestroy", kDetikHidup, [this] { WaitDestroy(); });
}

void NpcBiasa::KeLokasi() {
    std::vector<eng::SceneObject*> points;
    for (std::size_t i = 0; i < listTujuan.size(); ++i)
        if (listTujuan[i]) points.push_back(listTujuan[i]);
    // Cleared before the empty check: with no goal, onUpdate must not judge a leg that does not
    // exist.
    walking_ = false;
    if (points.empty()) {
        // Nowhere to walk: it stands until its minute is up.
        eng::devlog().warn("NpcBiasa: " + object().name + " has no waypoint to walk to");
        return;
    }
    // The waypoint just reached is not excluded, so the same one may be drawn twice running.
    tujuan = points[static_cast<std::size_t>(scene().cosmeticRandom().range(0, static_cast<int>(points.size())))]->transform.position();
    if (agent) {
        agent->updateRotation = true;
        agent->setDestination(tujuan);
    }
    nyampe = false;
    walking_ = true;
    watch_.reset();
}

void NpcBiasa::onUpdate() {
    if (gone_ || !walking_) return;
    eng::NavAgent* a = agent.get();
    if (!a) return;
    if (!nyampe && watch_.reached(*a)) {
        // KeLokasi sets this back to false at once; it stays true only when no waypoint is left.
        nyampe = true;
        ++legsDone_;
        KeLokasi();
        return;
    }
    if (watch_.stuck(*a, eng::Time::kFrame)) {
        ++legsGivenUp_;
        eng::devlog().info("NpcBiasa: " + object().name + " cannot reach its waypoint; it heads for another");
        KeLokasi();
    }
}

void NpcBiasa::WaitDestroy() {
    // Guards the spawner's count: a second call must not report the same walker gone twice.
    if (gone_) return;
    gone_ = true;
    if (NpcSpawner* s = spawner.get()) s->NpcPergi();
    scene().destroy(object());
}

void NpcBiasa::describe(eng::Fields& f) {
    f.value("listTujuan", listTujuan).runtime();
    f.value("tujuan", tujuan).runtime();
    f.value("agent", agent).runtime();
    f.value("animator", animator).runtime();
    f.value("nyampe", nyampe).runtime();
    f.value("spawner", spawner).runtime();
    f.prop<int>("legGagal", [this] { return legsGivenUp_; });
    f.prop<int>("legSelesai", [this] { return legsDone_; });
    f.op("KeLokasi", this, &NpcBiasa::KeLokasi);
    f.op("WaitDestroy", this, &NpcBiasa::WaitDestroy);
}

}  // namespace lapak
