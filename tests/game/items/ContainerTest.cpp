#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ContainerFixture.h"
#include "engine/Inspect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace lapak::test {
namespace {

constexpr auto Common = ItemRarity::Common;
constexpr auto Rare = ItemRarity::Rare;
constexpr auto Legendary = ItemRarity::Legendary;
constexpr auto Biasa = ItemCategory::Biasa;
constexpr auto Elektronik = ItemCategory::Elektronik;

// More Common entries than a box may give, so a box that gave too many would show it instead
// of running out of entries.
const std::vector<Entry> kCatalogue{
    {"Ceret Seng", Common, Biasa},          {"Gelas Blirik", Common, Biasa},      {"Piring Kaleng", Common, Biasa},
    {"Termos Air", Common, Biasa},          {"Lampu Meja", Common, Elektronik},   {"Radio Antik", Rare, Elektronik},
    {"Gitar Akustik", Legendary, Biasa},    {"Kamera Analog", Legendary, Elektronik},
};

std::shared_ptr<std::vector<float>> weights(std::vector<float> w) { return std::make_shared<std::vector<float>>(std::move(w)); }

TEST(ContainerTemplates, BoxAndBagAreInteractablePushableAndNamedForTheRay) {
    Wadah w(kCatalogue);
    ItemKardus& k = w.kardus();
    ItemSampah& b = w.sampah({2.0f, 0.0f, 0.0f});
    for (eng::SceneObject* o : {&k.object(), &b.object()}) {
        SCOPED_TRACE(o->templateId);
        EXPECT_EQ(o->layer, 7);
        EXPECT_TRUE(o->get<eng::MeshRenderer>() && o->get<eng::BoxCollider>() && o->get<eng::Rigidbody>());
    }
    // The ray dispatches by object name, so the copy must not be left as "Kardus(Clone)".
    EXPECT_EQ(k.object().name, "kardus");
    EXPECT_EQ(b.object().name, "sampah");
    EXPECT_TRUE(k.itemList == w.list);
    EXPECT_EQ(k.partikelSpawn.id, kTemplatePartikelBuka);
    EXPECT_EQ(b.partikelBau.id, kTemplatePartikelBau);
    EXPECT_TRUE(k.canInteract && b.canInteract);
    // The smell is on the bag from its start, at its middle; a box has none.
    EXPECT_EQ(Wadah::childrenFrom(b.object(), kTemplatePartikelBau), 1);
    EXPECT_EQ(Wadah::childrenFrom(k.object(), kTemplatePartikelBau), 0);
}

TEST(ContainerTemplates, EveryCatalogueTemplateCarriesAWorldItemWithItsLooks) {
    Wadah w(kCatalogue);
    for (Items* e : w.list->all()) {
        SCOPED_TRACE(e->namaItem);
        eng::SceneObject* o = w.s.instantiate(e->prefab);
        ASSERT_NE(o, nullptr);
        auto* p = o->get<ItemPrefab>();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->meshRenderer == o->get<eng::MeshRenderer>());
        ASSERT_EQ(p->listPartikel.size(), 2u);
        EXPECT_EQ(p->listPartikel[0].id, kTemplatePartikelRusak);
        EXPECT_EQ(p->listPartikel[1].id, kTemplatePartikelKotor);
        EXPECT_FALSE(p->items) << "no entry until it is set up";
    }
}

// Two items from a box: lift at 0, shake from 0.5, the box vanishes and the first item pops at
// 1.0, the second at 1.25, box and effect gone at 1.8.
TEST(ContainerOpening, BoxTimelineWithTwoItems) {
    Wadah w(kCatalogue);
    ItemKardus& k = w.kardus({1.0f, 0.0f, -2.0f});
    eng::SceneObject& box = k.object();
    k.Setup(weights({0, 0, 0, 0, 1}));
    w.s.run(30);  // let it settle on the floor
    const float y0 = box.transform.position().y;
    w.s.random().queue(2);  // two items

    const double t0 = w.s.time().time;
    k.Interact();
    EXPECT_FALSE(k.canInteract);
    EXPECT_FALSE(box.get<eng::BoxCollider>()->enabled());
    w.until(t0, 0.48);
    EXPECT_NEAR(box.transform.position().y, y0 + 1.0f, 0.05f);
    EXPECT_EQ(box.get<eng::Rigidbody>(), nullptr);
    EXPECT_TRUE(w.released().empty());
    w.until(t0, 0.75);
    EXPECT_GT(glm::length(glm::vec2(box.transform.position().x - 1.0f, box.transform.position().y - y0 - 1.0f)), 0.01f)
        << "shaking";
    w.until(t0, 0.98);
    EXPECT_NE(box.get<eng::MeshRenderer>(), nullptr);
    EXPECT_TRUE(w.released().empty());

    w.until(t0, 1.01);
    EXPECT_EQ(box.get<eng::MeshRenderer>(), nullptr);
    EXPECT_EQ(Wadah::childrenFrom(box, kTemplatePartikelBuka), 1);
    ASSERT_EQ(w.released().size(), 1u);
    eng::SceneObject& first = w.released()[0]->object();
    EXPECT_EQ(first.parent(), nullptr);
    EXPECT_LT(first.transform.localScale.x, 0.2f);
    EXPECT_NEAR(first.transform.position().x, box.transform.position().x, 0.3f);
    w.until(t0, 1.23);
    EXPECT_EQ(w.released().size(), 1u);
    w.until(t0, 1.26);
    ASSERT_EQ(w.released().size(), 2u);
    // Two different Legendary entries, each set up as a newly found item.
    auto names = w.releasedNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Item Gitar Akustik", "Item Kamera Analog"}));
    w.until(t0, 1.78);
    EXPECT_FALSE(box.destroyPending());
    w.until(t0, 1.81);
    w.s.step();
    EXPECT_EQ(w.s.findObjectOfType<ItemKardus>(true), nullptr);
    w.until(t0, 2.3);
    for (ItemPrefab* p : w.released()) {
        SCOPED_TRACE(p->object().templateId);
        EXPECT_FLOAT_EQ(p->object().transform.localScale.x, 1.0f);
        ASSERT_TRUE(p->items);
        EXPECT_EQ(p->items->itemRarity, Legendary);
        EXPECT_TRUE(p->items->itemCategory == Biasa ? p->kotor : p->rusak) << "found before the tutorials";
    }
    EXPECT_TRUE(Wadah::logged("Item Gitar Akustik"));
}

// The item's set-up runs on the box's routine list: an item taken away before it is set up
// must not be touched when that wait ends (ASan saw it written to after it was freed).
TEST(ContainerOpening, AnItemGoneBeforeItsSetUpIsNotTouched) {
    Wadah w(kCatalogue);
    ItemKardus& k = w.kardus();
    k.Setup(weights({0, 0, 0, 0, 1}));
    w.s.run(30);
    w.s.random().queue(2);
    const double t0 = w.s.time().time;
    k.Interact();
    w.until(t0, 1.01);
    ASSERT_EQ(w.released().size(), 1u);
    w.s.destroy(w.released()[0]->object());
    w.until(t0, 1.26);  // the second comes out and is set up as ever
    ASSERT_EQ(w.released().size(), 1u);
    ItemPrefab& second = *w.released()[0];
    w.until(t0, 1.5);
    EXPECT_TRUE(second.items);
    w.until(t0, 2.0);
    EXPECT_EQ(w.s.findObjectOfType<ItemKardus>(true), nullptr);
    EXPECT_EQ(w.s.routines().size(), 0u);
}

// One item from a bag: it shakes at once, vanishes with the item at 0.5 and is gone at 1.25,
// its smell with it.
TEST(ContainerOpening, BagTimelineWithOneItem) {
    Wadah w(kCatalogue);
    ItemSampah& b = w.sampah();
    eng::SceneObject& bag = b.object();
    eng::SceneObject* smell = bag.children().front();
    b.Setup(weights({0, 0, 1, 0, 0}));
    w.s.random().queue(1);
    const double t0 = w.s.time().time;
    b.Interact();
    EXPECT_FALSE(bag.get<eng::BoxCollider>()->enabled());
    w.until(t0, 0.25);
    EXPECT_EQ(bag.get<eng::Rigidbody>(), nullptr);
    w.until(t0, 0.48);
    EXPECT_TRUE(w.released().empty());
    EXPECT_NE(bag.get<eng::MeshRenderer>(), nullptr);
    w.until(t0, 0.51);
    EXPECT_EQ(bag.get<eng::MeshRenderer>(), nullptr);
    EXPECT_EQ(Wadah::childrenFrom(bag, kTemplatePartikelBuka), 1);
    ASSERT_EQ(w.releasedNames(), std::vector<std::string>{"Item Radio Antik"});
    w.until(t0, 1.23);
    EXPECT_FALSE(bag.destroyPending());
    EXPECT_TRUE(w.released()[0]->rusak) << "set up before the bag went";
    eng::Ref<eng::SceneObject> smellRef = smell;
    w.until(t0, 1.26);
    w.s.step();
    EXPECT_EQ(w.s.findObjectOfType<ItemSampah>(true), nullptr);
    EXPECT_FALSE(smellRef);
    EXPECT_EQ(w.released().size(), 1u);
}

TEST(ContainerOpening, InteractTwiceOpensOnce) {
    Wadah w(kCatalogue);
    ItemKardus& k = w.kardus();
    ItemSampah& b = w.sampah({2.0f, 0.0f, 0.0f});
    k.Setup(weights({1, 0, 0, 0, 0}));
    b.Setup(weights({1, 0, 0, 0, 0}));
    // One at a time: the scripted count must be the next draw.
    w.s.random().queue(1);
    k.Interact();
    w.s.run(10);
    k.Interact();
    EXPECT_EQ(k.runningRoutines(), 1);
    w.s.runSeconds(2.5);
    EXPECT_EQ(w.released().size(), 1u);
    w.s.random().queue(1);
    b.Interact();
    w.s.run(10);
    b.Interact();
    EXPECT_EQ(b.runningRoutines(), 1);
    w.s.runSeconds(2.5);
    EXPECT_EQ(w.released().size(), 2u);
}

// How many come out, by the scripted count draw; the weights give Common, of which there are five.
TEST(ContainerOpening, BoxGivesOneOrTwoBagNoneOrOne) {
    struct Case {
        bool box;
        double drawn;  // the count draw (clamped into its range)
        std::size_t items;
    };
    const Case cases[] = {{true, 1, 1}, {true, 2, 2}, {true, 0, 1}, {true, 3, 2}, {true, 5, 2},
                          {false, 0, 0}, {false, 1, 1}, {false, 2, 1}, {false, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box ? "box" : "bag") + " drew " + std::to_string(c.drawn));
        Wadah w(kCatalogue);
        w.s.random().queue(c.drawn);
        if (c.box) {
            ItemKardus& k = w.kardus();
            k.Setup(weights({1, 0, 0, 0, 0}));
            k.Interact();
        } else {
            ItemSampah& b = w.sampah();
            b.Setup(weights({1, 0, 0, 0, 0}));
            b.Interact();
        }
        w.s.runSeconds(2.5);
        EXPECT_EQ(w.released().size(), c.items);
        EXPECT_EQ(w.s.findObjectOfType<ItemKardus>(true), nullptr);
        EXPECT_EQ(w.s.findObjectOfType<ItemSampah>(true), nullptr);
    }
}

// The same rarity rolled twice with only one entry of it: one item, and the log says why.
TEST(ContainerOpening, ARarityWithOneEntryGivesItOnce) {
    Wadah w({{"Ceret Seng", Common, Biasa}, {"Gitar Akustik", Legendary, Biasa}});
    ItemKardus& k = w.kardus();
    k.Setup(weights({0, 0, 0, 0, 1}));
    w.s.random().queue(2);
    k.Interact();
    w.s.runSeconds(2.0);
    EXPECT_EQ(w.releasedNames(), std::vector<std::string>{"Item Gitar Akustik"});
    EXPECT_TRUE(Wadah::logged("Tidak ada item dengan kelangkaan Legendary yang dapat di-spawn"));
    EXPECT_EQ(w.s.findObjectOfType<ItemKardus>(true), nullptr) << "opened all the same";
}

// The only entry out, the pool is empty: the second draw ends the fill with its own line.
TEST(ContainerOpening, AnEmptyPoolEndsTheDraws) {
    Wadah w({{"Gitar Akustik", Legendary, Biasa}});
    ItemKardus& k = w.kardus();
    k.Setup(weights({0, 0, 0, 0, 1}));
    w.s.random().queue(2);
    k.Interact();
    w.s.runSeconds(2.0);
    EXPECT_EQ(w.releasedNames(), std::vector<std::string>{"Item Gitar Akustik"});
    EXPECT_TRUE(Wadah::logged("Tidak ada lagi item yang dapat di-spawn"));
    EXPECT_EQ(w.s.findObjectOfType<ItemKardus>(true), nullptr);
}

// Boxes and bags of one warehouse hold its list itself: a later change of the warehouse's
// weights is what they draw with.
TEST(ContainerOpening, WeightsAreSharedWithTheWarehouse) {
    Wadah w(kCatalogue);
    auto gudang = weights({1, 0, 0, 0, 0});
    std::vector<ItemKardus*> boxes;
    std::vector<ItemSampah*> bags;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(&w.kardus({static_cast<float>(i) * 2.0f, 0.0f, 0.0f}));
        boxes.back()->Setup(gudang);
        bags.push_back(&w.sampah({static_cast<float>(i) * 2.0f, 0.0f, 3.0f}));
        bags.back()->Setup(gudang);
    }
    EXPECT_EQ(boxes[0]->chanceRarity.get(), gudang.get());
    EXPECT_EQ(bags[2]->chanceRarity.get(), gudang.get());
    *gudang = {0, 0, 0, 0, 1};
    for (auto* k : boxes) k->Interact();
    for (auto* b : bags) b->Interact();
    w.s.runSeconds(2.5);
    ASSERT_FALSE(w.released().empty());
    for (ItemPrefab* p : w.released()) EXPECT_EQ(p->items->itemRarity, Legendary) << p->object().templateId;
}

// A container brought back from the save: only its weights are stored; it opens as before.
TEST(ContainerOpening, ARestoredContainerKeepsItsWeightsAndOpens) {
    Wadah w(kCatalogue);
    ItemKardus& k = w.kardus();
    ItemSampah& b = w.sampah({2.0f, 0.0f, 0.0f});
    for (eng::Inspectable* c : std::initializer_list<eng::Inspectable*>{&k, &b}) {
        std::vector<std::string> saved;
        for (const eng::Field& f : eng::allFields(*c))
            if (f.persisted) saved.push_back(f.name);
        EXPECT_EQ(saved, std::vector<std::string>{"chanceRarity"}) << c->typeName();
        std::string why;
        ASSERT_TRUE(eng::parseField(*eng::findField(*c, "chanceRarity"), "[0, 0, 0, 0, 1]", &why)) << why;
    }
    EXPECT_EQ(*k.chanceRarity, (std::vector<float>{0, 0, 0, 0, 1}));
    w.s.random().queue(1);
    k.Interact();
    w.s.runSeconds(2.5);
    w.s.random().queue(1);
    b.Interact();
    w.s.runSeconds(2.5);
    ASSERT_EQ(w.released().size(), 2u);
    for (ItemPrefab* p : w.released()) EXPECT_EQ(p->items->itemRarity, Legendary);
}

// Designer-data gaps: no opening effect registered, an entry without a template. The
// container still opens and goes; only the developer log hears of it.
TEST(ContainerOpening, MissingEffectsAndTemplatesStillOpen) {
    Wadah w({{"Ceret Seng", Common, Biasa}, {"Gitar Akustik", Legendary, Biasa}}, false);
    Items* gitar = w.list->itemsLegendary[0];
    gitar->prefab = {"Item Tidak Ada"};
    ItemSampah& b = w.sampah();
    EXPECT_TRUE(b.object().children().empty());
    b.Setup(weights({0, 0, 0, 0, 1}));
    w.s.random().queue(1);
    b.Interact();
    w.s.runSeconds(2.0);
    ItemKardus& k = w.kardus({2.0f, 0.0f, 0.0f});
    k.Setup(weights({1, 0, 0, 0, 0}));
    w.s.random().queue(2);
    k.Interact();
    w.s.runSeconds(2.5);
    EXPECT_EQ(w.s.findObjectOfType<ItemKardus>(true), nullptr);
    EXPECT_EQ(w.s.findObjectOfType<ItemSampah>(true), nullptr);
    EXPECT_EQ(w.releasedNames(), std::vector<std::string>{"Item Ceret Seng"}) << "one Common, then the pool has none";
    EXPECT_TRUE(Wadah::logged("index 0"));
    EXPECT_TRUE(Wadah::logged("Tidak ada item dengan kelangkaan Common yang dapat di-spawn"));
}

TEST(ContainerOpening, SetupOperationSharesAWarehouseListOrTakesNumbers) {
    Wadah w(kCatalogue);
    ItemKardus& k = w.kardus();
    ItemSampah& b = w.sampah({2.0f, 0.0f, 0.0f});
    const auto op = eng::findOp(k, "Setup");
    ASSERT_TRUE(op);
    EXPECT_EQ(op->fn(eng::Args({"0 1 2 3 4"})), "");
    EXPECT_EQ(*k.chanceRarity, (std::vector<float>{0, 1, 2, 3, 4}));
    EXPECT_EQ(eng::findOp(b, "Setup")->fn(eng::Args({"@kardus"})), "");
    EXPECT_EQ(b.chanceRarity.get(), k.chanceRarity.get());
    EXPECT_NE(op->fn(eng::Args({"1 dua"})), "");
    EXPECT_EQ(*k.chanceRarity, (std::vector<float>{0, 1, 2, 3, 4})) << "a bad list changes nothing";
}

}  // namespace
}  // namespace lapak::test
