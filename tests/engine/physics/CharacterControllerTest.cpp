#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestKit.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

using namespace phystest;

namespace {

// A floor with its top at y = 0 and a 2 m capsule standing on it at the origin.
struct Walk : ::testing::Test {
    eng::Scene s;
    eng::SceneObject& floor = box(s, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    eng::SceneObject& player = s.create("Player");
    eng::CharacterController& cc = player.add<eng::CharacterController>();
    void SetUp() override {
        player.transform.localPosition = {0, 1.05f, 0};
        s.flushCreated();
    }
    // Walks `frames` frames at `v` units per second, with a little gravity pressing down.
    void walk(glm::vec3 v, int frames) {
        for (int i = 0; i < frames; ++i) {
            cc.move((v + glm::vec3(0, -2, 0)) * eng::Time::kFrame);
            s.step();
        }
    }
    float feet() const { return player.transform.position().y - 1.0f; }
};

}  // namespace

TEST_F(Walk, WalksOnFlatGroundAndIsGrounded) {
    EXPECT_FALSE(cc.isGrounded());
    walk({0, 0, -3}, 60);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(player.transform.position().z, -3.0f, 0.02f);
    EXPECT_NEAR(feet(), 0.0f, 0.05f);
    EXPECT_NEAR(cc.velocity().z, -3.0f, 0.05f);
    EXPECT_EQ(cc.collisionFlags() & eng::CharacterController::Sides, 0);
}

TEST_F(Walk, FallsWhenNothingIsBelow) {
    player.transform.localPosition = {0, 5, 0};
    cc.move({0, -1, 0});
    EXPECT_FALSE(cc.isGrounded());
    EXPECT_NEAR(player.transform.position().y, 4.0f, 1e-4f);
    cc.move({0, -10, 0});
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(feet(), 0.0f, 0.05f);
}

TEST_F(Walk, SlidesAlongAWall) {
    box(s, "Wall", {0, 1, -2.5f}, {20, 2, 1});  // face at z = -2
    s.physics()->sync();
    walk({2, 0, -2}, 90);  // diagonally into the wall
    const glm::vec3 p = player.transform.position();
    EXPECT_NEAR(p.z, -1.5f, 0.05f) << "stopped one radius short of the face";
    EXPECT_GT(p.x, 2.5f) << "the along-wall part of the walk goes on";
    EXPECT_NE(cc.collisionFlags() & eng::CharacterController::Sides, 0);
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(Walk, ClimbsStepsUpToStepOffset) {
    struct Case {
        float height;
        bool climbs;
    } cases[] = {{0.1f, true}, {0.25f, true}, {0.29f, true}, {0.3f, true}, {0.45f, false}, {1.0f, false}};
    for (const Case& c : cases) {
        eng::Scene sc;
        box(sc, "Floor", {0, -0.5f, 0}, {40, 1, 40});
        box(sc, "Step", {0, c.height * 0.5f, -3}, {4, c.height, 2});  // near edge at z = -2
        auto& p = sc.create("Player");
        p.transform.localPosition = {0, 1.05f, 0};
        auto& cap = p.add<eng::CharacterController>();
        sc.flushCreated();
        for (int i = 0; i < 90; ++i) {
            cap.move(glm::vec3(0, -2, -2) * eng::Time::kFrame);
            sc.step();
        }
        const glm::vec3 at = p.transform.position();
        if (c.climbs) {
            EXPECT_LT(at.z, -2.2f) << "step " << c.height;
            EXPECT_NEAR(at.y - 1.0f, c.height, 0.05f) << "step " << c.height;
        } else {
            EXPECT_NEAR(at.z, -1.5f, 0.05f) << "step " << c.height;
            EXPECT_NEAR(at.y - 1.0f, 0.0f, 0.05f) << "step " << c.height;
        }
        EXPECT_TRUE(cap.isGrounded()) << "step " << c.height;
    }
}

TEST_F(Walk, SlopeLimit) {
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{25, true}, {60, false}};
    for (const Case& c : cases) {
        eng::Scene sc;
        box(sc, "Floor", {0, -0.5f, 0}, {40, 1, 40});
        // A ramp rising towards -Z, its near top edge on the floor at z = -2.
        const float a = glm::radians(c.degrees);
        auto& ramp = box(sc, "Ramp", {0, 5 * std::sin(a) - 0.1f * std::cos(a), -2 - 0.1f * std::sin(a) - 5 * std::cos(a)},
                         {4, 0.2f, 10});
        ramp.transform.localRotation = glm::angleAxis(glm::radians(c.degrees), glm::vec3(1, 0, 0));
        auto& p = sc.create("Player");
        p.transform.localPosition = {0, 1.05f, 0};
        auto& cap = p.add<eng::CharacterController>();
        sc.flushCreated();
        for (int i = 0; i < 150; ++i) {
            cap.move(glm::vec3(0, -2, -2) * eng::Time::kFrame);
            sc.step();
        }
        const float rise = p.transform.position().y - 1.05f;
        if (c.climbs) EXPECT_GT(rise, 1.0f) << c.degrees;
        else EXPECT_LT(rise, 0.35f) << c.degrees;
    }
}

TEST_F(Walk, CannotStandUpUnderALowCeiling) {
    box(s, "Shelf", {0, 1.75f, -5}, {4, 0.5f, 4});  // underside at 1.5
    s.physics()->sync();
    walk({0, 0, 0}, 5);
    EXPECT_TRUE(cc.fits(2.0f, eng::layers::kAll)) << "nothing overhead in the open";
    // Rays from the eye, inside the capsule, do not hit the capsule itself.
    const glm::vec3 eye = player.transform.position() + glm::vec3(0, 0.6f, 0);
    EXPECT_FALSE(s.physics()->raycast(eye, {0, 1, 0}, 0.8f, eng::layers::kAll));
    EXPECT_FALSE(s.physics()->raycast(eye, {0, 0, 1}, 1.5f, eng::layers::kAll));
    cc.height = 1.0f;  // crouched: the capsule shrinks about its centre, then drops to the floor
    walk({0, 0, 0}, 20);
    EXPECT_NEAR(feet() + 0.5f, 0.0f, 0.05f);
    walk({0, 0, -3}, 100);  // crawl under the shelf
    EXPECT_LT(player.transform.position().z, -4.0f);
    EXPECT_FALSE(cc.fits(2.0f, eng::layers::kAll));
    EXPECT_TRUE(cc.fits(1.4f, eng::layers::kAll));
    EXPECT_TRUE(cc.fits(2.0f, eng::layers::bit(eng::layers::kPickup))) << "other layers are not in the way";
    const glm::vec3 head = player.transform.position() + glm::vec3(0, 0.5f, 0);
    EXPECT_TRUE(s.physics()->checkSphere(head + glm::vec3(0, 0.8f, 0), 0.3f));
    auto up = s.physics()->raycast(head, {0, 1, 0}, 0.8f, eng::layers::kAll);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->object->name, "Shelf");
    walk({0, 0, 3}, 100);  // back out: standing up pushes out of the floor
    cc.height = 2.0f;
    walk({0, 0, 0}, 5);
    EXPECT_NEAR(feet(), 0.0f, 0.06f);
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(Walk, DisabledCapsuleNeitherMovesNorBlocks) {
    cc.setEnabled(false);
    cc.move({0, 0, -3});
    EXPECT_EQ(player.transform.position().z, 0.0f);
    EXPECT_FALSE(s.physics()->raycast({0, 1, 3}, {0, 0, -1}, 10, eng::layers::kAll));
    cc.setEnabled(true);
    auto hit = s.physics()->raycast({0, 1, 3}, {0, 0, -1}, 10, eng::layers::kAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &cc);
}

// The town's two pavements: street-long slabs 16 cm high on ground whose top is at -0.02, their
// curbs at z = 4 (walked at towards -Z) and z = 12 (towards +Z), as boxes and as triangle
// meshes. A player-sized capsule walks at each curb from a fan of headings and places and must
// be up on the pavement by the time its centre is over the curb, from every heading alike.
TEST(Curb, ClimbedAtOnceFromAnyHeadingOnBothSides) {
    for (bool mesh : {false, true}) {
        eng::Scene s;
        box(s, "Ground", {3, -0.52f, 3}, {192, 1, 60});
        auto slab = [&](const char* name, glm::vec3 at, glm::vec3 size) {
            if (!mesh) return (void)box(s, name, at, size);
            auto& o = s.create(name);
            o.transform.localPosition = at;
            o.add<eng::MeshCollider>().mesh = std::make_shared<eng::Mesh>(eng::prim::box(size));
        };
        slab("North", {32.5f, 0.08f, 2.15f}, {185, 0.16f, 3.7f});
        slab("South", {32.5f, 0.08f, 13.5f}, {185, 0.16f, 3});
        auto& p = s.create("Player");
        auto& cap = p.add<eng::CharacterController>();
        cap.height = 1.8f;
        cap.radius = 0.35f;
        cap.center = {0, 0.9f, 0};
        cap.stepOffset = 0.35f;
        s.flushCreated();
        constexpr float kSpeed = 4.0f, kStart = 1.0f;  // metres from the curb, along its normal
        for (float curb : {4.0f, 12.0f})
            for (float heading : {0.0f, 30.0f, 45.0f, 60.0f, 70.0f, 80.0f})
                for (float x : {-30.0f, 0.0f, 3.3f, 20.0f, 70.0f}) {
                    const float toward = curb < 8.0f ? -1.0f : 1.0f;
                    p.transform.setPosition({x, 0.0f, curb - toward * kStart});
                    for (int i = 0; i < 5; ++i) cap.move({0, -0.05f, 0});
                    ASSERT_TRUE(cap.isGrounded());
                    const float a = glm::radians(heading);
                    const glm::vec3 v(std::sin(a) * kSpeed, 0, toward * std::cos(a) * kSpeed);
                    // Frames for the centre to reach the curb, and a few for the round bottom to ride over it.
                    const int due = static_cast<int>(std::ceil(kStart / (kSpeed * std::cos(a)) / eng::Time::kFrame)) + 12;
                    int frame = 0;
                    while (frame < due && cap.bottom() < 0.155f) {
                        cap.move((v + glm::vec3(0, -1, 0)) * eng::Time::kFrame);
                        ++frame;
                    }
                    const auto where = ::testing::Message() << (mesh ? "mesh" : "box") << " curb " << curb << " heading "
                                                            << heading << " x " << x;
                    EXPECT_GE(cap.bottom(), 0.155f) << where;
                    EXPECT_LT(cap.bottom(), 0.19f) << where;
                }
    }
}

// Walking the length of a street-long pavement close to either long edge, the capsule is on
// the ground every frame and never sinks into the top (Bullet loses the top face of so long a
// box near its edges; the physics builds it from shorter pieces).
TEST(Curb, WalkedAlongCloseToItsEdgesThePavementNeverGivesWay) {
    eng::Scene s;
    box(s, "Ground", {3, -0.52f, 3}, {192, 1, 60});
    box(s, "South", {32.5f, 0.08f, 13.5f}, {185, 0.16f, 3});  // z from 12 to 15
    auto& p = s.create("Player");
    auto& cap = p.add<eng::CharacterController>();
    cap.height = 1.8f;
    cap.radius = 0.35f;
    cap.center = {0, 0.9f, 0};
    s.flushCreated();
    for (float z : {12.45f, 12.6f, 14.4f, 14.6f})
        for (float dir : {1.0f, -1.0f}) {
            const float start = dir > 0 ? -55.0f : 120.0f;
            p.transform.setPosition({start, 0.2f, z});
            for (int i = 0; i < 5; ++i) cap.move({0, -0.05f, 0});
            int airborne = 0;
            float lowest = 1.0f;
            for (int frame = 0; frame < 60 * 25; ++frame) {
                cap.move(glm::vec3(dir * 6.0f, -1.0f, 0.0f) * eng::Time::kFrame);
                airborne += cap.isGrounded() ? 0 : 1;
                lowest = std::min(lowest, cap.bottom());
            }
            EXPECT_EQ(airborne, 0) << "z " << z << " dir " << dir;
            EXPECT_GE(lowest, 0.16f - 1e-3f) << "z " << z << " dir " << dir;
            EXPECT_NEAR(p.transform.position().x, start + dir * 150.0f, 0.05f) << "z " << z << " dir " << dir;
        }
}
