/*
 * Simulates particle effects on the CPU and turns them into camera-facing quads. Starting a run
 * fits and seeds the emitter and fires its burst; each update then ages and moves the particles
 * and emits new ones at the set rate. Live particles fill the front of a fixed pool, the first
 * live_ entries, and spawning, dying and drawing all rely on that. Once per view the systems are
 * sorted far to near and their quads appended to a shared batch.
 */
#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {

constexpr float kTau = 6.28318531f;
constexpr float kDegToRad = 0.01745329252f;

// Folds the exact bits of a float into the hash, so even a tiny difference in position gives
// another seed. The unsigned arithmetic wraps by design.
std::uint32_t hashBits(std::uint32_t h, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    h ^= bits + 0x9e3779b9u + (h << 6) + (h >> 2);
    return h;
}

// Any unit vector at right angles to `d`.
glm::vec3 across(const glm::vec3& d) {
    // A helper axis nearly parallel to d would make the cross product vanish and the normalize
    // fail, so steep directions use X instead of Y.
    const glm::vec3 other = std::fabs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(d, other));
}

// Height is kept; a quarter turn takes an offset of (1, 0, 0) to (0, 0, -1).
glm::vec3 rotateAboutY(const glm::vec3& p, const glm::vec3& centre, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const glm::vec3 d = p - centre;
    return centre + glm::vec3(c * d.x + s * d.z, d.y, -s * d.x + c * d.z);
}

}  // namespace

// Cheap when the size already fits, so callers run it before touching the pool. Shrinking drops
// the particles past the new end: 80 live in a pool cut to 50 leaves 50.
void ParticleSystem::ensurePool() {
    const auto want = static_cast<std::size_t>(std::clamp(maxParticles, 0, kMaxPool));
    if (pool_.size() == want) return;
    pool_.resize(want);
    live_ = std::min(live_, static_cast<int>(want));
}

// Seeds once per emitter, so a second run continues the random sequence instead of repeating it. A
// seed of 0 means one derived from the position.
void ParticleSystem::ensureSeed() {
    if (seeded_) return;
    std::uint32_t s = seed;
    if (s == 0) {
        // Copies of one template at different spots should not move in step.
        const glm::vec3 p = attached() ? transform().position() : glm::vec3(0.0f);
        s = hashBits(hashBits(hashBits(0x2545f491u, p.x), p.y), p.z);
    }
    rng_.reseed(s);
    seeded_ = true;
}

// Climbs from the parent to the nearest ancestor with a non-empty mesh, then places the emitter
// and sizes its shape from that mesh's bounds. Without such an ancestor nothing changes.
void ParticleSystem::fitToAncestorMesh() {
    if (!attached()) return;
    // Local matrices between the ancestor and this emitter's parent (usually the effect's root).
    glm::mat4 between(1.0f);
    for (SceneObject* o = object().parent(); o; o = o->parent()) {
        const MeshRenderer* r = o->get<MeshRenderer>();
        if (r && r->mesh && !r->mesh->vertices.empty()) {
            const Bounds b = r->mesh->bounds();
            const glm::vec3 half = b.size() * 0.5f;
            // The anchor counts in half sizes from the centre: for a mesh from y 0 to 4, an anchor
            // y of 1 lands on the top at 4.
            const glm::vec3 anchor = b.center() + half * fitAnchor;
            if (std::fabs(glm::determinant(between)) < 1e-12f) return;  // squashed flat: nothing sensible to fit
            transform().localPosition = glm::vec3(glm::inverse(between) * glm::vec4(anchor, 1.0f));
            shapeSize = half * fitShape;
            return;
        }
        // Added only after this object's mesh was checked, so the matrix leads into the space of
        // the ancestor being tested and is still identity at the direct parent.
        between = o->transform.localMatrix() * between;
    }
}

// Fitting comes first because the burst spawns from the fitted place and size. Particles of an
// earlier run stay alive.
void ParticleSystem::play() {
    if (fitToMesh) fitToAncestorMesh();
    ensurePool();
    ensureSeed();
    playing_ = true;
    elapsed_ = 0.0f;
    emitDebt_ = 0.0f;
    emit(burstCount);
    // Runs one duration ahead, at most 600 steps, so a looping effect starts already filled. It
    // needs playing_ set above, or simulate would emit nothing.
    if (prewarm && looping && duration > 0.0f) {
        const int steps = std::min(static_cast<int>(std::ceil(duration / Time::kFrame)), 600);
        for (int i = 0; i < steps; ++i) simulate(Time::kFrame);
    }
}

// Without clear, the live particles finish their lives, since simulate keeps moving them after
// emission ends.
void ParticleSystem::stop(bool clear) {
    playing_ = false;
    emitDebt_ = 0.0f;
    if (clear) live_ = 0;
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    ensurePool();
    ensureSeed();
    // What does not fit is counted, not queued: with 90 live in a pool of 100, asking for 25
    // spawns 10 and adds 15 to dropped_.
    const int room = static_cast<int>(pool_.size()) - live_;
    if (count > room) {
        dropped_ += count - room;
        count = room;
    }
    const glm::mat4 world = attached() ? transform().worldMatrix() : glm::mat4(1.0f);
    for (int i = 0; i < count; ++i) spawnOne(world);
}

void ParticleSystem::spawnOne(const glm::mat4& world) {
    if (live_ >= static_cast<int>(pool_.size())) {
        ++dropped_;
        return;
    }
    Particle& p = pool_[static_cast<std::size_t>(live_++)];

    glm::vec3 at(0.0f);
    switch (shape) {
        case Shape::Point:
            break;
        case Shape::Sphere: {
            // An even height and angle spread points evenly over the sphere, and the cube root
            // spreads them evenly through its volume: a draw of 0.5 gives a radius of about 0.79.
            const float z = rng_.range(-1.0f, 1.0f), a = rng_.unit() * kTau;
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            at = glm::vec3(r * std::cos(a), z, r * std::sin(a)) * std::cbrt(rng_.unit()) * shapeSize;
            break;
        }
        case Shape::Box:
            at = glm::vec3(rng_.range(-1.0f, 1.0f), rng_.range(-1.0f, 1.0f), rng_.range(-1.0f, 1.0f)) * shapeSize;
            break;
        case Shape::Ring: {
            const float a = rng_.unit() * kTau;
            // The ring is round, with x as its radius on both axes and y as half its height; z is
            // not used.
            at = glm::vec3(std::cos(a) * shapeSize.x, rng_.range(-1.0f, 1.0f) * shapeSize.y, std::sin(a) * shapeSize.x);
            break;
        }
    }

    // A direction inside the cone, spread evenly over its cap.
    const float len = glm::length(direction);
    const glm::vec3 d = len > 1e-6f ? direction / len : glm::vec3(0, 1, 0);
    const float cone = std::clamp(coneAngle, 0.0f, 180.0f) * kDegToRad;
    // Drawing the cosine evenly, not the angle, avoids crowding at the axis. A 60 degree cone
    // draws from 0.5 to 1, and the middle value 0.75 is about 41 degrees off the axis.
    const float cosT = 1.0f - rng_.unit() * (1.0f - std::cos(cone));
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = rng_.unit() * kTau;
    const glm::vec3 u = across(d), v = glm::cross(d, u);
    glm::vec3 vel = (d * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT) * rng_.range(speedMin, speedMax);

    // World-space particles are placed once here, so a moving emitter leaves them behind; local
    // ones are transformed when drawn. Velocity is only rotated, so the emitter's scale does not
    // change the speed.
    if (worldSpace) {
        at = glm::vec3(world * glm::vec4(at, 1.0f));
        if (attached()) vel = transform().rotation() * vel;
    }
    p.position = at;
    p.velocity = vel;
    p.age = 0.0f;
    // The floor keeps the age fraction in appendSprites from dividing by zero.
    p.life = std::max(rng_.range(lifetimeMin, lifetimeMax), 1e-3f);
    p.sizeScale = 1.0f + sizeJitter * rng_.range(-1.0f, 1.0f);
    p.angle = rng_.unit() * kTau;
    p.spin = rng_.range(spinMin, spinMax) * kDegToRad * (rng_.unit() < 0.5f ? -1.0f : 1.0f);
    p.phase = rng_.unit() * kTau;
    p.tint = colorStartAlt.r >= 0.0f ? glm::mix(colorStart, colorStartAlt, rng_.unit()) : colorStart;
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    ensurePool();

    // Age and move what is alive; the dead swap out with the last live one.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    // The orbit centre must be in the particles' own space: the origin for local ones, the
    // emitter's position for world ones.
    const glm::vec3 centre = !worldSpace || !attached() ? glm::vec3(0.0f) : transform().position();
    const float turn = orbitSpeed * dt;
    for (int i = 0; i < live_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.life) {
            // The index stays put, so the particle swapped into this slot is aged and moved in
            // this step too.
            p = pool_[static_cast<std::size_t>(--live_)];
            continue;
        }
        // Drag also damps gravity's pull, while drift is added outside the velocity and so is
        // never slowed.
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += (p.velocity + drift) * dt;
        p.angle += p.spin * dt;
        if (turn != 0.0f) p.position = rotateAboutY(p.position, centre, turn);
        ++i;
    }

    if (!playing_) return;
    float emitTime = dt;
    // A one-shot emits only for the time it has left: at 0.95 of a duration of 1, a step of 0.1
    // counts as 0.05.
    if (!looping) emitTime = std::clamp(duration - elapsed_, 0.0f, dt);
    elapsed_ += dt;
    emitDebt_ += std::max(rate, 0.0f) * emitTime;
    if (emitDebt_ >= 1.0f) {
        // Whole particles now, the fraction carried; never more than a pool can take.
        const float whole = std::floor(emitDebt_);
        emitDebt_ -= whole;
        emit(static_cast<int>(std::min(whole, static_cast<float>(kMaxPool))));
    }
    if (looping) {
        // A looping burst comes again every duration (a few times at most in one long step).
        if (duration > 0.0f && elapsed_ >= duration) {
            // With a duration of 2 and 5 elapsed, two bursts are due and 1 carries over. The clock
            // drops every full cycle even when the bursts are capped.
            const float cycles = std::floor(elapsed_ / duration);
            elapsed_ -= cycles * duration;
            for (int i = 0, n = static_cast<int>(std::min(cycles, 8.0f)); i < n; ++i) emit(burstCount);
        }
    } else if (elapsed_ >= duration) {
        playing_ = false;
    }
}

glm::vec3 ParticleSystem::worldCentre() const { return attached() ? transform().position() : glm::vec3(0.0f); }

// Writes four corners per visible particle along the given right and up axes, which set the plane
// the quads lie in.
void ParticleSystem::appendSprites(const glm::vec3& right, const glm::vec3& up, ParticleBatch& out) const {
    if (live_ == 0) return;
    std::vector<ParticleVertex>& dst = additive ? out.additive : out.blended;
    const bool local = !worldSpace && attached();
    const glm::mat4 world = local ? transform().worldMatrix() : glm::mat4(1.0f);
    const float shapeId = static_cast<float>(static_cast<int>(sprite));
    const float glowId = glow ? 1.0f : 0.0f;
    // Keeps the division below finite for a tiny fadeIn.
    const float fade = std::max(fadeIn, 1e-4f);
    // Round sprites look the same at any angle: no need to turn them.
    const bool turns = sprite == Sprite::Square || sprite == Sprite::Star;
    // Room for every live sprite, written in place and trimmed to what was drawn.
    const std::size_t base = dst.size();
    dst.resize(base + static_cast<std::size_t>(live_) * 4);
    ParticleVertex* v = dst.data() + base;
    for (int i = 0; i < live_; ++i) {
        const Particle& p = pool_[static_cast<std::size_t>(i)];
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        glm::vec4 c = glm::mix(p.tint, colorEnd, t);
        if (t < fadeIn) c.a *= t / fade;
        // Alpha swings between full and 1 - flicker, and the random phase keeps neighbours from
        // pulsing together.
        if (flicker > 0.0f) c.a *= 1.0f - flicker * (0.5f + 0.5f * std::sin(p.age * 19.0f + p.phase));
        if (c.a <= 0.004f) continue;
        const float half = 0.5f * std::max(0.0f, glm::mix(sizeStart, sizeEnd, t) * p.sizeScale);
        if (half <= 0.0f) continue;
        // Only the centre goes through the emitter's matrix, so its scale spreads local particles
        // apart without enlarging them.
        const glm::vec3 at = local ? glm::vec3(world * glm::vec4(p.position, 1.0f)) : p.position;
        glm::vec3 r = right * half, u = up * half;
        if (turns) {
            const float ca = std::cos(p.angle), sa = std::sin(p.angle);
            r = (right * ca + up * sa) * half;
            u = (up * ca - right * sa) * half;
        }
        v[0] = {at - r - u, c, {-1.0f, -1.0f, shapeId, glowId}};
        v[1] = {at + r - u, c, {1.0f, -1.0f, shapeId, glowId}};
        v[2] = {at + r + u, c, {1.0f, 1.0f, shapeId, glowId}};
        v[3] = {at - r + u, c, {-1.0f, 1.0f, shapeId, glowId}};
        v += 4;
    }
    // Skipped particles left no gap, so cutting at the write position removes just the unused
    // tail.
    dst.resize(static_cast<std::size_t>(v - dst.data()));
}

namespace {
// Both tables are indexed by enum value, so their order has to follow the enums, and the name
// lookups below count on four entries.
constexpr const char* kShapeNames[] = {"Point", "Sphere", "Box", "Ring"};
constexpr const char* kSpriteNames[] = {"Soft", "Disc", "Square", "Star"};
}  // namespace

const char* ParticleSystem::shapeName(Shape s) { return kShapeNames[static_cast<int>(s)]; }
const char* ParticleSystem::spriteName(Sprite s) { return kSpriteNames[static_cast<int>(s)]; }

std::optional<ParticleSystem::Shape> ParticleSystem::shapeFromName(const std::string& name) {
    for (int i = 0; i < 4; ++i)
        if (name == kShapeNames[i]) return static_cast<Shape>(i);
    return std::nullopt;
}
std::optional<ParticleSystem::Sprite> ParticleSystem::spriteFromName(const std::string& name) {
    for (int i = 0; i < 4; ++i)
        if (name == kSpriteNames[i]) return static_cast<Sprite>(i);
    return std::nullopt;
}

// An effect that was already started or has live particles is not started a second time.
void ParticleSystem::onStart() {
    if (playOnStart && !playing_ && live_ == 0) play();
}

void ParticleSystem::onUpdate() { simulate(scene().time().deltaTime); }

// Every setting with the range designer data is held to; the state of a run is not data.
void ParticleSystem::describe(Fields& f) {
    f.value("maxParticles", maxParticles).range(1, kMaxPool);
    f.value("burstCount", burstCount).range(0, kMaxPool);
    f.value("rate", rate).range(0, 1000);
    f.value("looping", looping);
    f.value("duration", duration).range(0.01, 60);
    f.value("playOnStart", playOnStart);
    f.value("prewarm", prewarm);
    f.prop<std::string>(
        "shape", [this] { return std::string(shapeName(shape)); },
        [this](std::string n) {
            // An unknown name leaves the current shape as it is.
            if (const auto v = shapeFromName(n)) shape = *v;
        });
    f.value("shapeSize", shapeSize).range(0, 10);
    f.value("worldSpace", worldSpace);
    f.value("fitToMesh", fitToMesh);
    f.value("fitAnchor", fitAnchor).range(-2, 2);
    f.value("fitShape", fitShape).range(0, 10);
    f.value("lifetimeMin", lifetimeMin).range(0.01, 60);
    f.value("lifetimeMax", lifetimeMax).range(0.01, 60);
    f.value("speedMin", speedMin).range(0, 100);
    f.value("speedMax", speedMax).range(0, 100);
    f.value("direction", direction).range(-1, 1);
    f.value("coneAngle", coneAngle).range(0, 180);
    f.value("gravity", gravity).range(-50, 50);
    f.value("drift", drift).range(-10, 10);
    f.value("drag", drag).range(0, 50);
    f.value("orbitSpeed", orbitSpeed).range(-50, 50);
    f.value("spinMin", spinMin).range(-3600, 3600);
    f.value("spinMax", spinMax).range(-3600, 3600);
    f.value("sizeStart", sizeStart).range(0, 10);
    f.value("sizeEnd", sizeEnd).range(0, 10);
    f.value("sizeJitter", sizeJitter).range(0, 1);
    f.value("colorStart", colorStart).range(0, 1);
    f.value("colorStartAlt", colorStartAlt).range(-1, 1);  // below 0: unset
    f.value("colorEnd", colorEnd).range(0, 1);
    f.value("fadeIn", fadeIn).range(0, 1);
    f.value("flicker", flicker).range(0, 1);
    f.prop<std::string>(
        "sprite", [this] { return std::string(spriteName(sprite)); },
        [this](std::string n) {
            if (const auto v = spriteFromName(n)) sprite = *v;
        });
    f.value("additive", additive);
    f.value("glow", glow);
    f.value("sortNearer", sortNearer).range(-10, 10);
    f.prop<bool>("playing", [this] { return playing_; }).runtime();
    f.prop<int>("liveCount", [this] { return live_; }).runtime();
    f.op("Play", this, &ParticleSystem::play);
    f.op("Stop", this, &ParticleSystem::stop);
}

void gatherParticles(Scene& scene, const glm::vec3& cameraPos, const glm::vec3& right, const glm::vec3& up,
                     ParticleBatch& out) {
    auto& order = out.order;
    // Only the order list is reset here; the quads are added to whatever the batch already holds.
    order.clear();
    for (const ParticleSystem* s : scene.findObjectsOfType<ParticleSystem>()) {
        if (!s->enabled() || s->liveCount() == 0) continue;
        // A positive sortNearer draws a system later: at distance 10 with 2 it sorts as 8, after
        // one at 9.
        order.emplace_back(glm::distance(s->worldCentre(), cameraPos) - s->sortNearer, s);
    }
    // Farthest first, so nearer systems blend over those behind. Whole systems are sorted, not the
    // particles within them.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [dist, s] : order) s->appendSprites(right, up, out);
}

}  // namespace eng
