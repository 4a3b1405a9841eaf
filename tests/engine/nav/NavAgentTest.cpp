#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavTestKit.h"
#include "engine/Log.h"
#include "engine/render/DebugDraw.h"

using namespace navtest;

namespace {

const glm::vec3 kSouth{0, 0, 5};
const glm::vec3 kNorth{0, 0, -5};

// A floor 20 m square, a 12 m wall across its middle and a closed pen (inside x 4..8, z -8..-4).
struct Yard : ::testing::Test {
    eng::Scene s;
    void SetUp() override {
        eng::devlog().setEcho(false);
        floor20(s);
        solid(s, "Wall", {0, 1, 0}, {12, 2, 0.4f});
        solid(s, "PenN", {6, 1, -8.2f}, {4.8f, 2, 0.4f});
        solid(s, "PenS", {6, 1, -3.8f}, {4.8f, 2, 0.4f});
        solid(s, "PenW", {3.8f, 1, -6}, {0.4f, 2, 4.8f});
        solid(s, "PenE", {8.2f, 1, -6}, {0.4f, 2, 4.8f});
        s.flushCreated();
        ASSERT_TRUE(s.nav().build());
    }
};

}  // namespace

// The arrival test as the walkers use it, with and without a stopping distance.
class WalkRound : public Yard, public ::testing::WithParamInterface<float> {};

TEST_P(WalkRound, WalksRoundTheWallAndArrives) {
    const float stop = GetParam();
    eng::NavAgent& a = walker(s, kSouth);
    a.stoppingDistance = stop;
    s.step();  // joins the crowd
    ASSERT_TRUE(a.setDestination(kNorth));
    // Nothing is known until the crowd has planned.
    EXPECT_TRUE(a.pathPending());
    EXPECT_FALSE(a.hasPath());
    EXPECT_FALSE(a.arrived());
    EXPECT_TRUE(std::isinf(a.remainingDistance()));
    s.step();
    EXPECT_FALSE(a.pathPending());
    ASSERT_TRUE(a.hasPath());
    EXPECT_EQ(a.pathStatus(), eng::NavAgent::PathStatus::Complete);
    EXPECT_GT(a.remainingDistance(), 15.0f);

    bool throughWall = false;
    float top = 0.0f;
    const bool done = runUntil(s, 20.0, [&] {
        const glm::vec3 p = a.object().transform.position();
        throughWall |= std::abs(p.z) < 0.2f && std::abs(p.x) < 6.0f;
        top = std::max(top, glm::length(a.velocity()));
        return a.arrived();
    });
    ASSERT_TRUE(done);
    EXPECT_FALSE(throughWall);
    EXPECT_LE(top, a.speed + 0.01f);
    EXPECT_LE(a.remainingDistance(), stop + 0.1f);
    const float left = glm::distance(a.object().transform.position(), kNorth);
    EXPECT_NEAR(left, stop, 0.35f);
    // It faces the way it came in from (roughly north-west or north-east, never south).
    EXPECT_LT(a.object().transform.forward().z, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Nav, WalkRound, ::testing::Values(0.0f, 1.5f));

TEST_F(Yard, UnreachableTargetGivesPartialPathEndingNearest) {
    eng::NavAgent& a = walker(s, kSouth);
    s.step();
    ASSERT_TRUE(a.setDestination({6, 0, -6}));  // inside the pen: on the mesh, cut off
    ASSERT_TRUE(runUntil(s, 1.0, [&] { return !a.pathPending(); }));
    ASSERT_TRUE(a.hasPath());
    EXPECT_EQ(a.pathStatus(), eng::NavAgent::PathStatus::Partial);
    EXPECT_TRUE(a.pathPartial());
    EXPECT_FALSE(a.pathFailed());
    // Outside the pen, against it (its half width, wall and radius make 2.8 from the middle).
    const glm::vec3 end = a.pathEnd();
    EXPECT_FALSE(end.x > 4.0f && end.x < 8.0f && end.z > -8.0f && end.z < -4.0f);
    EXPECT_LT(glm::distance(end, glm::vec3(6, 0, -6)), 4.0f);
    // The walk still ends, at that point.
    ASSERT_TRUE(runUntil(s, 20.0, [&] { return a.arrived(); }));
    EXPECT_LT(glm::distance(a.object().transform.position(), end), 0.2f);
}

TEST_F(Yard, TargetsFarFromTheMeshAreRefused) {
    eng::NavAgent& a = walker(s, kSouth);
    s.step();
    ASSERT_TRUE(a.setDestination(kNorth));
    s.step();
    ASSERT_TRUE(a.hasPath());
    for (glm::vec3 t : {glm::vec3(0, 40, 0), glm::vec3(80, 0, 0)}) {
        EXPECT_FALSE(a.setDestination(t));
        EXPECT_TRUE(a.pathFailed());
        EXPECT_FALSE(a.pathPending());
        EXPECT_FALSE(a.hasPath());  // the old path went with it
        s.run(30);
        EXPECT_FALSE(a.arrived());
        EXPECT_LT(glm::length(a.velocity()), a.speed);
    }
}

TEST_F(Yard, AgentOffTheMeshFailsInsteadOfWaitingForever) {
    eng::NavAgent& a = walker(s, {70, 0, 0});
    s.step();
    EXPECT_FALSE(a.isOnNavMesh());
    a.setDestination(kNorth);
    s.step();
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.pathFailed());
    EXPECT_EQ(glm::distance(a.object().transform.position(), glm::vec3(70, 0, 0)), 0.0f);
}

// Forty walkers cross over each other round both ends of a wall to goals far enough apart
// that those already standing leave room for the rest.
TEST(NavCrowd, FortyAgentsReachTheirGoals) {
    eng::devlog().setEcho(false);
    eng::Scene s;
    solid(s, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    solid(s, "Wall", {0, 1, 0}, {24, 2, 0.4f});
    s.flushCreated();
    ASSERT_TRUE(s.nav().build());
    std::vector<eng::NavAgent*> agents;
    std::vector<glm::vec3> goals;
    for (int i = 0; i < 40; ++i) {
        const float x = -13.5f + 3.0f * static_cast<float>(i % 10);
        const float row = static_cast<float>(i / 10);
        agents.push_back(&walker(s, {x, 0, 4.0f + 3.0f * row}, "W" + std::to_string(i)));
        // Mirrored across the wall, rows swapped, so that their ways cross.
        goals.push_back({-x, 0, -4.0f - 3.0f * (3.0f - row)});
    }
    s.step();
    EXPECT_EQ(s.nav().agentCount(), 40);
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(agents[i]->setDestination(goals[i]));
    const bool all = runUntil(s, 40.0, [&] {
        for (auto* a : agents)
            if (!a->arrived()) return false;
        return true;
    });
    EXPECT_TRUE(all);
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 p = agents[i]->object().transform.position();
        EXPECT_LT(glm::distance(p, goals[i]), 0.2f) << "walker " << i << " at " << p.x << ", " << p.z;
    }
}

TEST_F(Yard, MovingTheObjectByHandPlacesTheAgentAgainAndKeepsItsWay) {
    eng::NavAgent& a = walker(s, kSouth);
    s.step();
    a.setDestination(kNorth);
    s.run(30);
    const glm::vec3 there{-8, 0, -2};
    a.object().transform.setPosition(there);
    s.step();
    // Not dragged back to where the crowd had it; walks on from the new place.
    EXPECT_LT(glm::distance(a.object().transform.position(), there), 0.2f);
    EXPECT_NEAR(a.remainingDistance(), glm::distance(there, kNorth), 0.3f);
    ASSERT_TRUE(runUntil(s, 10.0, [&] { return a.arrived(); }));

    // warp snaps onto the mesh; the destination stays.
    ASSERT_TRUE(a.warp({9.5f, 3, 8}));
    EXPECT_NEAR(a.object().transform.position().y, 0.0f, 0.15f);
    s.step();
    EXPECT_TRUE(a.hasPath());
    EXPECT_GT(a.remainingDistance(), 10.0f);
    EXPECT_FALSE(a.warp({50, 0, 50}));
}

TEST_F(Yard, StoppedAgentsHaltAndGoOn) {
    eng::NavAgent& a = walker(s, kSouth);
    s.step();
    a.setDestination(kNorth);
    s.run(60);
    a.isStopped = true;
    s.run(60);
    EXPECT_LT(glm::length(a.velocity()), 0.05f);
    EXPECT_TRUE(a.hasPath());
    EXPECT_FALSE(a.arrived());  // stopped is not there
    a.isStopped = false;
    ASSERT_TRUE(runUntil(s, 15.0, [&] { return a.arrived(); }));
}

TEST_F(Yard, AgentsLeaveTheCrowdWithTheirObjects) {
    eng::NavAgent& a = walker(s, kSouth);
    eng::NavAgent& b = walker(s, kSouth + glm::vec3(2, 0, 0));
    s.step();
    a.setDestination(kNorth);
    b.setDestination(kNorth);
    s.run(10);
    EXPECT_EQ(s.nav().agentCount(), 2);
    b.object().setActive(false);
    s.step();
    EXPECT_EQ(s.nav().agentCount(), 1);
    s.destroy(a.object());
    s.run(2);
    EXPECT_EQ(s.nav().agentCount(), 0);
    b.object().setActive(true);
    s.step();
    EXPECT_EQ(s.nav().agentCount(), 1);
    ASSERT_TRUE(runUntil(s, 15.0, [&] { return b.arrived(); }));
}

TEST(NavAgentOrder, DestinationChosenBeforeTheBuildIsWalkedAfterIt) {
    eng::devlog().setEcho(false);
    eng::Scene s;
    floor20(s);
    eng::NavAgent& a = walker(s, kSouth);
    s.flushCreated();
    EXPECT_TRUE(a.setDestination(kNorth + glm::vec3(0, 0.5f, 0)));
    s.step();
    EXPECT_TRUE(a.pathPending());
    ASSERT_TRUE(s.nav().build());
    s.step();
    EXPECT_TRUE(a.hasPath());
    EXPECT_NEAR(a.destination().y, 0.0f, 0.15f);  // snapped once the mesh exists
    ASSERT_TRUE(runUntil(s, 10.0, [&] { return a.arrived(); }));
}

TEST_F(Yard, OverlayDrawsTheMeshAndPathsForOneFrame) {
    eng::NavAgent& a = walker(s, kSouth);
    s.step();
    a.setDestination(kNorth);
    eng::DebugDraw& dd = eng::DebugDraw::get();
    dd.showNav = true;
    s.step();
    const std::size_t withNav = dd.lines().size();
    EXPECT_GT(withNav, 20u);
    dd.showNav = false;
    s.step();
    EXPECT_EQ(dd.lines().size(), 0u);  // emptied as each frame starts
}
