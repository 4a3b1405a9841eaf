#include <gtest/gtest.h>

#include <cmath>

#include "NavTestKit.h"
#include "engine/Log.h"
#include "engine/nav/NavStatic.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace navtest;

namespace {

const glm::vec3 kSouth{0, 0, 5};
const glm::vec3 kNorth{0, 0, -5};

// A floor 20 m square with a 12 m wall across its middle (x -6..6 at z = 0).
struct FloorWithWall : ::testing::Test {
    eng::Scene s;
    eng::SceneObject& floor = floor20(s);
    eng::SceneObject& wall = solid(s, "Wall", {0, 1, 0}, {12, 2, 0.4f});
    void SetUp() override {
        eng::devlog().setEcho(false);
        s.flushCreated();
        ASSERT_TRUE(s.nav().build());
    }
};

}  // namespace

TEST_F(FloorWithWall, PathGoesRoundTheWallAndPointsSnapOffIt) {
    EXPECT_GT(s.nav().polygonCount(), 0);
    const eng::NavPath p = s.nav().findPath(kSouth, kNorth);
    ASSERT_TRUE(p.found);
    EXPECT_FALSE(p.partial);
    // Round an end of the wall (x beyond 6 plus the agent's radius) and back: about 16.6 m.
    EXPECT_GT(p.length(), 15.5f);
    EXPECT_LT(p.length(), 18.5f);
    bool passedAnEnd = false;
    for (const glm::vec3& c : p.corners) passedAnEnd |= std::abs(c.x) > 6.0f && std::abs(c.z) < 1.0f;
    EXPECT_TRUE(passedAnEnd);
    EXPECT_NEAR(p.corners.back().z, kNorth.z, 0.05f);

    // A point inside the wall lands beside it, at least the agent's radius clear of its face.
    auto snapped = s.nav().nearestPoint({0, 0, 0.05f});
    ASSERT_TRUE(snapped);
    EXPECT_GE(std::abs(snapped->z), 0.2f + 0.4f - 0.21f);
    EXPECT_NEAR(snapped->y, 0.0f, 0.15f);
    // Nothing near: far above or beyond the floor.
    EXPECT_FALSE(s.nav().nearestPoint({0, 30, 0}));
    EXPECT_FALSE(s.nav().nearestPoint({60, 0, 0}));
}

TEST_F(FloorWithWall, RebuildAfterTheWallIsMarkedIgnoredGoesStraight) {
    wall.add<eng::NavStatic>().ignore = true;
    ASSERT_TRUE(s.nav().build());
    const eng::NavPath p = s.nav().findPath(kSouth, kNorth);
    ASSERT_TRUE(p.found);
    EXPECT_NEAR(p.length(), 10.0f, 0.1f);
}

// What counts as level geometry: a full-width barrier splits the floor in two only when it is
// solid, static level (not a trigger, a loose body or a character).
struct Barrier {
    const char* what;
    bool blocks;
};
class BarrierKinds : public ::testing::TestWithParam<Barrier> {};

TEST_P(BarrierKinds, SplitsTheFloorOnlyWhenItIsStaticLevel) {
    eng::devlog().setEcho(false);
    eng::Scene s;
    floor20(s);
    const std::string what = GetParam().what;
    eng::SceneObject& b = solid(s, "Barrier", {0, 1, 0}, {20, 2, 0.4f},
                                what == "character" ? eng::layers::kCharacter : eng::layers::kDefault);
    if (what == "trigger") b.get<eng::BoxCollider>()->isTrigger = true;
    if (what == "body") b.add<eng::Rigidbody>().isKinematic = true;
    if (what == "disabled") b.get<eng::BoxCollider>()->setEnabled(false);
    if (what == "inactive") b.setActive(false);
    s.flushCreated();
    ASSERT_TRUE(s.nav().build());
    const eng::NavPath p = s.nav().findPath(kSouth, kNorth);
    ASSERT_TRUE(p.found);
    EXPECT_EQ(p.partial, GetParam().blocks) << what;
}

INSTANTIATE_TEST_SUITE_P(Nav, BarrierKinds,
                         ::testing::Values(Barrier{"wall", true}, Barrier{"trigger", false}, Barrier{"body", false},
                                           Barrier{"character", false}, Barrier{"disabled", false},
                                           Barrier{"inactive", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(NavBuild, MarkedMeshesAndExtraBoxesAreLevelToo) {
    eng::devlog().setEcho(false);
    eng::Scene s;
    // The floor has no collider: a rotated, mirrored render mesh marked for the navmesh.
    eng::SceneObject& ground = s.create("Ground");
    ground.transform.localPosition = {0, -0.5f, 0};
    ground.transform.localScale = {-1, 1, 1};
    ground.add<eng::MeshRenderer>().mesh = eng::prim::share(eng::prim::box({20, 1, 20}));
    ground.add<eng::NavStatic>();
    s.flushCreated();
    eng::NavBuildSettings settings;
    settings.boxes.push_back({{0, 1, 0}, {20, 2, 0.4f}, glm::quat(1, 0, 0, 0)});
    ASSERT_TRUE(s.nav().build(settings));
    auto p = s.nav().nearestPoint({3, 0.5f, 4});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->y, 0.0f, 0.15f);
    EXPECT_TRUE(s.nav().findPath(kSouth, kNorth).partial);  // the extra box splits it
}

TEST(NavBuild, AnEmptySceneHasNoNavmeshAndSaysWhy) {
    eng::devlog().setEcho(false);
    eng::devlog().clear();
    eng::Scene s;
    s.flushCreated();
    EXPECT_FALSE(s.nav().build());
    EXPECT_FALSE(s.nav().built());
    EXPECT_TRUE(eng::devlog().contains("navmesh"));
    EXPECT_FALSE(s.nav().nearestPoint({0, 0, 0}));
    EXPECT_FALSE(s.nav().findPath({0, 0, 0}, {1, 0, 0}).found);
    s.run(3);  // the crowd update without a mesh is a no-op
}

TEST(NavBuild, BoundsKeepTheMeshToTheirBox) {
    eng::devlog().setEcho(false);
    eng::Scene s;
    floor20(s);
    s.flushCreated();
    eng::NavBuildSettings settings;
    settings.boundsMin = {0, -5, -10};
    settings.boundsMax = {10, 5, 10};
    ASSERT_TRUE(s.nav().build(settings));
    const glm::vec3 small{0.5f, 1, 0.5f};
    EXPECT_TRUE(s.nav().nearestPoint({5, 0, 0}, small));
    EXPECT_FALSE(s.nav().nearestPoint({-5, 0, 0}, small));
    settings.boundsMin = {30, -5, 30};
    settings.boundsMax = {40, 5, 40};
    EXPECT_FALSE(s.nav().build(settings));
    EXPECT_FALSE(s.nav().built());
}
