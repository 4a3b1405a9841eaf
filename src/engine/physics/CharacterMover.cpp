// The character capsule's move: our own sweeps rather than Bullet's kinematic controller, so
// steps, slopes, ground contact and height changes behave the way the controller expects.
#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsImpl.h"

namespace eng {

namespace {

const glm::vec3 kUp{0, 1, 0};

bool blocks(const btCollisionObject* co, const btCollisionObject* self, std::uint32_t mask) {
    return queryAccepts(co, mask, QueryTriggers::Ignore, self);
}

// Keeps the nearest contact that opposes a sweep along dir, with its world-space normal and point.
// Returning m_closestHitFraction unchanged discards a contact.
struct Sweep final : btCollisionWorld::ConvexResultCallback {
    Sweep(const btCollisionObject* self, std::uint32_t mask, glm::vec3 dir) : self(self), mask(mask), dir(dir) {}
    const btCollisionObject* self;
    std::uint32_t mask;
    glm::vec3 dir;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        n.normalize();
        // Surfaces we are leaving (or merely grazing) do not stop us.
        if (glm::dot(toGlm(n), dir) > -1e-3f) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            normal = toGlm(n);
            point = toGlm(r.m_hitPointLocal);  // world space, despite the name
        }
        return m_closestHitFraction;
    }
};

// Gathers the push that takes self out of the solids it overlaps; any tells whether there was an
// overlap. ignore leaves out one more object besides self.
struct Penetration final : btCollisionWorld::ContactResultCallback {
    Penetration(const btCollisionObject* self, const btCollisionObject* ignore, std::uint32_t mask)
        : self(self), ignore(ignore), mask(mask) {}
    const btCollisionObject* self;
    const btCollisionObject* ignore;
    std::uint32_t mask;
    glm::vec3 push{0.0f};
    bool any = false;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return co != ignore && blocks(co, self, mask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -cp.getDistance();
        if (depth <= 1e-4f) return 0;
        any = true;
        // The normal points from the second object to the first.
        glm::vec3 n = toGlm(cp.m_normalWorldOnB);
        if (w0->getCollisionObject() != self) n = -n;
        // Only the depth that push does not yet cover along n is added: two floor contacts 0.03
        // and 0.05 deep give a push of 0.05, not 0.08.
        const float have = glm::dot(push, n);
        if (have < depth) push += n * (depth - have);
        return 0;
    }
};

// The surface under a point, by a short ray.
struct Probe final : RayQuery {
    Probe(const btVector3& from, const btVector3& to, const btCollisionObject* self, std::uint32_t mask)
        : RayQuery(from, to), self(self), mask(mask) {}
    const btCollisionObject* self;
    std::uint32_t mask;
    btVector3 normal{0, 0, 0};  // world space
    bool accepts(const btCollisionObject* co) const override { return blocks(co, self, mask); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct Hit {
    float distance;
    bool hit;
    glm::vec3 normal;
    glm::vec3 point;
};

}  // namespace

// Works out of overlaps, tries the move as lift, horizontal slide and drop, then writes the result
// to both the Bullet object and the scene object. Without a record or a Bullet object nothing
// moves and None is returned. The controller's own flags still hold the previous move's contacts
// here.
int PhysicsWorld::moveCharacter(CharacterController& cc, const glm::vec3& displacement) {
    Impl& m = *impl_;
    m.syncAll(false);
    // A changed shape setting alters the key; rebuilding before the part is looked up lets the
    // sweeps use the current capsule.
    if (auto* rec = static_cast<ObjRec*>(cc.handle_); rec && rec->built && m.keyOf(*rec) != rec->key) m.build(*rec);
    auto* r = static_cast<ObjRec*>(cc.handle_);
    if (!r) return CharacterController::None;
    Part* part = nullptr;
    for (auto& p : r->parts)
        if (p->collider == &cc) part = p.get();
    if (!part || !part->object) return CharacterController::None;
    btCollisionObject* self = part->object.get();
    auto* shape = static_cast<btConvexShape*>(part->shape.get());
    const std::uint32_t mask = m.matrix[std::clamp(r->obj->layer, 0, layers::kCount - 1)];
    const float skin = std::max(cc.skinWidth, 1e-3f);
    // Compared with a normal's y, the cosine of the surface's tilt: a limit of 45 degrees gives
    // about 0.707, so a 60 degree slope (0.5) is too steep.
    const float cosLimit = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)));

    SceneObject& o = cc.object();
    const glm::vec3 offset = o.transform.rotation() * cc.center;
    glm::vec3 start = o.transform.position() + offset;

    auto place = [&](const glm::vec3& p) {
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(p)));
    };
    // Out of anything we overlap (after a height change, or when put inside something).
    for (int i = 0; i < 4; ++i) {
        place(start);
        Penetration pen(self, nullptr, mask);
        m.world->contactTest(self, pen);
        if (!pen.any) break;
        // Goes half a skin beyond the overlap to leave a gap. The tiny vector keeps normalize from
        // dividing by zero when pushes cancel out.
        start += pen.push + glm::normalize(pen.push + glm::vec3(1e-9f)) * (skin * 0.5f);
    }

    // Casts the capsule a skin further than asked and stops it a skin short of the contact. With
    // delta 0.5 and skin 0.02 the cast is 0.52 long; a hit at fraction 0.5 lies 0.26 away and
    // allows 0.24. The clamp keeps a contact nearer than the skin from moving the capsule
    // backwards.
    auto sweep = [&](const glm::vec3& from, const glm::vec3& delta) -> Hit {
        const float len = glm::length(delta);
        if (len < 1e-7f) return {0.0f, false, {}, {}};
        const glm::vec3 dir = delta / len;
        const glm::vec3 to = from + dir * (len + skin);
        Sweep cb(self, mask, dir);
        m.world->convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), toBt(from)),
                                 btTransform(btQuaternion::getIdentity(), toBt(to)), cb, 0);
        if (!cb.hasHit()) return {len, false, {}, {}};
        return {std::clamp(cb.m_closestHitFraction * (len + skin) - skin, 0.0f, len), true, cb.normal, cb.point};
    };
    // Whether a contact lies on a flat face (rather than an edge), found by a short ray at it.
    auto onFace = [&](const Hit& h) {
        const glm::vec3 from = h.point + h.normal * 0.05f;
        Probe probe(toBt(from), toBt(from - h.normal * 0.1f), self, mask);
        m.world->rayTest(probe.from, probe.to, probe);
        return probe.hasHit() && glm::dot(toGlm(probe.normal.normalized()), h.normal) > 0.995f;
    };
    // The round bottom meets a step's edge at a slant; the face beside the edge says whether
    // it can be stood on.
    auto surfaceUpright = [&](const Hit& h) {
        glm::vec3 in(-h.normal.x, 0.0f, -h.normal.z);
        if (glm::length(in) > 1e-6f) in = glm::normalize(in) * 0.02f;
        const glm::vec3 from = h.point + in + kUp * 0.05f;
        Probe probe(toBt(from), toBt(from - kUp * 0.1f), self, mask);
        m.world->rayTest(probe.from, probe.to, probe);
        if (!probe.hasHit()) return 0.0f;
        return static_cast<float>(probe.normal.normalized().y());
    };

    const glm::vec3 horiz(displacement.x, 0.0f, displacement.z);
    const float vert = displacement.y;
    const bool wasGrounded = cc.isGrounded();
    const float footStart = start.y - std::max(cc.height, 2.0f * std::max(cc.radius, 1e-3f)) * 0.5f;

    // Both tries begin at the same start and leave the scene untouched, so their results can be
    // compared.
    auto run = [&](bool allowStep, int& flags, bool& landedSteep) {
        glm::vec3 pos = start;
        flags = CharacterController::None;
        landedSteep = false;
        float stepUp = 0.0f;
        // Only a walk along the ground is lifted; a jump, or a fall that had no ground under it,
        // must not gain height from a ledge.
        if (allowStep && cc.stepOffset > 0 && wasGrounded && vert <= 0 && glm::length(horiz) > 1e-6f) {
            // A low ceiling shortens the lift, so stepUp keeps what was really gained for the drop
            // to take back.
            stepUp = sweep(pos, kUp * cc.stepOffset).distance;
            pos.y += stepUp;
        }
        if (vert > 0) {
            const Hit h = sweep(pos, kUp * vert);
            pos.y += h.distance;
            if (h.hit) flags |= CharacterController::Above;
        }
        glm::vec3 remaining = horiz;
        // Each contact turns what is left of the path; after four, as in a tight corner, the
        // remainder is given up.
        for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
            const Hit h = sweep(pos, remaining);
            const glm::vec3 dir = glm::normalize(remaining);
            pos += dir * h.distance;
            if (!h.hit) break;
            glm::vec3 n = h.normal;
            if (n.y < -0.2f) flags |= CharacterController::Above;
            // Only a walkable face is walked up; edges are climbed by the step or not at all.
            const bool walkable = n.y >= cosLimit && onFace(h);
            if (!walkable) {
                // Walls and steep slopes are slid along, never climbed.
                flags |= CharacterController::Sides;
                // A flattened normal can only turn the motion sideways. One that was purely
                // vertical leaves no direction to slide in, so the walk ends.
                n.y = 0.0f;
                if (glm::length(n) < 1e-6f) break;
                n = glm::normalize(n);
            }
            const glm::vec3 rest = remaining - dir * h.distance;
            // Removes the part that runs into the surface: a rest of (1, 0, 0) against the normal
            // (-0.8, 0, 0.6) becomes (0.36, 0, 0.48). On a walkable face the result keeps its
            // rise, which is how slopes are climbed.
            remaining = rest - n * glm::dot(rest, n);
            if (!walkable) remaining.y = 0.0f;
        }
        // Takes back the lift and adds the fall. With a lift of 0.3 and vert at -0.05 the drop is
        // 0.35; above a step 0.2 high it ends after about 0.1, leaving the capsule 0.2 higher.
        // With neither lift nor fall the loop is skipped and Below stays unset.
        glm::vec3 down(0.0f, -(stepUp + std::max(-vert, 0.0f)), 0.0f);
        for (int i = 0; i < 3 && glm::length(down) > 1e-7f; ++i) {
            const Hit h = sweep(pos, down);
            const glm::vec3 dir = glm::normalize(down);
            pos += dir * h.distance;
            if (!h.hit) break;
            const glm::vec3 n = h.normal;
            if (n.y > 0.0f) flags |= CharacterController::Below;
            // Ground higher above the starting foot than a step is no ground to stand on.
            const bool inReach = h.point.y <= footStart + std::max(cc.stepOffset, 0.0f) + 2.0f * skin;
            // A slanted normal may come from the round bottom resting on an edge, so the face
            // beside it is asked before the landing counts as steep.
            if (inReach && (n.y >= cosLimit || (n.y > 0.0f && surfaceUpright(h) >= cosLimit))) break;
            landedSteep = true;
            flags |= CharacterController::Sides;
            // What is left of the drop slides down along the steep surface.
            const glm::vec3 rest = down - dir * h.distance;
            down = rest - n * glm::dot(rest, n);
        }
        return pos;
    };

    int flags = 0;
    bool steep = false;
    glm::vec3 pos = run(true, flags, steep);
    if (steep && cc.stepOffset > 0) {
        // A step that ends on a slope too steep to stand on was no step.
        int flags2 = 0;
        bool steep2 = false;
        const glm::vec3 alt = run(false, flags2, steep2);
        // A plain try that ends higher than the stepped one is discarded together with its flags.
        if (alt.y <= pos.y) {
            pos = alt;
            flags = flags2;
        }
    }

    place(pos);
    // The broadphase box must follow the new transform, or later queries could look for the
    // capsule at its old place.
    m.world->updateSingleAabb(self);
    o.transform.setPosition(pos - offset);
    // The pose and parent chain are noted as already seen, so the next sync need not take this
    // move for an outside change.
    r->pos = o.transform.position();
    r->rot = o.transform.rotation();
    Impl::recordChain(*r);
    return flags;
}

bool PhysicsWorld::characterFits(const CharacterController& cc, float height, std::uint32_t layerMask) {
    Impl& m = *impl_;
    m.syncAll(false);
    const auto* r = static_cast<const ObjRec*>(cc.handle_);
    const btCollisionObject* self = nullptr;
    if (r)
        for (auto& p : r->parts)
            if (p->collider == &cc) self = p->object.get();
    if (auto* rec = static_cast<ObjRec*>(cc.handle_); rec && rec->built && m.keyOf(*rec) != rec->key) m.build(*rec);
    const SceneObject& o = cc.object();
    const glm::vec3 centre = o.transform.position() + o.transform.rotation() * cc.center;
    const float radius = std::max(cc.radius, 1e-3f);
    const float skin = std::clamp(cc.skinWidth, 1e-3f, radius * 0.5f);
    const float bottom = centre.y - std::max(cc.height, 2.0f * radius) * 0.5f;
    // A height below the two round ends is raised to them. For h 1.8, radius 0.4 and skin 0.02 the
    // probe has radius 0.38 and a straight part of 1.0, so it is 1.76 tall.
    const float h = std::max(height, 2.0f * radius);
    // Same foot point, shrunk by the skin so resting on the floor or against a wall still fits.
    btCapsuleShape probeShape(radius - skin, std::max(h - 2.0f * radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&probeShape);
    // Centred half of h above the current foot, so extra height goes upwards: with the foot at 0
    // and h 1.8 the centre is at 0.9.
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(centre.x, bottom + h * 0.5f, centre.z)));
    Penetration pen(&probe, self, layerMask);
    m.world->contactTest(&probe, pen);
    return !pen.any;
}

}  // namespace eng
