#include <gtest/gtest.h>

#include "content/HudItem.h"
#include "content/TownKit.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "game/core/TownFixture.h"
#include "game/items/ItemPrefab.h"
#include "game/items/KeteranganItem.h"
#include "game/items/ListSemuaItem.h"
#include "game/player/RaycastMaster.h"

namespace lapak::test {
namespace {

TEST(ItemCardInTown, CardAndConditionLooksAreWiredAndTheAimBringsTheCardUp) {
    Town t;
    auto& card = t.one<KeteranganItem>();
    auto& ray = t.one<RaycastMaster>();
    EXPECT_TRUE(KeteranganItem::Instance == &card);
    EXPECT_TRUE(ray.keteranganItem.get() == &card);
    ASSERT_EQ(t.gv->listPartikel.size(), 2u);
    for (const auto& p : t.gv->listPartikel) EXPECT_TRUE(t.s.hasTemplate(p.id)) << p.id;
    EXPECT_FALSE(card.uiItem->activeSelf());

    // A dirty kettle right in front of the player's eyes.
    Items* entry = nullptr;
    for (const auto& e : ListSemuaItem::Instance->semuaItem.items)
        if (e && e->itemCategory == ItemCategory::Biasa) entry = e.get();
    ASSERT_NE(entry, nullptr);
    const eng::Transform& eye = ray.playerCamera->transform();
    auto& obj = t.s.create("Barang Uji");
    obj.layer = 8;
    obj.transform.setPosition(eye.position() + eye.forward() * 1.2f);
    town::boxCollider(obj, glm::vec3(0.0f), glm::vec3(0.4f));
    auto& item = obj.add<ItemPrefab>();
    t.s.flushCreated();
    t.s.step();
    item.startRoutine(item.Setup(entry));
    t.seconds(0.2);
    ASSERT_TRUE(item.kotor);
    ASSERT_EQ(item.object().children().size(), 1u) << "the dirty look";
    EXPECT_TRUE(ray.objRaycast.get() == &obj);
    EXPECT_TRUE(card.uiItem->activeSelf());
    EXPECT_EQ(card.textNamaItem->text, entry->namaItem);
    EXPECT_EQ(card.textKondisi->text, "Kondisi: <#8DCB37>kotor");

    // The aim leaves: the ray hides the card.
    t.s.destroy(obj);
    t.seconds(0.1);
    EXPECT_FALSE(card.uiItem->activeSelf());
}

}  // namespace
}  // namespace lapak::test
