/*
 * Checks particle systems by their numbers and vertices, without drawing anything. A test sets the
 * fields of a system, calls play(), which emits the first burst at once, moves time on with
 * runFor() and then reads the live particles or the quads written to a ParticleBatch, four
 * vertices to a quad. Fields are set before play() because the burst already uses them. Systems
 * from make() share the fixture's scene but are stepped one by one; a single test lets the scene
 * itself start and update its system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particles.h"
#include "engine/render/Primitives.h"

namespace {

using eng::ParticleBatch;
using eng::ParticleSystem;
using eng::Time;

// Steps a system by whole frames, as the scene would.
void runFor(ParticleSystem& ps, float seconds) {
    // Rounds to the nearest frame, because the float division can land just under a whole number
    // and truncating would lose a frame, which the exact particle counts would notice.
    const int frames = static_cast<int>(std::lround(seconds / Time::kFrame));
    for (int i = 0; i < frames; ++i) ps.simulate(Time::kFrame);
}

struct Particles : ::testing::Test {
    eng::Scene scene;
    // Start-up play is off and the seed is fixed, so a system does nothing until the test calls
    // play() and then repeats the same run. A test may call this several times; each call adds
    // another object to the scene.
    ParticleSystem& make(const char* name = "Fx", glm::vec3 at = glm::vec3(0.0f)) {
        auto& o = scene.create(name);
        o.transform.localPosition = at;
        auto& ps = o.add<ParticleSystem>();
        ps.playOnStart = false;
        ps.seed = 7;
        return ps;
    }
};

TEST_F(Particles, OneShotBurstEmitsOnPlayStopsEmittingAfterItsDurationAndDiesOut) {
    ParticleSystem& ps = make();
    ps.looping = false;
    ps.duration = 0.5f;
    ps.burstCount = 12;
    ps.rate = 0.0f;
    ps.lifetimeMin = 0.8f;
    ps.lifetimeMax = 1.0f;
    EXPECT_FALSE(ps.isAlive());
    ps.play();
    EXPECT_EQ(ps.liveCount(), 12);
    EXPECT_TRUE(ps.isPlaying());
    // 0.55 s lies past the duration of 0.5 s but before the shortest life of 0.8 s, so emission
    // has ended while all 12 particles are still there. The next 0.5 s brings the age to 1.05 s,
    // past the longest life.
    runFor(ps, 0.55f);
    EXPECT_FALSE(ps.isPlaying());  // its half second is over
    EXPECT_TRUE(ps.isAlive());     // the particles live on
    EXPECT_EQ(ps.liveCount(), 12);
    runFor(ps, 0.5f);
    EXPECT_EQ(ps.liveCount(), 0);
    EXPECT_FALSE(ps.isAlive());
    runFor(ps, 2.0f);
    EXPECT_EQ(ps.liveCount(), 0);  // a one-shot never comes back on its own
}

TEST_F(Particles, RateEmitsThatManyPerSecondOnlyWithinAOneShotsDuration) {
    // The expected count is the rate times the shorter of duration and run time, in whole
    // particles: 30 * min(1, 3) = 30, and 0.5 * 3 = 1.5 gives 1. The slow case also needs
    // fractions carried from frame to frame, as no single frame is worth a whole particle.
    struct Case {
        float rate, duration, seconds;
        int expected;
    };
    // Long lives, so every particle emitted is still counted.
    for (const Case c : {Case{30.0f, 1.0f, 1.0f, 30}, Case{30.0f, 1.0f, 3.0f, 30}, Case{6.0f, 2.0f, 1.0f, 6},
                         Case{0.5f, 10.0f, 3.0f, 1}}) {
        SCOPED_TRACE(c.rate);
        ParticleSystem& ps = make();
        ps.looping = false;
        ps.rate = c.rate;
        ps.duration = c.duration;
        ps.lifetimeMin = ps.lifetimeMax = 100.0f;
        // Room for more than the largest expected count, so that the pool's cap cannot decide the
        // result.
        ps.maxParticles = 200;
        ps.play();
        runFor(ps, c.seconds);
        EXPECT_EQ(ps.liveCount(), c.expected);
    }
}

TEST_F(Particles, LoopingKeepsGoingAndRepeatsItsBurstEveryDuration) {
    ParticleSystem& streaming = make();
    streaming.looping = true;
    streaming.duration = 1.0f;
    streaming.rate = 20.0f;
    streaming.lifetimeMin = streaming.lifetimeMax = 0.5f;
    streaming.play();
    runFor(streaming, 30.0f);
    EXPECT_TRUE(streaming.isPlaying());
    // 20 births a second with lives of 0.5 s keep about 10 alive; the slack of one allows for a
    // birth or death falling on either side of a frame.
    EXPECT_NEAR(streaming.liveCount(), 10, 1);  // born as fast as they die

    ParticleSystem& warm = make("Warm");  // starts as if it had been running all along
    warm.looping = true;
    warm.prewarm = true;
    warm.duration = 1.0f;
    warm.rate = 20.0f;
    warm.lifetimeMin = warm.lifetimeMax = 0.5f;
    // No runFor() follows: with prewarm, play() itself has to reach the steady count of 10.
    warm.play();
    EXPECT_NEAR(warm.liveCount(), 10, 1);
    EXPECT_TRUE(warm.isPlaying());

    ParticleSystem& bursting = make("Burst");
    bursting.looping = true;
    bursting.duration = 0.5f;
    bursting.burstCount = 4;
    bursting.lifetimeMin = bursting.lifetimeMax = 10.0f;
    bursting.play();
    EXPECT_EQ(bursting.liveCount(), 4);
    runFor(bursting, 1.6f);  // bursts again at 0.5, 1.0 and 1.5 s
    // The burst from play() and the three repeats make 4 * 4 = 16. Lives of 10 s make sure none
    // has died, and stopping at 1.6 s keeps the last burst clear of a frame boundary.
    EXPECT_EQ(bursting.liveCount(), 16);
}

TEST_F(Particles, StopEndsEmissionAndClearRemovesWhatIsLeft) {
    ParticleSystem& ps = make();
    ps.rate = 30.0f;
    ps.lifetimeMin = ps.lifetimeMax = 1.0f;
    ps.play();
    runFor(ps, 0.5f);
    const int before = ps.liveCount();
    ASSERT_GT(before, 0);
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    runFor(ps, 0.1f);
    EXPECT_LE(ps.liveCount(), before);  // nothing new, the old ones live out
    EXPECT_GT(ps.liveCount(), 0);
    // Even the youngest particle, born just before stop(), is older than its 1 s life after this
    // run.
    runFor(ps, 1.0f);
    EXPECT_EQ(ps.liveCount(), 0);

    ps.play();
    runFor(ps, 0.5f);
    ps.stop(true);
    EXPECT_EQ(ps.liveCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(Particles, ThePoolCapsLiveParticlesAndFreesItsSlotsAsTheyDie) {
    ParticleSystem& ps = make();
    ps.looping = false;
    ps.maxParticles = 8;
    ps.burstCount = 20;
    ps.lifetimeMin = ps.lifetimeMax = 0.25f;
    ps.play();
    // The burst asks for 20 and the pool holds 8, so the other 12 are counted as dropped and do
    // not wait for a free slot.
    EXPECT_EQ(ps.liveCount(), 8);
    EXPECT_EQ(ps.droppedCount(), 12);
    const eng::Particle* storage = ps.particles();
    runFor(ps, 0.3f);
    EXPECT_EQ(ps.liveCount(), 0);
    ps.emit(5);
    EXPECT_EQ(ps.liveCount(), 5);
    EXPECT_EQ(ps.particles(), storage);  // the same storage throughout: no allocation per frame

    ParticleSystem& huge = make("Huge");
    huge.maxParticles = 1 << 20;
    // Ten more than the hard limit, so it is kMaxPool that sets the count and neither the burst
    // nor the larger maxParticles.
    huge.burstCount = ParticleSystem::kMaxPool + 10;
    huge.play();
    EXPECT_EQ(huge.liveCount(), ParticleSystem::kMaxPool);

    // Absurd settings cost no more than a full pool.
    ParticleSystem& flood = make("Flood");
    flood.maxParticles = 16;
    flood.burstCount = 2000000000;
    flood.rate = 1e30f;
    // 0.1 s holds a hundred million such durations, and the rate gives far more particles per
    // frame than an int can hold. Emission therefore has to be bounded by the free slots, not by
    // looping over what was asked for.
    flood.duration = 1e-9f;
    flood.play();
    runFor(flood, 0.1f);
    EXPECT_EQ(flood.liveCount(), 16);

    ParticleSystem& none = make("None");
    // A negative maximum acts as an empty pool: neither the burst nor the rate gets a particle in.
    none.maxParticles = -3;
    none.burstCount = 5;
    none.rate = 100.0f;
    none.play();
    runFor(none, 0.5f);
    EXPECT_EQ(none.liveCount(), 0);
}

TEST_F(Particles, TheSameSeedRepeatsTheSameRunAndTheGameRandomSourceIsNeverDrawn) {
    auto configure = [](ParticleSystem& ps, std::uint32_t seed) {
        ps.seed = seed;
        ps.rate = 25.0f;
        ps.burstCount = 10;
        ps.shape = ParticleSystem::Shape::Sphere;
        ps.shapeSize = glm::vec3(0.5f);
        ps.coneAngle = 60.0f;
        ps.speedMin = 0.5f;
        ps.speedMax = 2.0f;
        ps.lifetimeMin = 0.3f;
        ps.lifetimeMax = 1.5f;
        ps.gravity = {0.0f, -3.0f, 0.0f};
        ps.play();
    };
    scene.random().setSeed(99);
    // A second source with the same seed, never handed to the scene. If the particle code had
    // drawn even once from the scene's source, the two first draws compared at the end would come
    // from different places in the sequence.
    eng::Random reference(99);
    ParticleSystem& a = make("A");
    ParticleSystem& b = make("B");
    ParticleSystem& c = make("C");
    configure(a, 5);
    configure(b, 5);
    configure(c, 6);
    runFor(a, 2.0f);
    runFor(b, 2.0f);
    runFor(c, 2.0f);
    // Has to be an assertion, since the loop below indexes both systems with the count of the
    // first.
    ASSERT_EQ(a.liveCount(), b.liveCount());
    // Seed 6 counts as different if either the number alive or the position of a particle differs;
    // it may have fewer alive, hence the bound check inside the loop.
    bool differs = a.liveCount() != c.liveCount();
    for (int i = 0; i < a.liveCount(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        if (i < c.liveCount() && a.particles()[i].position != c.particles()[i].position) differs = true;
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(scene.random().range(0, 1000000), reference.range(0, 1000000));
}

TEST_F(Particles, WithoutASeedCopiesAtDifferentSpotsDifferAndOneSpotRepeats) {
    auto firstVelocity = [&](const char* name, glm::vec3 at) {
        ParticleSystem& ps = make(name, at);
        // With seed 0 the place decides the run: A and B have different names but share a spot and
        // match, while C, two units further along X, does not.
        ps.seed = 0;
        ps.coneAngle = 90.0f;
        ps.burstCount = 1;
        ps.play();
        return ps.particles()[0].velocity;
    };
    const glm::vec3 here = firstVelocity("A", {1, 0, 2});
    EXPECT_EQ(firstVelocity("B", {1, 0, 2}), here);
    EXPECT_NE(firstVelocity("C", {3, 0, 2}), here);
}

TEST_F(Particles, ParticlesAreBornInsideTheirShapeAndTheirCone) {
    struct Case {
        ParticleSystem::Shape shape;
        glm::vec3 size;
    };
    for (const Case c : {Case{ParticleSystem::Shape::Point, {0, 0, 0}}, Case{ParticleSystem::Shape::Sphere, {0.5f, 0.2f, 0.5f}},
                         Case{ParticleSystem::Shape::Box, {1.0f, 0.1f, 0.3f}}, Case{ParticleSystem::Shape::Ring, {0.4f, 0.05f, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        ParticleSystem& ps = make("Shape", {10, 0, 0});
        ps.shape = c.shape;
        ps.shapeSize = c.size;
        ps.direction = {0, 0, -2};  // not of unit length: only its way counts
        ps.coneAngle = 30.0f;
        ps.speedMin = ps.speedMax = 2.0f;
        ps.burstCount = 200;
        ps.maxParticles = 200;
        ps.play();
        for (int i = 0; i < ps.liveCount(); ++i) {
            const eng::Particle& p = ps.particles()[i];
            // Positions are in world space here, so the emitter's own place is taken off before
            // comparing with the shape.
            const glm::vec3 local = p.position - glm::vec3(10, 0, 0);
            const bool ring = c.shape == ParticleSystem::Shape::Ring;
            // Sizes are half extents measured from the centre. A ring uses only x as its radius
            // and y as its half height, so its z limit is the radius too, not the 0 given in the
            // case.
            const glm::vec3 extent = ring ? glm::vec3(c.size.x, c.size.y, c.size.x) : c.size;
            for (int k = 0; k < 3; ++k) EXPECT_LE(std::fabs(local[k]), extent[k] + 1e-4f);
            if (c.shape == ParticleSystem::Shape::Ring) {
                EXPECT_NEAR(glm::length(glm::vec2(local.x, local.z)), c.size.x, 1e-4f);
            }
            // The direction has length 2 and so does the speed; a direction used without
            // normalizing would give 4 here.
            EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
            // The dot product of two unit vectors is the cosine of the angle between them, so at
            // most 30 degrees off the axis means at least about 0.866. The cone angle is thus
            // measured from the axis, not across the whole cone.
            EXPECT_GE(glm::dot(glm::normalize(p.velocity), glm::vec3(0, 0, -1)), std::cos(glm::radians(30.0f)) - 1e-4f);
        }
    }
}

TEST_F(Particles, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesRideAlong) {
    ParticleSystem& world = make("World");
    ParticleSystem& local = make("Local");
    for (ParticleSystem* ps : {&world, &local}) {
        ps->speedMin = ps->speedMax = 0.0f;
        ps->burstCount = 1;
        ps->lifetimeMin = ps->lifetimeMax = 5.0f;
        // A fade-in could leave a particle of age zero fully transparent, and transparent
        // particles get no quad.
        ps->fadeIn = 0.0f;
    }
    local.worldSpace = false;
    world.play();
    local.play();
    // Both emitters move after the birth and no time is simulated, so any shift must come from the
    // object's transform being applied while the sprites are built.
    world.object().transform.localPosition = {4, 0, 0};
    local.object().transform.localPosition = {4, 0, 0};
    ParticleBatch batch;
    world.appendSprites({1, 0, 0}, {0, 1, 0}, batch);
    // Both systems append to the same batch, so the order of these calls makes quad 0 the
    // world-space one and quad 1 the local one.
    local.appendSprites({1, 0, 0}, {0, 1, 0}, batch);
    ASSERT_EQ(batch.blended.size(), 8u);
    auto centre = [&](std::size_t quad) {
        glm::vec3 c(0.0f);
        for (std::size_t k = 0; k < 4; ++k) c += batch.blended[quad * 4 + k].position;
        return c * 0.25f;
    };
    EXPECT_NEAR(centre(0).x, 0.0f, 1e-4f);  // left where it was born
    EXPECT_NEAR(centre(1).x, 4.0f, 1e-4f);  // went with the object
}

TEST_F(Particles, SpritesFaceTheCameraWithTheirSizeColourAndBlendRun) {
    ParticleSystem& ps = make("Fx", {0, 2, 0});
    ps.speedMin = ps.speedMax = 0.0f;
    ps.burstCount = 3;
    ps.sizeStart = 0.4f;
    ps.sizeEnd = 0.0f;
    ps.fadeIn = 0.0f;
    ps.colorStart = {1, 0, 0, 1};
    ps.colorEnd = {0, 0, 1, 0};
    ps.lifetimeMin = ps.lifetimeMax = 1.0f;
    ps.play();
    // A slanted right vector shows that the quads are built from the axes passed in and not from
    // the world's X and Y.
    const glm::vec3 right = glm::normalize(glm::vec3(1, 0, 1)), up(0, 1, 0);
    ParticleBatch batch;
    ps.appendSprites(right, up, batch);
    ASSERT_EQ(batch.blended.size(), 12u);
    EXPECT_TRUE(batch.additive.empty());
    const glm::vec3 normal = glm::cross(right, up);
    for (int q = 0; q < 3; ++q) {
        const eng::ParticleVertex* v = &batch.blended[static_cast<std::size_t>(q) * 4];
        EXPECT_NEAR(glm::dot(v[2].position - v[0].position, normal), 0.0f, 1e-5f);  // flat towards the camera
        EXPECT_NEAR(glm::distance(v[0].position, v[1].position), 0.4f, 1e-4f);
        // Corners 0 and 2 are opposite, at (-1, -1) and (1, 1), so they lie a diagonal apart: 0.4
        // * sqrt(2), about 0.57. Corners 0 and 1 share an edge of the full size.
        EXPECT_NEAR(glm::distance(v[0].position, v[2].position), 0.4f * std::sqrt(2.0f), 1e-4f);
        EXPECT_EQ(v[0].color, glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(glm::vec2(v[0].params), glm::vec2(-1, -1));
        EXPECT_EQ(glm::vec2(v[2].params), glm::vec2(1, 1));
    }

    runFor(ps, 0.5f);  // half way: half the size, the colours mixed
    batch.clear();
    // The flag is read when sprites are appended, so particles already alive move to the additive
    // run.
    ps.additive = true;
    ps.appendSprites(right, up, batch);
    ASSERT_EQ(batch.additive.size(), 12u);
    EXPECT_NEAR(glm::distance(batch.additive[0].position, batch.additive[1].position), 0.2f, 0.01f);
    EXPECT_NEAR(batch.additive[0].color.r, 0.5f, 0.02f);
    EXPECT_NEAR(batch.additive[0].color.a, 0.5f, 0.02f);

    ParticleSystem& clear = make("Clear");  // invisible ones cost no sprite
    clear.burstCount = 3;
    clear.colorStart.a = 0.0f;
    clear.colorEnd.a = 0.0f;
    clear.play();
    runFor(clear, 0.2f);
    batch.clear();
    clear.appendSprites(right, up, batch);
    EXPECT_EQ(clear.liveCount(), 3);
    EXPECT_EQ(batch.quadCount(), 0u);
}

TEST_F(Particles, ASystemPlaysOnStartMovesWithGameTimeAndFreezesWhileInactive) {
    auto& o = scene.create("Smoke");
    auto& ps = o.add<ParticleSystem>();
    ps.burstCount = 5;
    ps.rate = 0.0f;
    ps.looping = false;
    ps.lifetimeMin = ps.lifetimeMax = 0.5f;
    scene.flushCreated();
    EXPECT_FALSE(ps.isPlaying());
    // The first step starts the system; flushCreated() alone does not.
    scene.step();
    EXPECT_EQ(ps.liveCount(), 5);
    o.setActive(false);
    // Far longer than the 0.5 s lives, so the particles would be gone if hidden time counted. The
    // paused stretch below works the same way.
    scene.runSeconds(2.0);
    EXPECT_EQ(ps.liveCount(), 5);  // no updates while hidden
    o.setActive(true);
    scene.time().timeScale = 0.0f;
    scene.runSeconds(2.0);
    EXPECT_EQ(ps.liveCount(), 5);  // paused game time
    scene.time().timeScale = 1.0f;
    scene.runSeconds(0.6);
    EXPECT_EQ(ps.liveCount(), 0);
}

TEST_F(Particles, GatheringTakesLiveVisibleSystemsFarthestFirst) {
    // The return type is spelled out because a lambda would otherwise deduce a plain value and not
    // a reference to the system in the scene.
    auto setUp = [&](const char* name, glm::vec3 at, glm::vec4 colour) -> ParticleSystem& {
        ParticleSystem& ps = make(name, at);
        ps.speedMin = ps.speedMax = 0.0f;
        ps.burstCount = 1;
        ps.colorStart = colour;
        ps.fadeIn = 0.0f;
        ps.play();
        return ps;
    };
    // The near system is created first, so the expected order can only come from sorting by
    // distance.
    setUp("Near", {0, 0, -2}, {1, 0, 0, 1});
    setUp("Far", {0, 0, -9}, {0, 1, 0, 1});
    ParticleSystem& hidden = setUp("Hidden", {0, 0, -5}, {0, 0, 1, 1});
    hidden.object().setActive(false);
    ParticleSystem& off = setUp("Off", {0, 0, -6}, {1, 1, 0, 1});
    off.setEnabled(false);
    make("Idle", {0, 0, -4});  // never played: nothing to draw
    ParticleBatch batch;
    eng::gatherParticles(scene, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, batch);
    ASSERT_EQ(batch.quadCount(), 2u);
    // Blended sprites cover what was drawn before them, so the far green quad comes first, in
    // vertices 0 to 3, and the near red one starts at vertex 4.
    EXPECT_EQ(batch.blended[0].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(batch.blended[4].color, glm::vec4(1, 0, 0, 1));

    // Asked to sit in front (flakes over their dust): drawn after the nearer one.
    scene.findByName("Far")->get<ParticleSystem>()->sortNearer = 8.0f;
    batch.clear();
    eng::gatherParticles(scene, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, batch);
    // Distance 9 less 8 sorts as 1, which is nearer than the other system's 2, so the red quad now
    // leads.
    EXPECT_EQ(batch.blended[0].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(Particles, FittingTakesPlaceAndSizeFromTheNearestMeshAbove) {
    auto& item = scene.create("Item");
    auto& r = item.add<eng::MeshRenderer>();
    eng::Mesh m = eng::prim::box({0.4f, 1.0f, 0.2f});
    for (auto& v : m.vertices) v.position.y += 0.5f;  // standing on its origin
    r.mesh = eng::prim::share(std::move(m));
    auto& effect = scene.create("Effect", &item);
    effect.transform.localPosition = {0.0f, 0.1f, 0.0f};
    auto& emitterObj = scene.create("Sparks", &effect);
    auto& ps = emitterObj.add<ParticleSystem>();
    ps.playOnStart = false;
    ps.fitToMesh = true;
    ps.fitAnchor = {0.0f, 1.0f, 0.0f};
    ps.fitShape = {1.0f, 0.5f, 2.0f};
    ps.play();
    const glm::vec3 p = ps.transform().localPosition;
    // The anchor counts in half extents from the mesh's centre: 0.5 + 1 * 0.5 = 1.0 in the item's
    // space, less the 0.1 by which the effect is raised, gives 0.9.
    EXPECT_NEAR(p.y, 0.9f, 1e-5f);  // the top of the mesh, seen from the effect's root
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    // The mesh's half extents (0.2, 0.5, 0.1) times fitShape (1, 0.5, 2) give (0.2, 0.25, 0.2).
    EXPECT_NEAR(ps.shapeSize.x, 0.2f, 1e-5f);
    EXPECT_NEAR(ps.shapeSize.y, 0.25f, 1e-5f);
    EXPECT_NEAR(ps.shapeSize.z, 0.2f, 1e-5f);

    // Nothing to fit to: the emitter keeps its own place and shape.
    auto& bare = scene.create("Bare");
    auto& lone = scene.create("Lone", &bare).add<ParticleSystem>();
    lone.playOnStart = false;
    lone.fitToMesh = true;
    lone.transform().localPosition = {0, 0.3f, 0};
    lone.shapeSize = glm::vec3(0.1f);
    lone.play();
    EXPECT_EQ(lone.transform().localPosition, glm::vec3(0, 0.3f, 0));
    EXPECT_EQ(lone.shapeSize, glm::vec3(0.1f));
}

}  // namespace
