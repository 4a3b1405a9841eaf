#include "engine/script/ScriptWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/script/ViewRig.h"

namespace eng::script {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Without a rig to clamp it, a view straight up or down would lose its heading.
constexpr float kFreePitchLimit = 89.0f;

struct BoxBuilder {
    Bounds box;
    bool any = false;
    void add(const glm::mat4& m, glm::vec3 lo, glm::vec3 hi) {
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
            const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
            box.min = any ? glm::min(box.min, p) : p;
            box.max = any ? glm::max(box.max, p) : p;
            any = true;
        }
    }
};

// Local box of a collider's shape.
bool colliderBox(const Collider& c, glm::vec3& lo, glm::vec3& hi) {
    glm::vec3 half{0.0f};
    switch (c.kind()) {
        case Collider::Kind::Box: half = static_cast<const BoxCollider&>(c).size * 0.5f; break;
        case Collider::Kind::Capsule: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            half = {k.radius, std::max(k.height * 0.5f, k.radius), k.radius};
            break;
        }
        case Collider::Kind::Character: {
            const auto& k = static_cast<const CharacterController&>(c);
            half = {k.radius, std::max(k.height * 0.5f, k.radius), k.radius};
            break;
        }
        case Collider::Kind::Mesh: {
            const auto& k = static_cast<const MeshCollider&>(c);
            if (!k.mesh || k.mesh->vertices.empty()) return false;
            const Bounds b = k.mesh->bounds();
            lo = b.min + c.center;
            hi = b.max + c.center;
            return true;
        }
    }
    lo = c.center - half;
    hi = c.center + half;
    return true;
}

float yawOf(glm::vec3 dir) { return glm::degrees(std::atan2(-dir.x, -dir.z)); }

glm::vec3 eyeOf(const PlayerView& p) { return p.camera ? p.camera->transform().position() : p.body->transform.position(); }

void applyView(const PlayerView& p, float yaw, float pitch) {
    if (p.rig) {
        p.rig->setView(yaw, pitch);
        return;
    }
    pitch = std::clamp(pitch, -kFreePitchLimit, kFreePitchLimit);
    const glm::quat turn = glm::angleAxis(glm::radians(yaw), kUp);
    const glm::quat tilt = glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
    // The pitch goes on the topmost node between the body and the camera: the camera's own node
    // may carry effects (a head bob) that put it back to its rest pose every frame.
    SceneObject* head = p.camera ? &p.camera->object() : nullptr;
    while (head && head->parent() && head->parent() != p.body) head = head->parent();
    if (!head || head == p.body || !head->parent()) {
        p.body->transform.setRotation(turn * tilt);
        return;
    }
    p.body->transform.setRotation(turn);
    head->transform.setRotation(turn * tilt);
}

bool within(const Collider* c, const std::vector<Collider*>& list) { return std::find(list.begin(), list.end(), c) != list.end(); }

// The first hit that is not one of `skip`.
const RayHit* firstOther(const std::vector<RayHit>& hits, const std::vector<Collider*>& skip) {
    for (const RayHit& h : hits)
        if (!within(h.collider, skip)) return &h;
    return nullptr;
}

struct Spot {
    glm::vec3 feet{0.0f};
    bool ground = false;
};

// Checks a standing spot against the world the way a player would find it.
struct SpotCheck {
    PhysicsWorld* world;
    const Bounds& box;
    std::vector<Collider*> own;     // the player's colliders
    std::vector<Collider*> target;  // the object's
    float radius, height, eyeUp;

    bool findGround(Spot& s) const {
        if (!world) return false;
        // From a little above the object's foot, so a table top or a shelf is found and the
        // roof of the building it stands in is not.
        const glm::vec3 from{s.feet.x, box.min.y + 1.0f, s.feet.z};
        const auto hits = world->raycastAll(from, -kUp, 50.0f, layers::kAll, QueryTriggers::Ignore);
        if (const RayHit* h = firstOther(hits, own)) {
            s.feet.y = h->point.y;
            return s.ground = true;
        }
        return false;
    }

    bool fits(const Spot& s) const {
        if (!world) return true;
        const float r = radius * 0.95f;
        const float bottom = s.feet.y + radius + 0.05f, top = std::max(bottom, s.feet.y + height - radius);
        // Counted, not stepped by height: far from the origin (a thing flung kilometres up) a
        // step under the float's spacing there would never reach the top.
        const float step = std::max(radius, 0.1f);
        const int steps = std::isfinite(top - bottom) ? std::clamp(static_cast<int>(std::ceil((top - bottom) / step)), 0, 64) : 0;
        for (int i = 0; i <= steps; ++i) {
            const float y = i == steps ? top : bottom + static_cast<float>(i) * step;
            for (Collider* c : world->overlapSphere({s.feet.x, y, s.feet.z}, r, layers::kAll, QueryTriggers::Ignore))
                if (!within(c, own)) return false;
        }
        return true;
    }

    bool sees(const Spot& s) const {
        if (!world) return true;
        const glm::vec3 eye = s.feet + glm::vec3(0.0f, eyeUp, 0.0f);
        const glm::vec3 to = box.center() - eye;
        const float length = glm::length(to);
        if (length < 1e-4f) return true;
        const float reach = glm::distance(eye, glm::clamp(eye, box.min, box.max));
        const auto hits = world->raycastAll(eye, to / length, length, layers::kAll, QueryTriggers::Ignore);
        const RayHit* h = firstOther(hits, own);
        return !h || within(h->collider, target) || h->distance >= reach - 0.05f;
    }
};

// Standing spots around the box, nearest ring first; in each ring the sides before the corners,
// each group nearest to `from` first.
std::vector<Spot> spotsAround(const Bounds& b, glm::vec3 from) {
    std::vector<Spot> out;
    const glm::vec3 c = b.center();
    auto byDistance = [&](std::vector<Spot>& group) {
        std::stable_sort(group.begin(), group.end(), [&](const Spot& l, const Spot& r) {
            const glm::vec2 a{l.feet.x - from.x, l.feet.z - from.z}, d{r.feet.x - from.x, r.feet.z - from.z};
            return glm::dot(a, a) < glm::dot(d, d);
        });
        out.insert(out.end(), group.begin(), group.end());
    };
    for (const float ring : {kStandOff, kStandOff + 1.0f, kStandOff + 2.0f}) {
        const float d = ring / std::sqrt(2.0f);
        std::vector<Spot> sides{{{b.max.x + ring, b.min.y, c.z}}, {{b.min.x - ring, b.min.y, c.z}},
                                {{c.x, b.min.y, b.max.z + ring}}, {{c.x, b.min.y, b.min.z - ring}}};
        std::vector<Spot> corners{{{b.max.x + d, b.min.y, b.max.z + d}}, {{b.min.x - d, b.min.y, b.max.z + d}},
                                  {{b.max.x + d, b.min.y, b.min.z - d}}, {{b.min.x - d, b.min.y, b.min.z - d}}};
        byDistance(sides);
        byDistance(corners);
    }
    return out;
}

}  // namespace

bool findPlayer(Scene& scene, PlayerView& out, std::string& why) {
    out = PlayerView{};
    out.body = scene.findWithTag("Player");
    if (!out.body) {
        why = "no player in the scene (no active object tagged Player)";
        return false;
    }
    // The first camera that draws; a switched-off one only when there is no other.
    for (Camera* c : out.body->getAllInChildren<Camera>(true))
        if (!out.camera || (c->isActiveAndEnabled() && !out.camera->isActiveAndEnabled())) out.camera = c;
    out.capsule = out.body->get<CharacterController>();
    for (Component* c : out.body->getAllInChildren<Component>(true))
        if (auto* rig = dynamic_cast<ViewRig*>(c)) {
            out.rig = rig;
            break;
        }
    return true;
}

Bounds worldBounds(const SceneObject& obj, bool* solid) {
    // An inactive object is not drawn, but its place is still known.
    const bool all = !obj.activeInHierarchy();
    BoxBuilder b;
    auto meshes = [&](const std::vector<MeshRenderer*>& list) {
        for (const MeshRenderer* r : list) {
            if (r->isSky || !r->mesh || r->mesh->vertices.empty() || !r->enabled()) continue;
            const Bounds m = r->mesh->bounds();
            b.add(r->transform().worldMatrix(), m.min, m.max);
        }
    };
    auto shapes = [&](const std::vector<Collider*>& list) {
        for (const Collider* c : list) {
            glm::vec3 lo, hi;
            if (c->enabled() && colliderBox(*c, lo, hi)) b.add(c->transform().worldMatrix(), lo, hi);
        }
    };
    // The object's own shape first: a shed's stage or a shelf's goods stick out of it.
    std::vector<MeshRenderer*> ownMeshes;
    std::vector<Collider*> ownShapes;
    for (const auto& c : obj.components()) {
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) ownMeshes.push_back(r);
        if (auto* k = dynamic_cast<Collider*>(c.get())) ownShapes.push_back(k);
    }
    meshes(ownMeshes);
    if (!b.any) shapes(ownShapes);
    if (!b.any) meshes(obj.getAllInChildren<MeshRenderer>(all));
    if (!b.any) shapes(obj.getAllInChildren<Collider>(all));
    if (solid) *solid = b.any;
    if (!b.any) {
        const glm::vec3 p = obj.transform.position();
        return Bounds{p, p};
    }
    return b.box;
}

void aimAt(const PlayerView& player, glm::vec3 point) {
    if (!player.body) return;
    // A camera off the body's axis moves as the body turns: turn again from where it went
    // until the turn settles (each pass shrinks the error by about offset / distance).
    float lastYaw = 1e9f, lastPitch = 1e9f;
    for (int pass = 0; pass < 12; ++pass) {
        const glm::vec3 d = point - eyeOf(player);
        if (glm::length(d) < 1e-4f) return;
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        const float yaw = flat > 1e-5f ? yawOf(d) : yawOf(player.body->transform.forward());
        const float pitch = glm::degrees(std::atan2(d.y, flat));
        if (std::fabs(yaw - lastYaw) < 1e-4f && std::fabs(pitch - lastPitch) < 1e-4f) return;
        applyView(player, yaw, pitch);
        lastYaw = yaw;
        lastPitch = pitch;
    }
}

void goTo(Scene& scene, const PlayerView& player, const SceneObject& target, std::string& note) {
    note.clear();
    SceneObject& body = *player.body;
    const Bounds box = worldBounds(target);
    const CharacterController* cc = player.capsule;
    // From the body's pivot down to the soles: the capsule's foot, plus the gap it keeps.
    const float pivotUp = cc ? cc->height * 0.5f - cc->center.y + cc->skinWidth : 0.0f;
    const glm::vec3 at = body.transform.position();

    SpotCheck check{scene.physics(), box, {}, {}, cc ? cc->radius : 0.3f, cc ? cc->height : 1.8f, 0.0f};
    check.own = body.getAllInChildren<Collider>(true);
    check.target = target.getAllInChildren<Collider>(true);
    check.eyeUp = (player.camera ? eyeOf(player).y - at.y : 0.0f) + pivotUp;

    const std::vector<Spot> spots = spotsAround(box, at);
    const Spot* chosen = nullptr;
    Spot found;
    // First on the ground, then (nothing below any side) at the object's foot.
    for (int pass = 0; pass < 2 && !chosen; ++pass)
        for (const Spot& s : spots) {
            Spot t = s;
            if (!check.findGround(t) && pass == 0) continue;
            if (check.fits(t) && check.sees(t)) {
                found = t;
                chosen = &found;
                break;
            }
        }
    if (!chosen) {
        found = spots.front();
        check.findGround(found);
        chosen = &found;
        note = "no free spot with a view of " + target.name + " around it; standing at the nearest side";
    }

    body.transform.setPosition(chosen->feet + glm::vec3(0.0f, pivotUp, 0.0f));
    // The capsule goes with the body now, not at the next step.
    if (PhysicsWorld* world = scene.physics()) world->sync();
    aimAt(player, box.center());
}

}  // namespace eng::script
