#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/InvisibleWall.h"

namespace lapak::test {
namespace {

struct WallCase {
    float distance;
    bool red;
};

class WallColour : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallColour, RedFromThreeUnitsIn) {
    eng::Scene s;
    auto& player = s.create("Player");
    auto& wall = s.create("Batas");
    wall.transform.localPosition = {10, 0, -4};
    auto& r = wall.add<eng::MeshRenderer>();
    auto& w = wall.add<InvisibleWall>();
    w.player = &player;
    w.meshRenderer = &r;
    w.materialNormal = eng::makeMaterial("Normal", {1, 1, 1, 0});
    w.materialMerah = eng::makeMaterial("Merah", {1, 0, 0, 0.5f});
    s.flushCreated();

    player.transform.localPosition = {10, 0, -4 + GetParam().distance};
    s.step();
    ASSERT_EQ(r.materials.size(), 1u);
    EXPECT_EQ(r.material(), GetParam().red ? w.materialMerah : w.materialNormal);

    // And back as the player walks off again.
    player.transform.localPosition = {10, 0, 40};
    s.step();
    EXPECT_EQ(r.material(), w.materialNormal);
}

INSTANTIATE_TEST_SUITE_P(Player, WallColour,
                         ::testing::Values(WallCase{0.0f, true}, WallCase{2.5f, true}, WallCase{3.0f, true},
                                           WallCase{3.001f, false}, WallCase{8.0f, false}));

}  // namespace
}  // namespace lapak::test
