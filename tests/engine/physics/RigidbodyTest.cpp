/*
 * Builds small scenes out of boxes, lets the physics run and checks where things end up, how fast
 * they move and what a ray hits. Each test owns its scene and calls flushCreated() once the
 * objects exist, before it sets velocities or steps. A box alone acts as a static collider; body()
 * makes it dynamic, or kinematic when its second argument is true. Results are read back through
 * the object's transform and the body's velocities.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestKit.h"
#include "engine/physics/PhysicsWorld.h"

using namespace phystest;

TEST(Rigidbody, FallsAndRestsOnABox) {
    eng::Scene s;
    box(s, "Floor", {0, 0, 0}, {10, 1, 10});  // top at 0.5
    auto& item = box(s, "Item", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    auto& rb = body(item);
    s.flushCreated();
    // Only a short run, so that the item is still in the air: once it has landed its speed is
    // about zero and the check for a downward velocity would fail.
    s.run(10);
    EXPECT_LT(item.transform.position().y, 3.0f) << "a dynamic body falls";
    EXPECT_LT(rb.velocity().y, 0.0f);
    s.runSeconds(3);
    // Resting height is the floor's top at 0.5 plus half the item's 0.5 height, which gives 0.75.
    EXPECT_NEAR(item.transform.position().y, 0.75f, 0.03f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.05f);
    EXPECT_EQ(s.physics()->bodyCount(), 1u);
}

TEST(Rigidbody, KinematicAndStaticFollowTheirObjects) {
    eng::Scene s;
    auto& floor = box(s, "Floor", {0, 0, 0}, {4, 1, 4});
    auto& lift = box(s, "Lift", {0, -5, 0}, {1, 1, 1});
    body(lift, true);
    s.flushCreated();
    s.run(3);
    EXPECT_EQ(lift.transform.position().y, -5.0f) << "kinematic bodies are not simulated";
    // The lift takes the very place the floor leaves, and both tops lie at 0.5, so a collider left
    // behind at the origin could be hit instead of the lift.
    floor.transform.localPosition = {20, 0, 0};
    lift.transform.localPosition = {0, 0, 0};
    s.step();
    auto hit = s.physics()->raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &lift);
    hit = s.physics()->raycast({20, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &floor) << "a moved static collider is found where it now is";
}

// 24 = position along world Z and rotation about world X locked: the value a dropped hand item gets.
TEST(Rigidbody, Constraint24LocksZMoveAndXTurn) {
    EXPECT_EQ(eng::constraints::kFreezePositionZ | eng::constraints::kFreezeRotationX, 24);
    eng::Scene s;
    auto& item = box(s, "Item", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto& rb = body(item);
    rb.useGravity = false;
    rb.constraints = 24;
    rb.angularDrag = 0;
    s.flushCreated();
    rb.setVelocity({1, 1, 1});
    rb.setAngularVelocity({2, 2, 2});
    s.run(30);
    const glm::vec3 p = item.transform.position();
    EXPECT_GT(p.x, 0.3f);
    EXPECT_GT(p.y, 0.3f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    const glm::vec3 w = rb.angularVelocity();
    EXPECT_NEAR(w.x, 0.0f, 1e-5f);
    EXPECT_GT(w.y, 1.0f);
    EXPECT_GT(w.z, 1.0f);
    EXPECT_FLOAT_EQ(rb.velocity().z, 0.0f);
}

// A long thin piece (a bat, a broom) dropped spinning with the hand item's locks tumbles and
// settles: the locked turn stays locked, and nothing builds up until it is flung off the map.
TEST(Rigidbody, ALockedThinBodyDroppedSpinningSettles) {
    const glm::vec3 spins[] = {{0, 5, 20}, {0, -3, 25}, {0, 20, 2}, {0, 8, -8}};
    for (const glm::vec3& spin : spins) {
        eng::Scene s;
        box(s, "Floor", {0, -0.5f, 0}, {40, 1, 40});
        auto& bat = box(s, "Bat", {0, 1.2f, 0}, {0.07f, 0.85f, 0.07f});
        // The tilt matters: a thin body turned off the world axes couples its turns, so spin about
        // Y and Z can leak into the locked X turn.
        bat.transform.localRotation = glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.3f, 0.5f, 0.8f)));
        auto& rb = body(bat);
        rb.drag = 0;
        rb.angularDrag = 0;
        rb.constraints = 24;
        s.flushCreated();
        rb.setVelocity({-0.5f, 0, 0});
        rb.setAngularVelocity(spin);
        float fastest = 0, turnX = 0;
        for (int i = 0; i < 60 * 20; ++i) {
            s.step();
            // Peaks are gathered at each step, since a brief burst of speed would no longer show
            // at the end.
            fastest = std::max(fastest, glm::length(rb.velocity()));
            turnX = std::max(turnX, std::abs(rb.angularVelocity().x));
        }
        const glm::vec3 p = bat.transform.position();
        EXPECT_LT(fastest, 10.0f) << spin.y << "," << spin.z;
        EXPECT_LT(turnX, 1e-3f) << spin.y << "," << spin.z;
        // The floor reaches 20 from its centre, so a limit of 15 means the bat is still on it.
        EXPECT_LT(glm::length(glm::vec2(p.x, p.z)), 15.0f) << spin.y << "," << spin.z;
        EXPECT_GT(p.y, -0.1f);
        EXPECT_LT(p.y, 0.6f);
    }
}

TEST(Rigidbody, DragSlowsAndForcesAccelerate) {
    eng::Scene s;
    auto& a = box(s, "A", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto& b = box(s, "B", {0, 0, 10}, {0.5f, 0.5f, 0.5f});
    auto& ra = body(a);
    auto& rbb = body(b);
    ra.useGravity = rbb.useGravity = false;
    rbb.drag = 2;
    s.flushCreated();
    ra.setVelocity({4, 0, 0});
    rbb.setVelocity({4, 0, 0});
    s.runSeconds(1);
    EXPECT_NEAR(ra.velocity().x, 4.0f, 1e-3f);
    // Drag 2 over one second leaves roughly 4 * e^-2, about 0.54.
    EXPECT_LT(rbb.velocity().x, 1.0f);
    ra.setVelocity({0, 0, 0});
    ra.mass = 2;  // a settings change rebuilds the body
    s.physics()->sync();
    ra.addForce({0, 2, 0}, eng::ForceMode::Impulse);
    // An impulse of 2 on mass 2 changes the speed by 1, and it shows at once, without a step. The
    // mass has to reach the body through sync() first.
    EXPECT_NEAR(ra.velocity().y, 1.0f, 1e-4f);
}

TEST(Rigidbody, DestroyedAndDeactivatedBodiesLeaveTheWorld) {
    eng::Scene s;
    box(s, "Floor", {0, 0, 0}, {10, 1, 10});
    auto& a = box(s, "A", {0, 3, 0}, {0.5f, 0.5f, 0.5f});
    auto& b = box(s, "B", {2, 3, 0}, {0.5f, 0.5f, 0.5f});
    body(a);
    body(b);
    s.flushCreated();
    s.run(5);
    s.destroy(a);
    b.setActive(false);
    s.run(5);
    EXPECT_EQ(s.physics()->bodyCount(), 0u);
    EXPECT_EQ(s.physics()->colliderCount(), 1u);
    // The floor spans -5 to 5 along X, so this ray still has a hit to dereference after B is gone.
    EXPECT_FALSE(s.physics()->raycast({2, 5, 0}, {0, -1, 0}, 10, eng::layers::kAll)->object == &b);
    const float y = b.transform.position().y;
    b.setActive(true);
    s.run(5);
    EXPECT_LT(b.transform.position().y, y) << "back in the world, it falls on";
    EXPECT_EQ(s.physics()->bodyCount(), 1u);
}
