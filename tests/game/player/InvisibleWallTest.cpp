/*
 * Checks that an InvisibleWall swaps the material on its MeshRenderer between materialNormal and
 * materialMerah as the distance to the player crosses a limit. wallFor builds and wires the wall.
 * The parameterised test moves the player towards and away from a fixed wall, while the second
 * test leaves the player still and moves the wall or its parents. Both change transforms first and
 * then step the scene, because the material is read only after a frame has run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/InvisibleWall.h"

namespace lapak::test {
namespace {

// A wall with its two looks, watching `player`, under `parent` if any.
InvisibleWall& wallFor(eng::Scene& s, eng::SceneObject& player, eng::SceneObject* parent = nullptr) {
    auto& wall = s.create("Batas", parent);
    auto& w = wall.add<InvisibleWall>();
    w.player = &player;
    w.meshRenderer = &wall.add<eng::MeshRenderer>();
    w.materialNormal = eng::makeMaterial("Normal", {1, 1, 1, 0});
    w.materialMerah = eng::makeMaterial("Merah", {1, 0, 0, 0.5f});
    return w;
}

struct WallCase {
    float distance;
    bool red;
};

class WallColour : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallColour, RedFromThreeUnitsIn) {
    eng::Scene s;
    auto& player = s.create("Player");
    InvisibleWall& w = wallFor(s, player);
    w.object().transform.localPosition = {10, 0, -4};
    eng::MeshRenderer& r = *w.meshRenderer;
    s.flushCreated();

    // The offset lies along z alone, so the parameter is the distance itself: 2.5 puts the player
    // at z = -1.5 with the wall at z = -4.
    player.transform.localPosition = {10, 0, -4 + GetParam().distance};
    s.step();
    // A change of look must replace the entry; a second one would leave both materials on the
    // renderer.
    ASSERT_EQ(r.materials.size(), 1u);
    EXPECT_EQ(r.material(), GetParam().red ? w.materialMerah : w.materialNormal);

    // And back as the player walks off again.
    player.transform.localPosition = {10, 0, 40};
    s.step();
    EXPECT_EQ(r.material(), w.materialNormal);
}

// 3.0 and 3.001 pin the limit from both sides: exactly three units still counts as red.
INSTANTIATE_TEST_SUITE_P(Player, WallColour,
                         ::testing::Values(WallCase{0.0f, true}, WallCase{2.5f, true}, WallCase{3.0f, true},
                                           WallCase{3.001f, false}, WallCase{8.0f, false}));

// The wall keeps its world position between frames: whatever moves it, itself or a parent or
// a new parent, must still be seen.
TEST(WallColour, FollowsTheWallWhereverItIsMoved) {
    eng::Scene s;
    auto& player = s.create("Player");
    auto& fence = s.create("Pagar");
    auto& other = s.create("Pagar Lain");
    other.transform.localPosition = {0, 0, -20};
    InvisibleWall& w = wallFor(s, player, &fence);
    eng::SceneObject& wall = w.object();
    eng::MeshRenderer& r = *w.meshRenderer;
    s.flushCreated();
    s.step();
    // The loop below starts from wasNear = true, so the wall has to be red here or every later
    // comparison would be off by one.
    ASSERT_EQ(r.material(), w.materialMerah);

    // Each move takes the wall to the other side of the three units, so a stale place shows.
    const std::vector<std::pair<const char*, std::function<void()>>> moves{
        {"the wall itself", [&] { wall.transform.localPosition = {0, 0, 20}; }},
        {"back", [&] { wall.transform.localPosition = {0, 0, 0}; }},
        {"its parent", [&] { fence.transform.localPosition = {20, 0, 0}; }},
        {"both", [&] {
             wall.transform.localPosition = {0, 0, 20};
             fence.transform.localPosition = {0, 0, -20};
         }},
        {"its parent turned", [&] { fence.transform.setEulerAngles({0, 90, 0}); }},
        {"its parent turned back", [&] { fence.transform.localRotation = glm::quat(1, 0, 0, 0); }},
        {"its parent scaled", [&] { fence.transform.localScale = glm::vec3(2.0f); }},
        {"under another parent", [&] { wall.setParent(&other); }},
        {"to the root", [&] { wall.setParent(nullptr); }},
    };
    bool wasNear = true;
    for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        move();
        s.step();
        const bool near = glm::distance(player.transform.position(), wall.transform.position()) <= InvisibleWall::kRedDistance;
        // Guards the table itself: a move that failed to cross the limit could not reveal a stale
        // position.
        EXPECT_NE(near, wasNear);
        EXPECT_EQ(r.material(), near ? w.materialMerah : w.materialNormal);
        wasNear = near;
    }
}

}  // namespace
}  // namespace lapak::test
