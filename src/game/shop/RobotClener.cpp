#include "game/shop/RobotClener.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/nav/NavWorld.h"

namespace lapak {

namespace {
// How far from the robot's resting spot the floor's navmesh may lie for it to count as on the floor.
constexpr glm::vec3 kLantai{0.5f, 0.3f, 0.5f};
}  // namespace

bool RobotClener::diZonaToko(glm::vec3 p) const {
    const eng::BoxCollider* zone = zonaToko.get();
    if (!zone) return false;
    const glm::vec3 local = glm::vec3(glm::inverse(zone->transform().worldMatrix()) * glm::vec4(p, 1.0f)) - zone->center;
    const glm::vec3 half = zone->size * 0.5f;
    // The floor plan only: the navmesh lies a little above or below the floor's top.
    return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z;
}

// Loose in the world (not in a hand, a bag or on a stand), inside the shop and down on its floor.
bool RobotClener::lyingFree() const {
    if (object().parent() || !body) return false;
    const glm::vec3 p = transform().position();
    return diZonaToko(p) && scene().nav().nearestPoint(p, kLantai).has_value();
}

void RobotClener::onUpdate() {
    const float dt = scene().time().deltaTime;
    if (!bekerja) {
        watchRest(dt);
        return;
    }
    // Someone has taken it over: a stand seated it, or it was let go again.
    if (object().parent() || !body || !body->isKinematic || !agent || !diZonaToko(transform().position())) {
        Berhenti();
        return;
    }
    if (jeda_ > 0.0f) {
        jeda_ -= dt;
        return;
    }
    Sampah* piece = target.get();
    if (piece && (piece->first || piece->object().destroyPending())) {
        // Got it (or the broom did): a moment's pause, then the next.
        target = nullptr;
        agent->resetPath();
        jeda_ = jedaDetik;
        return;
    }
    if (!piece) {
        cari_ -= dt;
        if (cari_ <= 0.0f) cariSampah();
        return;
    }
    watchLeg(dt);
}

void RobotClener::watchRest(float dt) {
    const eng::Rigidbody* b = body.get();
    const bool still = b && (b->isKinematic || glm::length(b->velocity()) <= kLajuDiam);
    still_ = still ? still_ + dt : 0.0f;
    if (still_ >= kDetikDiam && lyingFree()) Mulai();
}

void RobotClener::Mulai() {
    eng::NavAgent* a = agent.get();
    if (!a) return;
    const glm::vec3 at = scene().nav().nearestPoint(transform().position(), kLantai).value_or(transform().position());
    // Upright where it came to rest, facing the way it lay.
    const glm::vec3 f = transform().forward();
    const float yaw = std::atan2(-f.x, -f.z);
    transform().setRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    transform().setPosition(at);
    if (eng::Rigidbody* b = body.get()) {
        b->setVelocity(glm::vec3(0.0f));
        b->setAngularVelocity(glm::vec3(0.0f));
        b->isKinematic = true;
    }
    a->speed = kecepatan;
    a->setEnabled(true);
    a->warp(at);
    if (eng::SceneObject* volume = bumper.get()) volume->setActive(true);
    bekerja = true;
    target = nullptr;
    jeda_ = 0.0f;
    cari_ = 0.0f;
}

void RobotClener::Berhenti() {
    bekerja = false;
    target = nullptr;
    still_ = 0.0f;
    if (eng::NavAgent* a = agent.get()) {
        if (a->enabled()) a->resetPath();
        a->setEnabled(false);
    }
    if (eng::SceneObject* volume = bumper.get()) volume->setActive(false);
}

// Picked up into the hand or a bag: it is carried, not working.
void RobotClener::onDisable() {
    if (bekerja) Berhenti();
    still_ = 0.0f;
}

bool RobotClener::skipped(const Sampah& s) const {
    const double now = scene().time().time;
    for (const Lewati& l : lewati_)
        if (l.piece.get() == &s && l.until > now) return true;
    return false;
}

void RobotClener::cariSampah() {
    cari_ = kDetikCari;
    const SampahSpawner* spawner = sampahSpawner.get();
    if (!spawner) return;
    const double now = scene().time().time;
    std::erase_if(lewati_, [now](const Lewati& l) { return !l.piece || l.until <= now; });
    const glm::vec3 from = transform().position();
    Sampah* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    // The spawner's pieces are bounded by its own cap.
    for (eng::SceneObject* child : spawner->object().children()) {
        Sampah* s = child->get<Sampah>();
        if (!s || s->first || child->destroyPending() || !child->activeInHierarchy()) continue;
        const glm::vec3 at = child->transform.position();
        if (!diZonaToko(at) || skipped(*s)) continue;
        const float d = glm::distance(glm::vec2(from.x, from.z), glm::vec2(at.x, at.z));
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    if (!best) return;
    target = best;
    watch_.reset();
    atEnd_ = 0.0f;
    pathChecked_ = false;
    if (!agent->setDestination(best->object().transform.position())) giveUpLeg("no way onto the floor there");
}

// Every corner of the path inside the shop zone: the robot never drives out into the street.
bool RobotClener::pathInZone() const {
    for (const glm::vec3& c : agent->pathCorners())
        if (!diZonaToko(c)) return false;
    return diZonaToko(agent->pathEnd());
}

// The walkers' watch (no path, the end of a path cut short, no progress for a while), a path
// out of the shop, or the path's end reached without the piece: this leg cannot be driven.
void RobotClener::watchLeg(float dt) {
    eng::NavAgent& a = *agent;
    if (a.pathPending()) return;
    if (a.hasPath() && !pathChecked_) {
        pathChecked_ = true;
        if (!pathInZone()) return giveUpLeg("the way leaves the shop");
    }
    atEnd_ = a.arrived() && !a.pathPartial() ? atEnd_ + dt : 0.0f;
    if (atEnd_ >= kDetikSampai) return giveUpLeg("the piece is out of its reach");
    if (watch_.stuck(a, dt)) giveUpLeg("no way on");
}

void RobotClener::giveUpLeg(const char* why) {
    ++legsGivenUp_;
    eng::devlog().info(std::string("RobotClener: ") + why + "; it leaves that piece for now");
    if (Sampah* s = target.get()) {
        if (lewati_.size() >= kMaxLewati) lewati_.erase(lewati_.begin());
        lewati_.push_back({s, scene().time().time + kDetikLewati});
    }
    target = nullptr;
    if (eng::NavAgent* a = agent.get()) a->resetPath();
    jeda_ = jedaDetik;
}

void RobotClener::describe(eng::Fields& f) {
    f.wired("sampahSpawner", sampahSpawner);
    f.wired("zonaToko", zonaToko);
    f.wired("agent", agent);
    f.wired("body", body);
    f.wired("bumper", bumper);
    f.value("kecepatan", kecepatan).range(0.1, 5);
    f.value("jedaDetik", jedaDetik).range(0, 30);
    f.value("bekerja", bekerja).runtime();
    f.value("target", target).runtime();
    f.op("legGagal", this, &RobotClener::legGagal);
}

}  // namespace lapak
