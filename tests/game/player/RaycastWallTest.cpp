// Walls stop the ray: a target behind anything solid is not a target, while trigger volumes and
// the player's own body let it through.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "RaycastFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/TownFixture.h"
#include "game/player/PlayerController.h"

namespace lapak::test::ray {
namespace {

TEST(RaycastWall, SolidThingsInFrontHideTheTargetTriggersAndIgnoredLayersDoNot) {
    struct Case {
        const char* what;
        int layer;
        bool trigger;
        bool reached;
    };
    const Case cases[] = {
        {"a wall on a layer the ray does not use", 3, false, false},
        {"a trigger volume", 0, true, true},
        {"the player's body (Ignore Raycast)", eng::layers::kIgnoreRaycast, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RayWorld w;
        w.ray->layerRaycast = static_cast<int>(eng::layers::kInteractionLayers);
        auto& pc = w.target("Komputer", eng::layers::kInteract);
        w.ray->pc = &w.manager("Pc");
        auto& wall = w.s.create("Tembok");
        wall.setActive(false);  // joins the world with its size set
        wall.layer = c.layer;
        wall.transform.localPosition = {0.0f, 1.0f, -1.0f};
        auto& box = wall.add<eng::BoxCollider>();
        box.size = {3.0f, 3.0f, 0.2f};
        box.isTrigger = c.trigger;
        wall.setActive(true);
        w.aim(pc);
        w.frames();
        w.press("E");
        EXPECT_EQ(w.ray->interact, c.reached);
        EXPECT_EQ(w.ray->objRaycast.get(), c.reached ? &pc : nullptr);
        EXPECT_EQ(w.crosshair->color, c.reached ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 1, 1, 1));
        EXPECT_EQ(w.line1->text, c.reached ? "Komputer" : "");
        EXPECT_EQ(w.outlined(pc), c.reached);
        EXPECT_EQ(w.calls, c.reached ? std::vector<std::string>{"Pc.Interact"} : std::vector<std::string>{});
    }
}

// From just behind a wall of the town, the ray's reach covers the target on the other side.
TEST(RaycastWall, NothingInTheTownIsUsedThroughItsWalls) {
    struct Case {
        const char* target;
        const char* wall;  // what the line meets first
        glm::vec3 from;    // direction from the target's centre to the eye
        float distance;
    };
    const Case cases[] = {
        {"Komputer", "Dinding Kiri", {-1, 0, 0}, 1.8f},        // outside the shop's west wall
        {"Tidur", "Tembok 3", {0, 0, -1}, 2.8f},               // the back room, behind the bed
        {"Display Barang", "Tembok 1", {1, 0, 0}, 2.2f},       // the next room, through the inner wall
        {"Bang Jon", "Meja Warteg", {0, 0, -1}, 1.8f},         // crouched before his counter
    };
    Town t;
    auto& ray = t.one<RaycastMaster>();
    t.one<PlayerController>().setEnabled(false);  // the view stays where the test puts it
    eng::Transform& view = ray.playerCamera->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        eng::SceneObject* target = t.s.findByName(c.target);
        ASSERT_NE(target, nullptr);
        const auto* col = target->get<eng::Collider>();
        ASSERT_NE(col, nullptr);
        const glm::vec3 centre = target->transform.worldMatrix() * glm::vec4(col->center, 1.0f);
        const glm::vec3 eye = centre + glm::normalize(c.from) * c.distance;
        // The case is what it says: the wall comes first, the target behind it within reach.
        const auto hits = t.s.physics()->raycastAll(eye, centre - eye, t.gv->jarakRaycast);
        ASSERT_GE(hits.size(), 2u);
        EXPECT_EQ(hits[0].object->name, c.wall);
        EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [&](const eng::RayHit& h) { return h.object == target; }));

        view.setPosition(eye);
        view.lookAt(centre);
        t.s.step();
        EXPECT_FALSE(ray.interact);
        EXPECT_EQ(ray.objRaycast.get(), nullptr);
        EXPECT_EQ(ray.cursorImage->color, glm::vec4(1, 1, 1, 1));
        EXPECT_EQ(ray.textCursor->text, "");
    }
}

}  // namespace
}  // namespace lapak::test::ray
