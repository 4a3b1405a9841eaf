// The catalogue's world objects: every entry has a template whose copy is a model standing on
// y = 0 with a fitted box on the pickup layer and a light body; unknown names get the parcel.
#include <gtest/gtest.h>

#include <string>

#include "content/ItemModels.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/TownFixture.h"
#include "game/items/ItemList.h"
#include "game/items/ListSemuaItem.h"

namespace lapak {
namespace {

// Walks the catalogue of a fully built town and checks one copy of each entry in three steps: the
// mesh, the box against that mesh's bounds, then the body. An ASSERT that fails inside the loop
// ends the whole test, so entries after it go unchecked.
TEST(ItemModels, EveryShippedEntryHasAFittedPickupModel) {
    test::Town town;
    EXPECT_FALSE(eng::devlog().contains("item model")) << "a shipped entry fell back to the parcel";
    // The catalogue's own entries; goods sold in town (the robot) bring their own models.
    const std::vector<Items*> all = town.one<ItemList>().all();
    // Without this lower bound an empty catalogue would run the loop zero times and pass.
    ASSERT_GE(all.size(), 40u);
    for (Items* entry : all) {
        ASSERT_NE(entry, nullptr);
        // Names the entry in each failure below, as the checks themselves are the same for all of
        // them.
        SCOPED_TRACE(entry->namaItem);
        EXPECT_TRUE(hasItemModel(entry->namaItem));
        ASSERT_TRUE(town.s.hasTemplate(entry->prefab.id));
        eng::SceneObject* copy = town.s.instantiate(entry->prefab);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->layer, eng::layers::kPickup);

        auto* r = copy->get<eng::MeshRenderer>();
        ASSERT_TRUE(r && r->mesh && r->material());
        // A plain box is 12 triangles, so a model has to be more than two of them.
        EXPECT_GT(r->mesh->triangleCount(), 24u);
        const eng::Bounds b = r->mesh->bounds();
        EXPECT_NEAR(b.min.y, 0.0f, 1e-4f) << "not standing on its base";
        const glm::vec3 size = b.size();
        EXPECT_GT(std::max({size.x, size.y, size.z}), 0.04f);
        EXPECT_LT(std::max({size.x, size.y, size.z}), 1.2f);

        auto* c = copy->get<eng::BoxCollider>();
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->isTrigger);
        // Each side of the box follows the mesh but is at least 0.02 thick. A piece 0.005 high
        // gets a box 0.02 high around the same centre, which reaches from -0.0075 to 0.0125.
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(c->center[a], b.center()[a], 1e-4f);
            EXPECT_NEAR(c->size[a], std::max(size[a], 0.02f), 1e-4f);
        }
        auto* body = copy->get<eng::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_GE(body->mass, 0.1f);
        EXPECT_LE(body->mass, 10.0f);
        EXPECT_FALSE(body->isKinematic);
    }
}

TEST(ItemModels, TemplatesAreNotPlacedInTheTown) {
    test::Town town;
    int placed = 0;
    town.s.forEachObject(true, [&](eng::SceneObject& o) {
        // The space in the prefix matters: it matches template names such as "Item Radio Antik"
        // but not an object called "ItemList".
        if (o.name.rfind("Item ", 0) == 0) ++placed;
        return true;
    });
    EXPECT_EQ(placed, 0);
}

// A bare scene with a catalogue and no town, for entries the shipped list lacks. The log is shared
// by the process, so it is cleared here before a test reads it.
struct Catalogue {
    eng::Scene s;
    ItemList* list = nullptr;
    Catalogue() {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        list = &s.create("ItemList").add<ItemList>();
    }
    // Without a prefab the entry's id keeps its default, and addItemModelTemplates then makes no
    // template for it and logs nothing.
    Items& entry(const std::string& nama, ItemRarity r, bool withPrefab = true) {
        auto& e = s.create(nama, &list->object()).add<Items>();
        e.namaItem = nama;
        e.itemRarity = r;
        if (withPrefab) e.prefab.id = itemTemplateId(nama);
        list->add(e);
        return e;
    }
};

// Three entries, one for each outcome: an unknown name, a known name in the wrong case, and an
// unknown name with no prefab.
TEST(ItemModels, UnknownNamesGetTheParcelAndALogLineCaseIsIgnored) {
    Catalogue c;
    c.entry("Benda Aneh", ItemRarity::Epic);
    c.entry("rADIO aNTIK", ItemRarity::Rare);
    c.entry("Tanpa Prefab", ItemRarity::Common, false);
    addItemModelTemplates(c.s, *c.list);

    EXPECT_TRUE(eng::devlog().contains("Benda Aneh"));
    EXPECT_FALSE(eng::devlog().contains("rADIO aNTIK"));
    EXPECT_FALSE(eng::devlog().contains("Tanpa Prefab"));
    EXPECT_FALSE(c.s.hasTemplate(itemTemplateId("Tanpa Prefab")));
    ASSERT_TRUE(c.s.hasTemplate("Item Benda Aneh"));
    ASSERT_TRUE(c.s.hasTemplate("Item rADIO aNTIK"));

    // The parcel takes its rarity's colour; the matched radio is the radio's model.
    const eng::Mesh epic = itemModelMesh("Benda Aneh", ItemRarity::Epic);
    const eng::Mesh common = itemModelMesh("Benda Aneh", ItemRarity::Common);
    EXPECT_NE(epic.vertices.front().color, common.vertices.front().color);
    const eng::Mesh radio = itemModelMesh("Radio Antik", ItemRarity::Common);
    // The vertex count stands in for the shape, since rarity may change colours. The next check
    // keeps this one meaningful: the parcel's count must differ from the radio's.
    EXPECT_EQ(itemModelMesh("rADIO aNTIK", ItemRarity::Legendary).vertices.size(), radio.vertices.size());
    EXPECT_NE(radio.vertices.size(), epic.vertices.size());

    auto* copy = c.s.instantiate("Item Benda Aneh");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->layer, eng::layers::kPickup);
    EXPECT_TRUE(copy->get<eng::MeshRenderer>() && copy->get<eng::BoxCollider>() && copy->get<eng::Rigidbody>());
}

// The fitted box is what the copy lands on: dropped onto a floor, its base comes to rest at the
// floor's top, and copies share one mesh.
TEST(ItemModels, ACopyFallsAndRestsOnItsBase) {
    Catalogue c;
    c.entry("Radio Antik", ItemRarity::Rare);
    c.entry("Gitar Akustik", ItemRarity::Rare);
    addItemModelTemplates(c.s, *c.list);
    auto& floor = c.s.create("Lantai");
    // The floor is 1 high and centred at -0.5, so its top lies at y = 0.
    floor.transform.setPosition({0.0f, -0.5f, 0.0f});
    floor.add<eng::BoxCollider>().size = {20.0f, 1.0f, 20.0f};

    auto* radio = c.s.instantiate("Item Radio Antik");
    auto* radio2 = c.s.instantiate("Item Radio Antik");
    auto* gitar = c.s.instantiate("Item Gitar Akustik");
    ASSERT_TRUE(radio && radio2 && gitar);
    // Compares pointers: both copies must hold the very same mesh, not equal ones.
    EXPECT_EQ(radio->get<eng::MeshRenderer>()->mesh, radio2->get<eng::MeshRenderer>()->mesh);
    // Set 3 apart so that the copies land on the floor and not on each other.
    radio->transform.setPosition({0.0f, 1.0f, 0.0f});
    radio2->transform.setPosition({3.0f, 1.0f, 0.0f});
    gitar->transform.setPosition({-3.0f, 0.5f, 0.0f});
    c.s.runSeconds(3.0);
    for (auto* o : {radio, radio2, gitar}) {
        SCOPED_TRACE(o->name);
        // The models stand on y = 0 of their own space, so an upright copy's position is the
        // height of its base.
        EXPECT_NEAR(o->transform.position().y, 0.0f, 0.03f);
    }
}

}  // namespace
}  // namespace lapak
