/*
 * Tries the item card inside the full town, where the player's aiming ray fills and hides it. The
 * fixture puts items in front of the camera and lets time run, so that set-up finishes and the ray
 * finds them; the tests then read the card's texts, picture and layout. The last two tests cover
 * the pictures themselves, which are registered as textures under the name kept in each entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/HudItem.h"
#include "content/TownBuilders.h"
#include "content/TownWiring.h"
#include "content/TownKit.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Textures.h"
#include "engine/script/ViewRig.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PlatformManager.h"
#include "game/core/TownFixture.h"
#include "game/items/ItemList.h"
#include "game/items/ItemPrefab.h"
#include "game/items/KeteranganItem.h"
#include "game/items/ListSemuaItem.h"
#include "game/player/RaycastMaster.h"

namespace lapak::test {
namespace {

// The town must stay the first member: card and ray are looked up in it while the fixture is being
// built.
struct ItemCardInTown : ::testing::Test {
    Town t;
    KeteranganItem& card = t.one<KeteranganItem>();
    RaycastMaster& ray = t.one<RaycastMaster>();

    // Skips empty slots and returns null when the category has no entry, so callers assert the
    // result before using it.
    Items* firstOf(ItemCategory c) {
        for (const auto& e : ListSemuaItem::Instance->semuaItem.items)
            if (e && e->itemCategory == c) return e.get();
        return nullptr;
    }
    // A found item `ahead` metres in front of the player's eyes, `side` metres to the right.
    ItemPrefab& itemAhead(Items& entry, const std::string& name, float side = 0.0f, float ahead = 1.2f) {
        const eng::Transform& eye = ray.playerCamera->transform();
        auto& obj = t.s.create(name);
        obj.layer = 8;
        // Measured from the view at the moment of the call, so items meant to stand side by side
        // must be placed before aimAt turns the player.
        obj.transform.setPosition(eye.position() + eye.forward() * ahead + eye.right() * side);
        // Gives the aiming ray something to hit.
        town::boxCollider(obj, glm::vec3(0.0f), glm::vec3(0.4f));
        auto& item = obj.add<ItemPrefab>();
        item.gameVariable = t.gv;
        t.s.flushCreated();
        // The component has to start before its set-up routine is launched.
        t.s.step();
        // This only starts the routine. The item has no entry until 0.1 s has passed, so callers
        // must let time run before they check it.
        item.startRoutine(item.Setup(&entry));
        return item;
    }
    // Turns the player's view as the mouse would, through the player's view rig.
    void aimAt(const eng::SceneObject& o) {
        const glm::vec3 d = glm::normalize(o.transform.position() - ray.playerCamera->transform().position());
        eng::ViewRig* rig = nullptr;
        // Keeps the first view rig found; the search includes inactive children.
        for (eng::Component* c : t.s.findWithTag("Player")->getAllInChildren<eng::Component>(true))
            if (!rig) rig = dynamic_cast<eng::ViewRig*>(c);
        ASSERT_NE(rig, nullptr);
        // Turns the direction into yaw and pitch in degrees, with yaw 0 looking along -z. A target
        // at (0, 0, -1) gives 0 and 0; one at (-1, 0, 0) gives atan2(1, 0), a yaw of 90, so
        // positive yaw turns left.
        rig->setView(glm::degrees(std::atan2(-d.x, -d.z)), glm::degrees(std::asin(d.y)));
    }
};

TEST_F(ItemCardInTown, CardAndConditionLooksAreWiredAndTheAimBringsTheCardUp) {
    EXPECT_TRUE(KeteranganItem::Instance == &card);
    EXPECT_TRUE(ray.keteranganItem.get() == &card);
    ASSERT_EQ(t.gv->listPartikel.size(), 2u);
    for (const auto& p : t.gv->listPartikel) EXPECT_TRUE(t.s.hasTemplate(p.id)) << p.id;
    // Checked before any item is placed, so that the card seen later must have been brought up by
    // the aim.
    EXPECT_FALSE(card.uiItem->activeSelf());

    // A dirty kettle right in front of the player's eyes.
    Items* entry = firstOf(ItemCategory::Biasa);
    ASSERT_NE(entry, nullptr);
    ItemPrefab& item = itemAhead(*entry, "Barang Uji");
    // Covers the item's wait of 0.1 s and leaves further frames for the ray to see it with its
    // entry.
    t.seconds(0.2);
    ASSERT_TRUE(item.kotor);
    ASSERT_EQ(item.object().children().size(), 1u) << "the dirty look";
    EXPECT_TRUE(ray.objRaycast.get() == &item.object());
    EXPECT_TRUE(card.uiItem->activeSelf());
    EXPECT_EQ(card.textNamaItem->text, entry->namaItem);
    EXPECT_EQ(card.textKondisi->text, "Kondisi: <#8DCB37>kotor");
    EXPECT_EQ(card.imageItem->sprite, "Icon " + entry->namaItem);
    // It reads top to bottom (rarity, name, price, condition) beside the picture, all on the card.
    auto rect = [](const eng::Component& c) { return c.object().get<eng::RectTransform>()->worldRect(); };
    const eng::UiRect cardRect = card.uiItem->get<eng::RectTransform>()->worldRect();
    // Starts at the card's top edge and then follows each line. Since y grows downwards, every
    // line has to begin strictly below the one before it.
    float lastY = cardRect.y;
    for (const eng::Text* line :
         {card.textRarity.get(), card.textNamaItem.get(), card.textHargaPasar.get(), card.textKondisi.get()}) {
        const eng::UiRect r = rect(*line);
        EXPECT_GT(r.y, lastY) << line->text;
        EXPECT_LE(r.y + r.h, cardRect.y + cardRect.h) << line->text;
        // Text may begin at the picture's right edge but not over it.
        EXPECT_GE(r.x, rect(*card.imageItem).x + rect(*card.imageItem).w) << line->text;
        lastY = r.y;
    }

    // A full-screen panel (the bag, say) hides the card with the aiming mark; closing it brings
    // both back while the aim stays on the item.
    auto shown = [&] { return card.uiItem->activeInHierarchy(); };
    auto& pm = t.one<PlatformManager>();
    // The step after each call lets the new state reach the card before it is checked. The check
    // asks for the whole hierarchy, because an object hidden through its parent still counts as
    // active by itself.
    pm.BukaUi(nullptr);
    t.s.step();
    EXPECT_FALSE(shown());
    pm.TutupUi();
    t.s.step();
    EXPECT_TRUE(shown());

    // The aim leaves: the ray hides the card.
    t.s.destroy(item.object());
    t.seconds(0.1);
    EXPECT_FALSE(card.uiItem->activeSelf());
}

// The two items stand 0.35 to either side at a distance of 1.6, about 12 degrees off centre each,
// so the aim can rest on only one of them.
TEST_F(ItemCardInTown, MovingTheAimStraightToAnotherItemRefillsTheCard) {
    Items* biasa = firstOf(ItemCategory::Biasa);
    Items* elektronik = firstOf(ItemCategory::Elektronik);
    ASSERT_TRUE(biasa && elektronik);
    ItemPrefab& a = itemAhead(*biasa, "Barang A", -0.35f, 1.6f);
    ItemPrefab& b = itemAhead(*elektronik, "Barang B", 0.35f, 1.6f);
    aimAt(a.object());
    t.seconds(0.2);
    ASSERT_TRUE(ray.objRaycast.get() == &a.object());
    EXPECT_EQ(card.textNamaItem->text, biasa->namaItem);
    aimAt(b.object());
    // A single step, with no moment of aiming at nothing in between. Setup ignores a card that is
    // already up, so the card has to be hidden and filled again within this step.
    t.s.step();
    ASSERT_TRUE(ray.objRaycast.get() == &b.object());
    EXPECT_TRUE(card.uiItem->activeSelf());
    EXPECT_EQ(card.textNamaItem->text, elektronik->namaItem);
    EXPECT_EQ(card.textKondisi->text, "Kondisi: <#22A7E0>rusak");
    EXPECT_EQ(card.imageItem->sprite, elektronik->gambar);
}

TEST_F(ItemCardInTown, EveryEntryHasAPictureRenderedFromItsModel) {
    const auto& all = ListSemuaItem::Instance->semuaItem.items;
    ASSERT_GE(all.size(), 40u);
    for (const auto& e : all) {
        ASSERT_TRUE(e);
        EXPECT_EQ(e->gambar, "Icon " + e->namaItem);
        // Only asks whether the name is known; the full picture is fetched for a single entry
        // below.
        EXPECT_TRUE(eng::textures().has(e->gambar)) << e->namaItem;
    }
    // One made in full: a square picture with the model in the middle and clear corners.
    const eng::TextureImage* img = eng::textures().get(all.front()->gambar);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 128);
    EXPECT_EQ(img->height, 128);
    // Zero alpha in the corner means that the picture has no background.
    EXPECT_EQ(img->pixel(0, 0).a, 0.0f);
    int opaque = 0;
    // Counts solid pixels in the middle square, from 32 to 95 both ways. That is 4096 pixels, and
    // more than 1024 of them must be opaque, which an empty or nearly empty picture would fail.
    for (int y = 32; y < 96; ++y)
        for (int x = 32; x < 96; ++x) opaque += img->pixel(x, y).a > 0.99f;
    EXPECT_GT(opaque, 64 * 64 / 4);
}

// Works without a town: a bare scene and a wiring with only the item list set are enough for
// buildItemIcons.
TEST(ItemIcons, DesignerNamedPictureIsKeptAndAnEmptyOneIsNamedAfterTheItem) {
    eng::Scene s;
    auto& list = s.create("Katalog").add<ItemList>();
    auto& named = s.create("A", &list.object()).add<Items>();
    named.namaItem = "Lampu Uji";
    named.gambar = "Foto Lampu Uji";
    auto& plain = s.create("B", &list.object()).add<Items>();
    plain.namaItem = "Vas Uji";
    plain.itemRarity = ItemRarity::Epic;
    list.add(named);
    list.add(plain);
    TownWiring w;
    w.itemList = &list;
    // Runs after both entries are in the list, because it finds them through w.itemList. It fills
    // in gambar only where that is still empty.
    buildItemIcons(s, w);
    EXPECT_EQ(named.gambar, "Foto Lampu Uji");
    EXPECT_EQ(plain.gambar, "Icon Vas Uji");
    for (const Items* e : {&named, &plain}) {
        const eng::TextureImage* img = eng::textures().get(e->gambar);
        ASSERT_NE(img, nullptr) << e->namaItem;
        // The centre of a picture 128 pixels wide.
        EXPECT_GT(img->pixel(64, 64).a, 0.99f) << "an entry without a model of its own still gets its parcel";
    }
}

}  // namespace
}  // namespace lapak::test
