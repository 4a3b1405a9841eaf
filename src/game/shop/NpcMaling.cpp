/*
 * Plays the theft as a chain of legs and stages. The flags ketujuan1, keDisplay and kembali tell
 * which leg is being walked, and jalan whether one is under way. onUpdate watches the leg and on
 * arrival starts the matching routine, which waits, does its work and calls walkTo for the next
 * leg. giveUpLeg and Dipukul break the chain and turn the thief for home. Once set, hit_ and
 * leaving_ are not cleared again.
 */
#include "game/shop/NpcMaling.h"

#include <string>
#include <vector>

#include <glm/common.hpp>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/HandNames.h"
#include "game/player/ItemDurability.h"
#include "game/player/PickupItem.h"

namespace lapak {

// Run by the spawner, so the thief's own start is not waited for; a thief gone meanwhile ends it.
eng::Routine NpcMaling::Setup(eng::Ref<eng::SceneObject> entryPoint, glm::vec3 spawnPoint) {
    // Stored before the first wait, so a thief hit during the waits already has a place to flee
    // to.
    posisiKembali = spawnPoint;
    co_await eng::wait(1.0f);
    if (!entryPoint) {
        eng::devlog().warn("NpcMaling: its entry point is gone; it goes home");
        walkTo(posisiKembali);
        kembali = true;
        co_return;
    }
    tujuan = entryPoint->transform.position();
    co_await eng::wait(1.0f);
    // Dipukul stops the thief's own routines, but this one runs on the spawner. Without the check
    // a fleeing thief would be sent back to the shop.
    if (hit_) co_return;  // already fleeing
    walkTo(tujuan);
    ketujuan1 = true;
}

// Starts a leg but does not say which: the caller sets the leg's flag itself, and onUpdate picks
// the next stage by it.
void NpcMaling::walkTo(glm::vec3 position) {
    if (agent) {
        agent->updateRotation = true;
        agent->setDestination(position);
    }
    // These are animator values, not walking speeds: 1 empty-handed, 2 with loot, 3 after a hit,
    // which wins over loot. The pace itself is agent->speed, so hit_ and adaBarangnya must be up
    // to date before walkTo is called.
    setSpeed(hit_ ? 3.0f : adaBarangnya ? 2.0f : 1.0f);
    jalan = true;
    watch_.reset();
}

void NpcMaling::setSpeed(float v) {
    if (animator) animator->setFloat(Speed, v);
}

void NpcMaling::onUpdate() {
    if (leaving_ || !jalan) return;
    eng::NavAgent* a = agent.get();
    if (!a) {
        giveUpLeg();
        return;
    }
    if (watch_.reached(*a)) {
        a->resetPath();
        // Makes the arrival count once: the following frames return at the top while the stage's
        // routine waits.
        jalan = false;
        if (ketujuan1) startRoutine(SampeTujuan1());
        else if (keDisplay) startRoutine(SampeDisplay());
        else if (kembali) startRoutine(SampeDiKembali());
        return;
    }
    if (watch_.stuck(*a, eng::Time::kFrame)) giveUpLeg();
}

// A failed outward leg becomes the leg home; a failed leg home ends the thief. Without an agent
// both happen in turn: the first update gives up the entry point and turns for home, the next
// gives up home, and legsGivenUp_ stands at 2.
void NpcMaling::giveUpLeg() {
    ++legsGivenUp_;
    const char* leg = ketujuan1 ? "the entry point" : keDisplay ? "its stand" : "home";
    eng::devlog().info("NpcMaling: " + object().name + " cannot reach " + leg + "; it gives that leg up");
    jalan = false;
    if (ketujuan1 || keDisplay) {
        ketujuan1 = keDisplay = false;
        walkTo(posisiKembali);
        kembali = true;
        return;
    }
    // Home is out of reach too: it leaves where it stands, as if home.
    startRoutine(SampeDiKembali());
}

eng::Routine NpcMaling::SampeTujuan1() {
    ketujuan1 = false;
    jalan = false;
    std::vector<DisplayBarang*> stands;
    // Objects with the tag but no DisplayBarang are passed over. Whether a stand holds anything is
    // not asked here, so the thief may choose an empty one.
    for (eng::SceneObject* o : scene().findByTag(kTagDisplay))
        if (auto* d = o->get<DisplayBarang>()) stands.push_back(d);
    if (stands.empty()) {
        eng::devlog().info("NpcMaling: no stand in the shop; it goes home");
        walkTo(posisiKembali);
        kembali = true;
        co_return;
    }
    displayBarang = stands[static_cast<std::size_t>(scene().random().range(0, static_cast<int>(stands.size())))];
    setSpeed(0.0f);
    co_await eng::wait(0.2f);
    if (hit_) co_return;
    // Looked up again after the wait, since the stand may have gone meanwhile; then the thief
    // heads home.
    if (DisplayBarang* d = displayBarang.get()) {
        walkTo(d->transform().position());
        keDisplay = true;
    } else {
        walkTo(posisiKembali);
        kembali = true;
    }
}

eng::Routine NpcMaling::SampeDisplay() {
    jalan = false;
    keDisplay = false;
    setSpeed(0.0f);
    co_await eng::wait(2.0f);
    if (hit_) co_return;
    if (DisplayBarang* d = displayBarang.get()) {
        // Without a hand position the loot hangs on the thief itself.
        eng::SceneObject& holder = posisiBarang ? *posisiBarang : object();
        adaBarangnya = d->Dicuri(holder);
    }
    // Only a thief that got something changes pace; one with empty hands walks home as it came.
    if (adaBarangnya && agent) agent->speed = kSpeedBawa;
    walkTo(posisiKembali);
    kembali = true;
}

eng::Routine NpcMaling::SampeDiKembali() {
    jalan = false;
    kembali = false;
    // Set before the wait: during the last half second neither onUpdate nor a hit can start
    // anything more.
    leaving_ = true;
    setSpeed(0.0f);
    // A thief that dropped its loot has adaBarangnya empty and goes without a message.
    if (adaBarangnya && pemberitahuanSistem) pemberitahuanSistem->SendNotif(kPesanDicuri);
    co_await eng::wait(0.5f);
    // The loot goes with the thief: it is a child of the thief's hands.
    scene().destroy(object());
}

void NpcMaling::onTriggerEnter(eng::SceneObject& other) {
    if (other.tag == kTagBat) Dipukul();
}

// Takes effect once per thief. The order matters: hit_ is set and the old routines stopped before
// the new leg starts, and the loot is dropped before walkTo, so the thief reaches home with
// nothing to report.
void NpcMaling::Dipukul() {
    if (hit_ || leaving_) return;
    hit_ = true;
    if (TutorialStep* step = tutorial12.get()) step->Complete();
    // Whatever is in the player's hand wears by one use, if it has durability at all. The guard
    // above keeps one thief from costing more than one.
    if (GameVariable* gv = gameVariable.get())
        if (eng::SceneObject* held = gv->handItem.get())
            if (auto* wear = held->get<ItemDurability>()) wear->UpdateDurability();
    stopAllRoutines();  // no stage of the theft goes on
    // With the collider off, the bat passes through the fleeing thief.
    if (boxCollider) {
        boxCollider->setEnabled(false);
        boxCollider = nullptr;
    }
    if (agent) agent->speed = kSpeedKabur;
    // Cleared so that the next arrival is taken for home; onUpdate tests these two before kembali.
    ketujuan1 = keDisplay = false;
    dropLoot();
    walkTo(posisiKembali);
    kembali = true;
}

// Out of the thief's hands where they are, as a loose item that falls to the floor and can be
// picked up and put on a stand again.
void NpcMaling::dropLoot() {
    eng::SceneObject* item = adaBarangnya.get();
    adaBarangnya = nullptr;
    if (!item) return;
    // A tween still running on the item would go on moving it after it is let go.
    scene().tweens().killTarget(item);
    item->setParent(nullptr, true);
    if (auto* box = item->get<eng::BoxCollider>()) {
        box->setEnabled(true);
    } else {
        // An item without a box gets one fitted to its mesh, at least 0.02 thick on each axis:
        // bounds of 0.3 by 0 by 0.2 give 0.3 by 0.02 by 0.2. Without a mesh the new box keeps its
        // default size.
        auto& fresh = item->add<eng::BoxCollider>();
        if (const auto* r = item->get<eng::MeshRenderer>(); r && r->mesh) {
            const eng::Bounds b = r->mesh->bounds();
            fresh.center = b.center();
            fresh.size = glm::max(b.size(), glm::vec3(0.02f));
        }
    }
    auto* body = item->get<eng::Rigidbody>();
    if (!body) body = &item->add<eng::Rigidbody>();
    // A kinematic body would hang in the air where the hands were.
    body->isKinematic = false;
    body->wakeUp();
}

void NpcMaling::describe(eng::Fields& f) {
    f.value("posisiBarang", posisiBarang).runtime();
    f.value("agent", agent).runtime();
    f.value("animator", animator).runtime();
    f.value("boxCollider", boxCollider).runtime();
    f.value("posisiKembali", posisiKembali).runtime();
    f.value("tujuan", tujuan).runtime();
    f.value("ketujuan1", ketujuan1).runtime();
    f.value("jalan", jalan).runtime();
    f.value("keDisplay", keDisplay).runtime();
    f.value("displayBarang", displayBarang).runtime();
    f.value("kembali", kembali).runtime();
    f.value("adaBarangnya", adaBarangnya).runtime();
    f.value("gameVariable", gameVariable).runtime();
    f.value("pemberitahuanSistem", pemberitahuanSistem).runtime();
    f.value("tutorial12", tutorial12).runtime();
    f.prop<bool>("dipukul", [this] { return hit_; });
    f.prop<int>("legGagal", [this] { return legsGivenUp_; });
    f.op("Dipukul", this, &NpcMaling::Dipukul);
}

}  // namespace lapak
