#include "game/shop/NpcPembeli.h"

#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Layers.h"
#include "game/player/RayNames.h"
#include "game/shop/DialogPembeliHandler.h"
#include "game/shop/NpcPembeliSpawner.h"

namespace lapak {

void NpcPembeli::Setup(eng::SceneObject& entryPoint, glm::vec3 returnPosition) {
    counted_ = true;
    if (boxCollider) boxCollider->setEnabled(false);
    tujuan1 = &entryPoint;
    posisiKembali = returnPosition;
    JalankanAgent(entryPoint.transform.position());
    keTujuan1 = true;
}

void NpcPembeli::JalankanAgent(glm::vec3 position) {
    if (agent) agent->setDestination(position);
    setSpeed(1.0f);
    jalan = true;
    bestRemaining_ = std::numeric_limits<float>::infinity();
    sinceProgress_ = 0.0f;
}

void NpcPembeli::setSpeed(float v) {
    if (animator) animator->setFloat(Speed, v);
}

void NpcPembeli::onUpdate() {
    if (leaving_) return;
    // The watchdog: a closed shop or a stand emptied under a waiting buyer sends it home.
    if (sampeDiDisplay) {
        const bool open = gameVariable && gameVariable->bukaToko;
        DisplayBarang* d = displayBarang.get();
        if (!open || !d || !d->adaBarang()) {
            sampeDiDisplay = false;
            NegosiasiSelesai();
        }
    }
    if (!jalan) return;
    eng::NavAgent* a = agent.get();
    if (!a) {
        giveUpLeg();
        return;
    }
    // The end of a path that stops short of the goal (a blocked door) is no arrival.
    const bool reached = a->arrived() && !a->pathPartial();
    if (reached) {
        if (keTujuan1) startRoutine(SampeTujuan1());
        else if (keDisplay) startRoutine(SampeDiDisplay());
        else if (kembali) startRoutine(SampeDiKembali());
        return;
    }
    watchProgress();
}

// No path at all, the end of a partial one, or the way left not shrinking for kDetikMacet
// seconds: this leg cannot be walked.
void NpcPembeli::watchProgress() {
    eng::NavAgent& a = *agent;
    if (a.pathFailed() || (a.pathPartial() && a.arrived())) {
        giveUpLeg();
        return;
    }
    sinceProgress_ += eng::Time::kFrame;
    if (a.hasPath() && a.remainingDistance() < bestRemaining_ - kMajuMin) {
        bestRemaining_ = a.remainingDistance();
        sinceProgress_ = 0.0f;
    }
    if (sinceProgress_ >= kDetikMacet) giveUpLeg();
}

void NpcPembeli::giveUpLeg() {
    ++legsGivenUp_;
    const char* leg = keTujuan1 ? "the entry point" : keDisplay ? "its stand" : "home";
    eng::devlog().info("NpcPembeli: " + object().name + " cannot reach " + leg + "; it gives that leg up");
    jalan = false;
    if (keTujuan1 || keDisplay) {
        keTujuan1 = keDisplay = false;
        releaseStand();
        Kembali();
        return;
    }
    // Home is out of reach too: the buyer leaves the world where it stands.
    kembali = false;
    leaving_ = true;
    uncount();
    scene().destroy(object());
}

// In front of the stand, where a customer looks at the goods: not beside it, in the aisle
// that the next buyer walks through.
glm::vec3 NpcPembeli::tempatTunggu(const DisplayBarang& d) {
    const eng::Transform& t = d.transform();
    glm::vec3 front = -t.forward();
    front.y = 0.0f;
    glm::vec3 p = t.position();
    if (glm::dot(front, front) > 1e-6f) p += glm::normalize(front) * kJarakDisplay;
    return p;
}

void NpcPembeli::faceFlat(glm::vec3 target) {
    const glm::vec3 from = transform().position();
    glm::vec3 d = target - from;
    d.y = 0.0f;
    if (glm::dot(d, d) < 1e-6f) return;
    // Faces -Z: the yaw that turns -Z onto d.
    const float yaw = std::atan2(-d.x, -d.z);
    transform().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

eng::Routine NpcPembeli::SampeTujuan1() {
    jalan = false;
    keTujuan1 = false;
    setSpeed(2.0f);
    if (tujuan1) transform().setRotation(tujuan1->transform.rotation());
    if (gameVariable && gameVariable->bukaToko && spawner) {
        displayBarang = spawner->KlaimDisplay();
        claim_ = static_cast<bool>(displayBarang);
    }
    co_await eng::wait(kDetikLihat);
    if (DisplayBarang* d = displayBarang.get()) {
        JalankanAgent(tempatTunggu(*d));
        keDisplay = true;
    } else {
        releaseStand();
        Kembali();
    }
}

eng::Routine NpcPembeli::SampeDiDisplay() {
    jalan = false;
    keDisplay = false;
    DisplayBarang* d = displayBarang.get();
    if (!d) {  // the stand went while the buyer walked to it
        releaseStand();
        Kembali();
        co_return;
    }
    d->Sampai();
    setSpeed(0.0f);
    faceFlat(d->transform().position());
    object().name = kNamaPembeli;
    object().layer = eng::layers::kInteract;
    if (boxCollider) boxCollider->setEnabled(true);
    sampeDiDisplay = true;
    co_await eng::wait(1.0f);
}

void NpcPembeli::Interact() {
    if (!sampeDiDisplay || !dialogPembeliHandler) return;
    DialogPembeliHandler& h = *dialogPembeliHandler;
    if (h.sedangNego()) return;
    if (player) faceFlat(player->transform.position());
    setSpeed(3.0f);
    // Run on the talk's own list: a buyer that goes meanwhile cannot leave the panel half open.
    h.startRoutine(h.MulaiObrolan(displayBarang, this));
}

void NpcPembeli::NegosiasiSelesai() {
    // Once: the watchdog and the talk's end may both ask.
    if (kembali || leaving_ || !counted_) return;
    if (boxCollider) boxCollider->setEnabled(false);
    releaseStand();
    sampeDiDisplay = false;
    Kembali();
}

void NpcPembeli::releaseStand() {
    if (DisplayBarang* d = displayBarang.get(); d && claim_) d->Lepas();
    claim_ = false;
}

void NpcPembeli::Kembali() {
    JalankanAgent(posisiKembali);
    kembali = true;
    uncount();
}

void NpcPembeli::uncount() {
    if (!counted_) return;
    counted_ = false;
    if (NpcPembeliSpawner* s = spawner.get()) s->PembeliPulang();
}

eng::Routine NpcPembeli::SampeDiKembali() {
    jalan = false;
    kembali = false;
    setSpeed(0.0f);
    co_await eng::wait(1.0f);
    leaving_ = true;
    scene().destroy(object());
}

void NpcPembeli::onDestroy() {
    // Taken out of the world some other way: the stand and the count are not kept.
    releaseStand();
    uncount();
}

void NpcPembeli::describe(eng::Fields& f) {
    f.value("gameVariable", gameVariable).runtime();
    f.value("agent", agent).runtime();
    f.value("animator", animator).runtime();
    f.value("jalan", jalan).runtime();
    f.value("keTujuan1", keTujuan1).runtime();
    f.value("keDisplay", keDisplay).runtime();
    f.value("kembali", kembali).runtime();
    f.value("tujuan1", tujuan1).runtime();
    f.value("posisiKembali", posisiKembali).runtime();
    f.value("displayBarang", displayBarang).runtime();
    f.value("boxCollider", boxCollider).runtime();
    f.value("sampeDiDisplay", sampeDiDisplay).runtime();
    f.value("spawner", spawner).runtime();
    f.value("dialogPembeliHandler", dialogPembeliHandler).runtime();
    f.value("player", player).runtime();
    f.prop<int>("legGagal", [this] { return legsGivenUp_; });
    f.op("Interact", this, &NpcPembeli::Interact);
    f.op("NegosiasiSelesai", this, &NpcPembeli::NegosiasiSelesai);
}

}  // namespace lapak
