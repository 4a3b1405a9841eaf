// Simple particles: a component that emits, moves and ages small camera-facing sprites on the
// CPU from a fixed pool, with its own seeded generator so effects never disturb the game's
// random source. The window draws what it holds; headless runs only simulate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace eng {

struct Particle {
    glm::vec3 position{0.0f};  // world or the system's local space, as the system says
    glm::vec3 velocity{0.0f};
    glm::vec4 tint{1.0f};      // the start colour picked for this particle
    float age = 0.0f;
    float life = 1.0f;
    float sizeScale = 1.0f;
    float angle = 0.0f;        // sprite rotation, radians
    float spin = 0.0f;         // radians per second
    float phase = 0.0f;        // flicker offset
};

// The emitter's own small generator (xorshift): cheap, repeatable, independent of Random.
class ParticleRng {
public:
    explicit ParticleRng(std::uint32_t seed = 1) { reseed(seed); }
    void reseed(std::uint32_t seed) { state_ = seed ? seed : 0x9e3779b9u; }
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }  // 0 <= r < 1
    float range(float a, float b) { return a + (b - a) * unit(); }

private:
    std::uint32_t state_ = 1;
};

// One camera-facing corner of a sprite, as the window uploads it.
struct ParticleVertex {
    glm::vec3 position{0.0f};
    glm::vec4 color{1.0f};
    // corner x, corner y (-1..1), sprite shape, glow (1: ignores the scene's light)
    glm::vec4 params{0.0f};
};

// Every sprite of a frame, four corners each, in two runs: alpha blended, then additive.
class ParticleSystem;

struct ParticleBatch {
    std::vector<ParticleVertex> blended;
    std::vector<ParticleVertex> additive;
    std::vector<std::pair<float, const ParticleSystem*>> order;  // scratch of the gathering, kept
    void clear() {
        blended.clear();
        additive.clear();
    }
    std::size_t quadCount() const { return (blended.size() + additive.size()) / 4; }
};

class ParticleSystem final : public Component {
    ENG_COMPONENT(ParticleSystem)
public:
    enum class Shape { Point, Sphere, Box, Ring };
    // Soft: a blurred blob (smoke, dust); Disc: a crisp dot (sparks, motes); Square: a flake
    // (cardboard bits); Star: a four-pointed glint (sparkles).
    enum class Sprite { Soft = 0, Disc = 1, Square = 2, Star = 3 };

    static constexpr int kMaxPool = 1024;

    // The names designer data gives the shapes and sprites by.
    static const char* shapeName(Shape s);
    static const char* spriteName(Sprite s);
    static std::optional<Shape> shapeFromName(const std::string& name);
    static std::optional<Sprite> spriteFromName(const std::string& name);

    // Emission
    int maxParticles = 64;     // the pool, allocated once; emission past it is dropped
    int burstCount = 0;        // emitted at once on play
    float rate = 0.0f;         // per second while emitting
    bool looping = true;       // a one-shot emits for `duration` seconds, then lets its particles die
    float duration = 1.0f;
    bool playOnStart = true;
    bool prewarm = false;      // a looping system starts as if it had run one duration already
    std::uint32_t seed = 0;    // 0: taken from where the system first plays, so copies differ
    // Where particles are born: a point, in a sphere or box (`shapeSize` = radius or half
    // extents) or on a flat ring of radius shapeSize.x about the local Y axis.
    Shape shape = Shape::Point;
    glm::vec3 shapeSize{0.0f};
    bool worldSpace = true;    // false: particles ride along with the object
    // Effects attached to things of any size: on play the emitter moves to a point of the
    // nearest ancestor's mesh bounds (`fitAnchor`, -1..1 per axis of the half size, 0 the
    // centre, y = 1 the top) and its shape becomes that half size times `fitShape`.
    // Without such a mesh the emitter keeps its own place and shape.
    bool fitToMesh = false;
    glm::vec3 fitAnchor{0.0f, 1.0f, 0.0f};
    glm::vec3 fitShape{1.0f};

    // Motion
    float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 1.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // local; the centre of the cone
    float coneAngle = 25.0f;                // degrees from `direction`; 180 is every way
    glm::vec3 gravity{0.0f};                // acceleration, world units per second squared
    glm::vec3 drift{0.0f};                  // a steady wind added to every particle's motion
    float drag = 0.0f;                      // share of speed lost per second
    float orbitSpeed = 0.0f;                // radians per second about the system's Y axis
    float spinMin = 0.0f, spinMax = 0.0f;   // sprite rotation, degrees per second

    // Look
    float sizeStart = 0.1f, sizeEnd = 0.1f;
    float sizeJitter = 0.0f;                // 0..1: each particle's size varies by up to this share
    glm::vec4 colorStart{1.0f};
    glm::vec4 colorStartAlt{-1.0f};         // when set (r >= 0), each particle's start colour lies between the two
    glm::vec4 colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    float fadeIn = 0.1f;                    // share of a life spent fading in
    float flicker = 0.0f;                   // 0..1: alpha twinkles by this much
    Sprite sprite = Sprite::Soft;
    bool additive = false;                  // light adds up (sparks, glints)
    bool glow = false;                      // keeps its colour at night and in shade
    float sortNearer = 0.0f;                // drawn as if this much nearer: flakes over their own dust

    void play();
    // Stops emitting; with `clear` the live particles go too.
    void stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    // Emitting or still showing particles.
    bool isAlive() const { return playing_ || live_ > 0; }
    int liveCount() const { return live_; }
    std::int64_t droppedCount() const { return dropped_; }
    float elapsed() const { return elapsed_; }
    // Adds `count` particles now (pool permitting).
    void emit(int count);
    // Advances by dt seconds; onUpdate calls it with the frame's scaled time.
    void simulate(float dt);
    const Particle* particles() const { return pool_.data(); }
    void reseed(std::uint32_t s) {
        rng_.reseed(s);
        seeded_ = true;
    }

    // Appends this system's sprites facing the camera (`right` and `up` are the camera's world axes).
    void appendSprites(const glm::vec3& right, const glm::vec3& up, ParticleBatch& out) const;
    // Centre of the system in the world, for sorting.
    glm::vec3 worldCentre() const;

    void onStart() override;
    void onUpdate() override;
    void describe(Fields& f) override;

private:
    void ensurePool();
    void spawnOne(const glm::mat4& world);
    void ensureSeed();
    void fitToAncestorMesh();

    std::vector<Particle> pool_;  // live particles are the first live_
    int live_ = 0;
    std::int64_t dropped_ = 0;  // wide: a runaway setting must not overflow it
    float elapsed_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool seeded_ = false;
    ParticleRng rng_;
};

// Every active, enabled system's sprites, far systems first so blending reads right.
void gatherParticles(Scene& scene, const glm::vec3& cameraPos, const glm::vec3& right, const glm::vec3& up,
                     ParticleBatch& out);

}  // namespace eng
