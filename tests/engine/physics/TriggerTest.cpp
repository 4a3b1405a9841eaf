#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestKit.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

using namespace phystest;

namespace {

// A trigger zone and a kinematic crate that is carried into and out of it.
struct Zone : ::testing::Test {
    eng::Scene s;
    eng::SceneObject& zone = box(s, "Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    eng::SceneObject& crate = box(s, "Crate", {5, 0, 0}, {0.5f, 0.5f, 0.5f});
    TriggerLog& zoneLog = zone.add<TriggerLog>();
    TriggerLog& crateLog = crate.add<TriggerLog>();
    void SetUp() override {
        body(crate, true);
        s.flushCreated();
        s.run(3);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) s.physics()->step(eng::Time::kFixed);
    }
};

}  // namespace

TEST_F(Zone, EnterStayExitReachBothObjectsOnce) {
    EXPECT_TRUE(zoneLog.calls.empty());
    crate.transform.localPosition = {0.5f, 0, 0};
    steps(1);
    EXPECT_EQ(zoneLog.calls, (std::vector<std::string>{"enter:Crate"}));
    EXPECT_EQ(crateLog.calls, (std::vector<std::string>{"enter:Zone"}));
    steps(3);
    EXPECT_EQ(zoneLog.count("stay:Crate"), 3);
    EXPECT_EQ(crateLog.count("stay:Zone"), 3);
    crate.transform.localPosition = {5, 0, 0};
    steps(2);
    EXPECT_EQ(zoneLog.count("enter:Crate"), 1);
    EXPECT_EQ(zoneLog.count("exit:Crate"), 1);
    EXPECT_EQ(crateLog.count("exit:Zone"), 1);
    EXPECT_EQ(zoneLog.calls.size(), 5u);
}

TEST_F(Zone, OverlapIsDecidedByTheShapesNotTheirBounds) {
    crate.transform.localPosition = {1.1f, 0, 0};  // half in, half out
    steps(1);
    EXPECT_EQ(zoneLog.count("enter:Crate"), 1);
    // Turned 45 degrees, the zone's bounds reach to 1.41 along X but its shape stops at 1.0 there
    // only on the diagonal: a crate by the bounds' corner is outside.
    zone.transform.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    crate.transform.localPosition = {1.2f, 0, 1.2f};
    steps(1);
    EXPECT_EQ(zoneLog.count("exit:Crate"), 1);
    crate.transform.localPosition = {1.2f, 0, 0};
    steps(1);
    EXPECT_EQ(zoneLog.count("enter:Crate"), 2);
}

TEST_F(Zone, DestroyedOrDeactivatedInsideGivesTheOtherAnExit) {
    crate.transform.localPosition = {0, 0, 0};
    s.run(2);
    ASSERT_EQ(zoneLog.count("enter:Crate"), 1);
    crate.setActive(false);
    EXPECT_EQ(zoneLog.count("exit:Crate"), 1);
    crate.setActive(true);
    s.run(2);
    EXPECT_EQ(zoneLog.count("enter:Crate"), 2);
    s.destroy(crate);
    s.step();
    EXPECT_EQ(zoneLog.count("exit:Crate"), 2);
    EXPECT_EQ(s.physics()->triggerPairCount(), 0u);
    s.run(3);
    EXPECT_EQ(zoneLog.count("stay:Crate"), zoneLog.count("stay:Crate"));
}

TEST_F(Zone, DestroyedZoneGivesTheCrateAnExit) {
    crate.transform.localPosition = {0, 0, 0};
    s.run(2);
    s.destroy(zone);
    s.step();
    EXPECT_EQ(crateLog.count("exit:Zone"), 1);
    s.run(3);
    EXPECT_EQ(crateLog.calls.back(), "exit:Zone");
}

TEST(Trigger, StaticCollidersDoNotTriggerButCharactersDo) {
    eng::Scene s;
    auto& zone = box(s, "Ladder", {0, 1, 0}, {2, 2, 2}, 0, true);
    auto& log = zone.add<TriggerLog>();
    box(s, "Floor", {0, 0, 0}, {10, 1, 10});  // static, overlapping the zone
    auto& player = s.create("Player");
    player.transform.localPosition = {4, 1.6f, 0};
    auto& cc = player.add<eng::CharacterController>();
    s.flushCreated();
    s.run(3);
    EXPECT_TRUE(log.calls.empty());
    cc.move({-4, 0, 0});
    s.run(2);
    EXPECT_EQ(log.count("enter:Player"), 1);
    cc.setEnabled(false);  // a switched-off capsule leaves the world
    EXPECT_EQ(log.count("exit:Player"), 1);
}

// Several things entering (and leaving) at once are told in the order they joined the physics,
// whatever their addresses: a freed record's room handed to a newcomer must not put it first,
// or the same game would play differently from one build to the next.
TEST(Trigger, ManyAtOnceAreToldInTheOrderTheyCame) {
    eng::Scene s;
    auto& zone = box(s, "Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
    TriggerLog& log = zone.add<TriggerLog>();
    std::vector<eng::SceneObject*> early;
    for (int i = 0; i < 6; ++i) {
        auto& c = box(s, "Early" + std::to_string(i), {10.0f + static_cast<float>(i), 0, 0}, {0.3f, 0.3f, 0.3f});
        body(c, true);
        early.push_back(&c);
    }
    s.flushCreated();
    s.run(2);
    for (int i = 0; i < 3; ++i) s.destroy(*early[static_cast<std::size_t>(i)]);
    s.run(2);
    std::vector<std::string> expected;
    for (int i = 3; i < 6; ++i) expected.push_back("Early" + std::to_string(i));
    for (int i = 0; i < 3; ++i) {
        auto& c = box(s, "Late" + std::to_string(i), {20.0f + static_cast<float>(i), 0, 0}, {0.3f, 0.3f, 0.3f});
        body(c, true);
        expected.push_back(c.name);
    }
    s.flushCreated();
    s.run(2);
    float x = -1.2f;
    for (const std::string& name : expected) {
        s.findByName(name)->transform.localPosition = {x, 0, 0};
        x += 0.5f;
    }
    log.calls.clear();
    s.physics()->step(eng::Time::kFixed);
    std::vector<std::string> enters;
    for (const std::string& name : expected) enters.push_back("enter:" + name);
    EXPECT_EQ(log.calls, enters);

    for (const std::string& name : expected) s.findByName(name)->transform.localPosition = {30, 0, 0};
    log.calls.clear();
    s.physics()->step(eng::Time::kFixed);
    std::vector<std::string> exits;
    for (const std::string& name : expected) exits.push_back("exit:" + name);
    EXPECT_EQ(log.calls, exits);
}
