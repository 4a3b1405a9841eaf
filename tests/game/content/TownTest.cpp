// The town as the game builds it: every object the interaction ray and the trigger volumes look
// for is there with its name, layer, tag and a collider the ray can hit, the warehouses carry
// levels 1 to 5, the shop's rooms match its upgrades, and the player stands on its feet.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/shop/ProdukLangsungBeli.h"
#include "content/DataDir.h"
#include "content/Town.h"
#include "content/TownLayout.h"
#include "engine/TextCase.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/TownFixture.h"
#include "game/player/InvisibleWall.h"
#include "game/player/PlayerController.h"

namespace lapak {
namespace {

std::vector<eng::SceneObject*> named(const eng::Scene& s, const std::string& name) {
    std::vector<eng::SceneObject*> out;
    s.forEachObject(true, [&](eng::SceneObject& o) {
        if (o.name == name) out.push_back(&o);
        return true;
    });
    return out;
}

eng::Collider* solidCollider(const eng::SceneObject& o) {
    for (auto& c : o.components())
        if (auto* col = dynamic_cast<eng::Collider*>(c.get()); col && !col->isTrigger) return col;
    return nullptr;
}

struct Expected {
    const char* name;
    const char* dispatch;  // the upper-case key the ray dispatches on ("" for the exact-name characters)
    int layer;
    int count;
    int shown = -1;  // how many are out in a new game: -1 all
};

const Expected kTargets[] = {
    {"Komputer", "KOMPUTER", eng::layers::kInteract, 1},
    {"Tidur", "TIDUR", eng::layers::kInteract, 1},
    {"Papan Toko", "PAPAN TOKO", eng::layers::kInteract, 1},
    {"Display Barang", "DISPLAY BARANG", eng::layers::kInteract, 8, 3},
    {"Halte Bis", "HALTE BIS", eng::layers::kInteract, 3},
    {"gudang", "GUDANG", eng::layers::kInteract, 5},
    {"Bang Jon", "", eng::layers::kCharacter, 1},
    {"Bela", "", eng::layers::kCharacter, 1},
    {"Kakek", "", eng::layers::kCharacter, 1},
};

TEST(Town, EveryTargetOfTheRayIsThereWithItsLayerAndASolidCollider) {
    test::Town t;
    for (const Expected& e : kTargets) {
        SCOPED_TRACE(e.name);
        const auto found = named(t.s, e.name);
        ASSERT_EQ(static_cast<int>(found.size()), e.count);
        int shown = 0;
        for (eng::SceneObject* o : found) {
            EXPECT_EQ(o->layer, e.layer);
            EXPECT_NE(solidCollider(*o), nullptr);
            shown += o->activeInHierarchy();
            if (*e.dispatch) {
                EXPECT_EQ(eng::upperCase(o->name), e.dispatch);
            }
        }
        EXPECT_EQ(shown, e.shown < 0 ? e.count : e.shown);
    }
    // The hover names are compared exactly: the warehouse is lower case, the stand as written.
    for (auto* o : named(t.s, "Display Barang")) EXPECT_EQ(o->tag, "Display");
    EXPECT_EQ(t.s.findByTag("Display", true).size(), 8u);
}

TEST(Town, NothingElseSitsOnTheRayLayers) {
    // An object on layers 7 to 10 with another name would light up and answer nothing.
    test::Town t;
    std::map<std::string, int> allowed;
    for (const Expected& e : kTargets) allowed[e.name] = e.layer;
    // The shop's tools are picked up, as any other pickup object.
    for (const char* tool : {"Sapu", "Pengharum Ruangan", "Tongkat Baseball"}) allowed[tool] = eng::layers::kPickup;
    t.s.forEachObject(true, [&](eng::SceneObject& o) {
        // Goods on the buy-now layer are named after what they sell and answer for themselves.
        if (o.layer == eng::layers::kBuyNow && o.get<ProdukLangsungBeli>()) return true;
        if (o.layer >= eng::layers::kInteract && o.layer <= eng::layers::kBuyNow) {
            const auto it = allowed.find(o.name);
            EXPECT_TRUE(it != allowed.end() && it->second == o.layer) << o.path() << " on layer " << o.layer;
        }
        return true;
    });
}

TEST(Town, TagsAndTriggerVolumes) {
    test::Town t;
    const auto players = t.s.findByTag("Player", true);
    ASSERT_EQ(players.size(), 1u);
    const auto ladders = t.s.findByTag("Ladder", true);
    ASSERT_EQ(ladders.size(), 1u);
    auto* ladderBox = ladders[0]->get<eng::BoxCollider>();
    ASSERT_NE(ladderBox, nullptr);
    EXPECT_TRUE(ladderBox->isTrigger);
    // Trigger volumes stay off the ray: aiming through them must reach what is behind.
    for (const char* name : {"Tangga", "Trigger Toko", "Trigger Halte"}) {
        SCOPED_TRACE(name);
        const auto found = named(t.s, name);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->layer, eng::layers::kIgnoreRaycast);
        auto* box = found[0]->get<eng::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
    }
}

TEST(Town, TheRayReachesEachTargetFromWhereThePlayerStands) {
    test::Town t;
    auto* physics = t.s.physics();
    ASSERT_NE(physics, nullptr);
    struct Aim {
        const char* name;
        int index;
        glm::vec3 eye;
    };
    // Eye height from the spot a player uses each thing, within the ray's 3 m.
    const Aim aims[] = {
        {"Komputer", 0, {-8.2f, 1.6f, -2.4f}},   {"Tidur", 0, {-8.2f, 1.6f, -4.8f}},
        {"Papan Toko", 0, {-9.2f, 1.6f, 3.2f}},  {"Display Barang", 0, {-6.8f, 1.6f, -1.6f}},
        {"Halte Bis", 0, {14.0f, 1.7f, 4.6f}},   {"gudang", 0, {45.0f, 1.7f, -1.5f}},
        {"gudang", 4, {105.0f, 1.7f, -1.5f}},    {"Bang Jon", 0, {-9.6f, 1.6f, 15.6f}},
        {"Bela", 0, {4.0f, 1.6f, 18.6f}},        {"Kakek", 0, {-6.0f, 1.7f, 4.6f}},
    };
    for (const Aim& a : aims) {
        SCOPED_TRACE(a.name);
        auto* target = named(t.s, a.name).at(static_cast<std::size_t>(a.index));
        auto* col = solidCollider(*target);
        ASSERT_NE(col, nullptr);
        const glm::vec3 centre = target->transform.worldMatrix() * glm::vec4(col->center, 1.0f);
        const glm::vec3 aim = glm::vec3(centre.x, std::min(centre.y + 0.3f, a.eye.y), centre.z);
        const auto hit = physics->raycast(a.eye, glm::normalize(aim - a.eye), 3.0f, eng::layers::kDefaultRaycast);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object, target) << "hit " << hit->object->path();
    }
}

TEST(Town, WarehousesHaveLevelsOneToFiveEachWithGrillStageAndSpot) {
    test::Town t;
    const auto gudangs = named(t.s, "gudang");
    ASSERT_EQ(gudangs.size(), 5u);
    const TownLayout layout = loadTownLayout(dataDir() + "/town.json");
    ASSERT_EQ(layout.warehouses.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layout.warehouses[static_cast<std::size_t>(i)].level, i + 1);
        eng::SceneObject& g = *gudangs[static_cast<std::size_t>(i)];
        EXPECT_NE(g.child("Tralis"), nullptr);
        // The lot is scattered within the shed's own mesh: it must have one with a floor to stand on.
        auto* mr = g.get<eng::MeshRenderer>();
        ASSERT_NE(mr, nullptr);
        ASSERT_TRUE(mr->mesh);
        EXPECT_GT(mr->mesh->bounds().size().x, 5.0f);
        EXPECT_GT(mr->mesh->bounds().size().z, 5.0f);
        // The auction's cast waits hidden until an auction stages them.
        auto* juru = g.child("Tukang Lelang");
        ASSERT_NE(juru, nullptr);
        EXPECT_FALSE(juru->activeSelf());
        int rivals = 0;
        for (auto* c : g.children())
            if (c->name == "Npc Lelang") {
                ++rivals;
                EXPECT_FALSE(c->activeSelf());
            }
        EXPECT_GE(rivals, 2);
        // The player's auction spot is outside the blocking box, facing the grill.
        auto* spot = g.child("Posisi Player");
        ASSERT_NE(spot, nullptr);
        auto* box = g.get<eng::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const glm::vec3 local = spot->transform.localPosition;
        EXPECT_GT(local.z, box->center.z + box->size.z * 0.5f);
        EXPECT_LT(spot->transform.forward().z, -0.9f);
    }
}

// The shop grows room by room: each stand the upgrade adds stands in floor already open at that
// size, and the trash areas stay inside the shop zone.
TEST(Town, StandsAndTrashAreasFollowTheShopSize) {
    test::Town t;
    const TownLayout layout = builtInTownLayout();
    const auto stands = named(t.s, "Display Barang");
    ASSERT_EQ(stands.size(), 8u);
    ASSERT_EQ(layout.trashAreas.size(), 4u);
    // Stands 1-3 in the first room, the extras 4-5 with the first wall down, 6-7 with the
    // second, 8 with the third; only the first room's are out before the stand upgrade.
    const std::size_t room[] = {0, 0, 0, 1, 1, 2, 2, 3};
    for (std::size_t i = 0; i < stands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stands[i]->activeSelf(), i < 3);
        const TrashArea& a = layout.trashAreas[room[i]];
        const glm::vec3 p = stands[i]->transform.position();
        EXPECT_TRUE(p.x > a.x1 - 0.5f && p.x < a.x2 + 0.5f && p.z > a.z1 - 0.5f && p.z < a.z2 + 0.5f) << p.x << "," << p.z;
        if (room[i] > 0) {
            const TrashArea& smaller = layout.trashAreas[room[i] - 1];
            EXPECT_FALSE(p.x > smaller.x1 && p.x < smaller.x2 && p.z > smaller.z1 && p.z < smaller.z2);
        }
    }
    auto* zone = named(t.s, "Trigger Toko").at(0);
    auto* box = zone->get<eng::BoxCollider>();
    const glm::vec3 c = zone->transform.position() + box->center, h = box->size * 0.5f;
    for (const TrashArea& a : layout.trashAreas) {
        EXPECT_GE(a.x1, c.x - h.x);
        EXPECT_LE(a.x2, c.x + h.x);
        EXPECT_GE(a.z1, c.z - h.z);
        EXPECT_LE(a.z2, c.z + h.z);
    }
    // The bed, the computer and the stands are in the zone; the player starts outside the door.
    for (const char* name : {"Tidur", "Komputer"}) {
        const glm::vec3 p = named(t.s, name).at(0)->transform.position();
        EXPECT_LT(std::abs(p.x - c.x), h.x) << name;
        EXPECT_LT(std::abs(p.z - c.z), h.z) << name;
    }
    const glm::vec3 start = t.s.findWithTag("Player")->transform.position();
    EXPECT_GT(start.z, c.z + h.z);
}

TEST(Town, InnerWallsComeDownInOrderAndFirstRoomHoldsBedAndComputer) {
    test::Town t;
    const std::vector<std::string> order = {"Tembok 1", "Tembok 2", "Tembok 3"};
    for (const auto& n : order) EXPECT_EQ(named(t.s, n).size(), 1u) << n;
    // The first room is closed off from the rest by the first and third walls.
    const float wall1 = named(t.s, "Tembok 1").at(0)->transform.position().x;
    const float wall3 = named(t.s, "Tembok 3").at(0)->transform.position().z;
    for (const char* name : {"Tidur", "Komputer"}) {
        const glm::vec3 p = named(t.s, name).at(0)->transform.position();
        EXPECT_LT(p.x, wall1) << name;
        EXPECT_GT(p.z, wall3) << name;
    }
}

TEST(Town, PlayerRigIsWiredAndStandsOnTheGround) {
    test::Town t;
    eng::SceneObject* player = t.s.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* cc = player->get<eng::CharacterController>();
    auto* pc = player->get<PlayerController>();
    ASSERT_NE(cc, nullptr);
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->gameVariable.get(), t.gv);
    auto* cam = player->getInChildren<eng::Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_NE(&cam->object(), player);
    auto& pm = t.one<PlatformManager>();
    EXPECT_EQ(pm.characterController.get(), cc);
    EXPECT_EQ(pm.playerController.get(), pc);
    EXPECT_NE(pm.headBob.get(), nullptr);
    EXPECT_NE(pm.look.get(), nullptr);
    // Every boundary wall knows the player, so it can turn red.
    const auto walls = named(t.s, "Tembok Batas");
    ASSERT_FALSE(walls.empty());
    for (auto* w : walls) EXPECT_EQ(w->get<InvisibleWall>()->player.get(), player);

    // Walking up to the fence turns the nearest piece red, and only that piece.
    eng::SceneObject* near = walls.front();
    player->transform.setPosition(near->transform.position() + glm::vec3(0.0f, -1.3f, 2.5f));
    t.s.step();
    EXPECT_EQ(near->get<eng::MeshRenderer>()->material(), near->get<InvisibleWall>()->materialMerah);
    EXPECT_EQ(walls.back()->get<eng::MeshRenderer>()->material(), walls.back()->get<InvisibleWall>()->materialNormal);
    EXPECT_NE(near->get<InvisibleWall>()->materialMerah, near->get<InvisibleWall>()->materialNormal);
    // The new-game spot (also where a fall ends when the last ground is gone) is on the shop's
    // pavement, not out on the road.
    const auto starts = named(t.s, "Posisi Pertama");
    ASSERT_EQ(starts.size(), 1u);
    const glm::vec3 start = starts.front()->transform.position();
    const auto below = t.s.physics()->raycast(start + glm::vec3(0.0f, 1.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 3.0f,
                                              eng::layers::kDefaultRaycast);
    ASSERT_TRUE(below && below->object);
    EXPECT_EQ(below->object->name, "Trotoar");
    EXPECT_GT(start.y, below->point.y);
    player->transform.setPosition(start);

    const float startY = player->transform.position().y;
    t.seconds(1.0);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(player->transform.position().y, startY, 0.3f);
}

// Buyers and thieves walk from either spawn point to every entry point, then to the stands of
// the first room and back: the door must be passable and the street joined up.
TEST(Town, PeopleCanWalkFromTheStreetToTheStands) {
    test::Town t;
    const eng::NavWorld& nav = t.s.nav();
    ASSERT_TRUE(nav.built());
    auto walk = [&](glm::vec3 from, glm::vec3 to, const std::string& what) {
        SCOPED_TRACE(what);
        const eng::NavPath path = nav.findPath(from, to);
        ASSERT_TRUE(path.found);
        EXPECT_FALSE(path.partial);
        ASSERT_FALSE(path.corners.empty());
        EXPECT_LT(glm::distance(glm::vec2(path.corners.back().x, path.corners.back().z), glm::vec2(to.x, to.z)), 0.8f);
    };
    const auto stands = named(t.s, "Display Barang");
    for (const char* spawn : {"Posisi Spawn 1", "Posisi Spawn 2"}) {
        const glm::vec3 from = named(t.s, spawn).at(0)->transform.position();
        int i = 0;
        for (const glm::vec3& p : builtInTownLayout().entryPoints) walk(from, p, std::string(spawn) + " to entry " + std::to_string(++i));
    }
    const glm::vec3 inside = builtInTownLayout().entryPoints[1];
    // A stand is reached at its side: the agent stops next to it, not on it. The first room's
    // three face the room from its inner wall.
    for (std::size_t i = 0; i < 3; ++i) walk(inside, stands[i]->transform.position() + glm::vec3(-1.0f, -0.5f, 0.0f), "stand " + std::to_string(i + 1));
    walk(inside, builtInTownLayout().wayPoints.back(), "to the warehouses");
}

// The ladder on the shop's east wall takes the player up to the roof terrace: walking into it
// looking up climbs, and at the top the walk carries on through the gap in the parapet.
TEST(Town, LadderLeadsOntoTheShopRoof) {
    test::Town t;
    eng::SceneObject* player = t.s.findWithTag("Player");
    auto* pc = player->get<PlayerController>();
    const glm::vec3 foot = named(t.s, "Tangga").at(0)->transform.position();
    player->transform.setPosition({foot.x + 0.9f, 0.2f, foot.z});
    player->transform.setEulerAngles({0.0f, 90.0f, 0.0f});  // facing the wall (-X)
    pc->_rotationX = -60.0f;                                  // looking up
    t.s.input().setAxis("Vertical", 1.0f);
    t.seconds(16.0);
    const glm::vec3 p = player->transform.position();
    EXPECT_NEAR(p.y, 4.3f, 0.2f);
    EXPECT_LT(p.x, 9.5f);
}

TEST(Town, BuildsWithoutDeveloperLogWarnings) {
    test::Town t;
    t.seconds(0.5);
    for (const auto& line : eng::devlog().lines()) EXPECT_EQ(line.rfind("warn", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace lapak
