#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestKit.h"
#include "engine/physics/PhysicsWorld.h"

using namespace phystest;
namespace L = eng::layers;

namespace {

// Three boxes straight ahead (-Z) of the origin at distances 2, 4 and 6, on layers 0, 7 and 8.
struct Row : ::testing::Test {
    eng::Scene s;
    eng::SceneObject* wall = &box(s, "Wall", {0, 0, -2.5f}, {1, 1, 1}, L::kDefault);
    eng::SceneObject* pc = &box(s, "Komputer", {0, 0, -4.5f}, {1, 1, 1}, L::kInteract);
    eng::SceneObject* item = &box(s, "Item", {0, 0, -6.5f}, {1, 1, 1}, L::kPickup);
    void SetUp() override { s.flushCreated(); }
    eng::SceneObject* cast(std::uint32_t mask, float range = 100) {
        auto hit = s.physics()->raycast({0, 0, 0}, {0, 0, -1}, range, mask);
        return hit ? hit->object : nullptr;
    }
};

}  // namespace

TEST_F(Row, NearestHitOnTheMaskedLayersOnly) {
    struct Case {
        std::uint32_t mask;
        float range;
        eng::SceneObject* expected;
    } cases[] = {
        {L::kAll, 100, wall},
        {L::kInteractionLayers, 100, pc},
        {L::bit(L::kPickup), 100, item},
        {L::bit(L::kPickup) | L::bit(L::kInteract), 100, pc},
        {L::bit(L::kCharacter), 100, nullptr},
        {L::bit(L::kInteract), 3.4f, nullptr},  // short of its face at 4
        {L::bit(L::kInteract), 4.1f, pc},
        {0, 100, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(cast(c.mask, c.range), c.expected) << "mask " << c.mask << " range " << c.range;

    auto hit = s.physics()->raycast({0, 0, 0}, {0, 0, -3}, 100, L::kInteractionLayers);  // any length of dir
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, -4.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, 1.0f, 1e-3f);
    EXPECT_EQ(hit->collider, pc->get<eng::BoxCollider>());

    auto all = s.physics()->raycastAll({0, 0, 0}, {0, 0, -1}, 100, L::kAll);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].object, wall);
    EXPECT_EQ(all[2].object, item);
}

TEST_F(Row, LayerChangesAndRemovalsAreSeenAtOnce) {
    pc->layer = L::kDefault;  // an auctioned warehouse leaves the interact layer
    EXPECT_EQ(cast(L::kInteractionLayers), item);
    pc->layer = L::kInteract;
    EXPECT_EQ(cast(L::kInteractionLayers), pc);
    s.destroy(*pc);
    s.step();
    EXPECT_EQ(cast(L::kInteractionLayers), item);
    item->setActive(false);
    EXPECT_EQ(cast(L::kInteractionLayers), nullptr);
}

TEST_F(Row, StartingInsideAColliderSkipsItAndTriggersAreSkipped) {
    auto hit = s.physics()->raycast({0, 0, -2.5f}, {0, 0, -1}, 100, L::kAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, pc);
    auto& zone = box(s, "Zone", {0, 0, -1}, {1, 1, 1}, L::kDefault, true);
    s.physics()->sync();
    EXPECT_EQ(cast(L::kAll), wall);
    hit = s.physics()->raycast({0, 0, 0}, {0, 0, -1}, 100, L::kAll, eng::QueryTriggers::Collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &zone);
}

// A tilted plank whose bounding box the ray enters first but whose surface lies beyond the wall
// must not hide the wall, nor the wall hide the plank once it crosses the ray in front.
TEST_F(Row, ABoxEnteredFirstIsNotTheNearestHitWhenItsShapeLiesBehind) {
    auto& plank = box(s, "Plank", {0.5f, 0, -4.87f}, {0.2f, 1, 8}, L::kDefault);  // crosses the ray at 3.5
    plank.transform.localRotation = glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 1, 0));
    s.flushCreated();
    s.physics()->sync();
    auto hit = s.physics()->raycast({0, 0, 0}, {0, 0, -1}, 100, L::kAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, wall);
    plank.transform.localPosition = {0.5f, 0, -2.37f};  // now it crosses the ray at 1
    s.physics()->sync();
    hit = s.physics()->raycast({0, 0, 0}, {0, 0, -1}, 100, L::kAll);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &plank);
    EXPECT_LT(hit->distance, 2.0f);
}

TEST_F(Row, OverlapChecks) {
    auto* physics = s.physics();
    EXPECT_TRUE(physics->checkSphere({0, 0, -1.8f}, 0.5f));
    EXPECT_FALSE(physics->checkSphere({0, 0, -1.0f}, 0.45f));
    EXPECT_FALSE(physics->checkSphere({0, 0, -1.8f}, 0.5f, L::bit(L::kInteract)));
    EXPECT_TRUE(physics->checkCapsule({0, 0, -1}, {0, 0, -5}, 0.2f, L::bit(L::kInteract)));
    EXPECT_FALSE(physics->checkCapsule({0, 2, -1}, {0, 2, -5}, 0.2f));
    auto found = physics->overlapSphere({0, 0, -5.5f}, 1.2f);
    EXPECT_EQ(found.size(), 2u);
    auto swept = physics->sphereCast({0, 0, 0}, 0.25f, {0, 0, -1}, 100, L::bit(L::kPickup));
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->object, item);
    EXPECT_NEAR(swept->distance, 5.75f, 0.02f);
}

// A pavement slab as long as a street: Bullet's own ray against a box is iterative, a few
// millimetres off and, near the long edge of so thin a box, misses its top altogether.
TEST(RayOnBox, MeetsALongThinSlabExactlyUpToItsEdges) {
    eng::Scene s;
    box(s, "Slab", {32.5f, 0.08f, 13.5f}, {185, 0.16f, 3});  // top at 0.16, long edges at z = 12 and 15
    auto& turned = box(s, "Turned", {0, 1, -10}, {2, 2, 2});
    turned.transform.localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    s.flushCreated();
    for (float x : {-40.0f, 0.0f, 20.0f, 110.0f})
        for (float z : {12.001f, 12.01f, 12.05f, 13.5f, 14.99f}) {
            auto hit = s.physics()->raycast({x, 0.21f, z}, {0, -1, 0}, 0.1f, L::kAll);
            ASSERT_TRUE(hit) << x << " " << z;
            EXPECT_NEAR(hit->point.y, 0.16f, 1e-4f) << x << " " << z;
            EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f) << x << " " << z;
        }
    EXPECT_FALSE(s.physics()->raycast({0, 0.21f, 11.99f}, {0, -1, 0}, 0.1f, L::kAll)) << "just past the edge";
    // From the side, into the long face.
    auto side = s.physics()->raycast({5, 0.1f, 10}, {0, 0, 1}, 5, L::kAll);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->distance, 2.0f, 1e-4f);
    EXPECT_NEAR(side->normal.z, -1.0f, 1e-5f);
    // A turned box: the face's normal turns with it.
    auto t = s.physics()->raycast({0, 1, 0}, {0, 0, -1}, 20, L::kAll);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->object, &turned);
    EXPECT_NEAR(t->normal.x, std::sin(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(t->normal.z, std::cos(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(t->distance, 10.0f - 1.0f / std::cos(glm::radians(30.0f)), 1e-4f);
}

// A body's boxes share one compound: the ray still names the box it met, at its exact face.
TEST(RayOnBox, ABodyOfSeveralBoxesNamesTheBoxHit) {
    eng::Scene s;
    auto& crate = s.create("Peti");
    crate.transform.localPosition = {0, 1, 0};
    auto& left = crate.add<eng::BoxCollider>();
    left.size = {1, 1, 1};
    left.center = {-1, 0, 0};
    auto& right = crate.add<eng::BoxCollider>();
    right.size = {1, 0.5f, 1};
    right.center = {1, 0, 0};
    auto& rb = body(crate);
    rb.useGravity = false;
    s.flushCreated();
    struct Case {
        float x;
        eng::Collider* expected;
        float top;
    } cases[] = {{-1.2f, &left, 1.5f}, {1.3f, &right, 1.25f}};
    for (const Case& c : cases) {
        auto hit = s.physics()->raycast({c.x, 5, 0}, {0, -1, 0}, 10, L::kAll);
        ASSERT_TRUE(hit) << c.x;
        EXPECT_EQ(hit->collider, c.expected) << c.x;
        EXPECT_NEAR(hit->point.y, c.top, 1e-4f) << c.x;
    }
    EXPECT_FALSE(s.physics()->raycast({0, 5, 0}, {0, -1, 0}, 10, L::kAll)) << "between the two";
}

TEST(LayerMatrix, PairsSwitchOffBothWays) {
    eng::Scene s;
    auto* p = s.physics();
    EXPECT_TRUE(p->layerCollision(L::kPickup, L::kCharacter));
    p->setLayerCollision(L::kPickup, L::kCharacter, false);
    EXPECT_FALSE(p->layerCollision(L::kCharacter, L::kPickup));
    EXPECT_EQ(p->collisionMask(L::kPickup) & L::bit(L::kCharacter), 0u);

    // A body on layer 8 falls through a floor on layer 9.
    box(s, "Floor", {0, 0, 0}, {10, 1, 10}, L::kCharacter);
    auto& item = box(s, "Item", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, L::kPickup);
    body(item);
    s.flushCreated();
    s.runSeconds(1.5);
    EXPECT_LT(item.transform.position().y, 0.0f);
}
