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
#include "engine/nav/NavWorld.h"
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
    if (agent) {
        if (!agent->enabled()) agent->setEnabled(true);  // back into the crowd where it stands
        agent->updateRotation = true;
        agent->setDestination(position);
    }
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
    // The end of a path that stops short of the goal (a blocked door) is no arrival. Another
    // person standing on the very spot is: close by and held still for a moment is there.
    const bool crowded = a->hasPath() && !a->pathPartial() && a->remainingDistance() <= kDekat &&
                         glm::dot(a->velocity(), a->velocity()) <= 0.01f && sinceProgress_ >= kDetikDekat;
    const bool reached = (a->arrived() && !a->pathPartial()) || crowded;
    if (reached) {
        // Standing now: the crowd's last nudges must not turn the buyer away from what it faces.
        a->resetPath();
        a->updateRotation = false;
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

// Beside the stand, where a customer looks at the goods: the side nearest the buyer that can be
// stood on, so a row of stands is served from its aisle and not from the gaps between them.
glm::vec3 NpcPembeli::tempatTunggu(const DisplayBarang& d, glm::vec3 from) const {
    const eng::Transform& t = d.transform();
    glm::vec3 half{0.5f, 0.0f, 0.4f};
    if (const auto* box = d.object().get<eng::BoxCollider>()) half = box->size * 0.5f;
    const float reach = (agent ? agent->radius : 0.35f) + kJarakDisplay;
    const glm::vec3 centre = t.position();
    const glm::vec3 sides[] = {t.right() * (half.x + reach), -t.right() * (half.x + reach),
                               -t.forward() * (half.z + reach), t.forward() * (half.z + reach)};
    const eng::NavWorld& nav = scene().nav();
    glm::vec3 best = centre;
    float bestLength = std::numeric_limits<float>::infinity();
    for (const glm::vec3& side : sides) {
        glm::vec3 p = centre + glm::vec3(side.x, 0.0f, side.z);
        p.y = from.y;
        // The mesh's nearest point may lie far off (a gap too narrow to stand in): only a spot
        // right there, with a whole path to it from where the buyer is, will do.
        const auto on = nav.nearestPoint(p, {0.3f, 2.0f, 0.3f});
        if (!on || glm::distance(glm::vec2(on->x, on->z), glm::vec2(p.x, p.z)) > 0.3f) continue;
        const eng::NavPath path = nav.findPath(from, *on);
        if (!path.found || path.partial) continue;
        const float length = path.length();
        if (length < bestLength) {
            bestLength = length;
            best = *on;
        }
    }
    return best;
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
        JalankanAgent(tempatTunggu(*d, transform().position()));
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
    // Out of the crowd while it waits: others on their way to a stand walk round it, not into
    // a standing body they cannot push aside.
    if (agent) agent->setEnabled(false);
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
