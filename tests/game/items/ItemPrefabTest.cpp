/*
 * Follows an item in the world from set-up to finished work: its delayed start, its price, its
 * dirty or broken condition with the matching effect, and what the player's tool does to it. The
 * tests place a copy of an entry's template, run Setup as a routine and move the scene's clock on,
 * because neither set-up nor the removal of effects is complete at once. Random draws are queued
 * beforehand, and the number left over shows whether a draw took place.
 */
#include <gtest/gtest.h>

#include "ItemPrefabFixture.h"

namespace lapak::test {
namespace {

// googletest builds a new object for each test, so scene, flags and message queue start fresh.
// Inheriting ItemScene lets the tests use its members without a prefix.
struct WorldItem : ::testing::Test, ItemScene {};

TEST_F(WorldItem, SetupWaitsATenthOfASecondThenTakesEntryAndPrice) {
    ItemPrefab& p = place(*ceret);
    EXPECT_TRUE(p.gameVariable == gv);
    EXPECT_TRUE(p.pemberitahuanSistem == messages);
    // The template sets neither this list nor the renderer and material checked next; the item has
    // filled them itself by the time place returns.
    EXPECT_EQ(p.listPartikel.size(), 2u);
    ASSERT_TRUE(p.meshRenderer);
    EXPECT_EQ(p.defaultMat->name, "cat");
    p.startRoutine(p.Setup(ceret));
    s.run(5);  // 5/60 s: still the template's values
    EXPECT_FALSE(p.items);
    EXPECT_FALSE(p.kotor);
    // Seven steps in all make 7/60 s, about 0.117 s, which is past the wait of 0.1 s.
    s.run(2);
    EXPECT_TRUE(p.items == ceret);
    EXPECT_FLOAT_EQ(p.price, 15.0f);
}

TEST_F(WorldItem, BeforeTheTutorialsEveryOrdinaryItemIsDirtyAndEveryElectronicBroken) {
    s.random().queue(1);  // would be "good" if it were drawn
    ItemPrefab& c = found(*ceret);
    EXPECT_TRUE(c.kotor);
    EXPECT_FALSE(c.rusak);
    EXPECT_EQ(effects(c, "Partikel Kotor"), 1);
    EXPECT_EQ(effects(c, "Partikel Rusak"), 0);
    EXPECT_EQ(c.partikel.get()->templateId, "Partikel Kotor");
    ItemPrefab& r = found(*radio);
    EXPECT_TRUE(r.rusak);
    EXPECT_FALSE(r.kotor);
    EXPECT_EQ(effects(r, "Partikel Rusak"), 1);
    EXPECT_EQ(s.random().queued(), 1u) << "no draw before the tutorial step is done";
}

// The condition is drawn only once the matching tutorial step is done: 50 and above needs work, 49
// and below is good. Both sides of the limit are tried for both categories.
TEST_F(WorldItem, AfterTheTutorialsFiftyNeedsWorkAndFortyNineIsGood) {
    finishTutorials();
    for (bool biasa : {true, false})
        for (int roll : {50, 49, 1, 99}) {
            // Queued before the item is placed, since the draw happens inside its set-up.
            s.random().queue(roll);
            ItemPrefab& p = found(biasa ? *ceret : *radio);
            const bool work = roll >= 50;
            SCOPED_TRACE(std::to_string(roll) + (biasa ? " Biasa" : " Elektronik"));
            EXPECT_EQ(p.kotor, biasa && work);
            EXPECT_EQ(p.rusak, !biasa && work);
            EXPECT_EQ(effects(p, "Partikel Kotor") + effects(p, "Partikel Rusak"), work ? 1 : 0);
            EXPECT_FLOAT_EQ(p.price, biasa ? 15.0f : 220.0f) << "a good item still gets its price";
        }
}

// Each category looks at its own tutorial flag. The radio is broken without a draw and leaves the
// 10 in the queue; the kettle then takes that 10, which is below 50, and comes out good.
TEST_F(WorldItem, OnlyTheMatchingTutorialStepCounts) {
    tutorial->progressTutorial[ItemPrefab::kTutorialBersihin] = true;  // cleaning learnt, repair not
    s.random().queue(10);
    EXPECT_TRUE(found(*radio).rusak);
    EXPECT_EQ(s.random().queued(), 1u);
    EXPECT_FALSE(found(*ceret).kotor);
}

// Setup copies the price into the item, so a later change to the entry reaches only items set up
// after it.
TEST_F(WorldItem, ItemFoundBeforeAPriceChangeKeepsItsPrice) {
    ItemPrefab& before = found(*radio);
    radio->harga = 300.0f;  // the market news moved it
    ItemPrefab& after = found(*radio);
    EXPECT_FLOAT_EQ(before.price, 220.0f);
    EXPECT_FLOAT_EQ(after.price, 300.0f);
}

// Stands in for the cleaning and repair panels: records what was opened on which item.
class Panel final : public eng::Component, public PanelBarang {
    ENG_COMPONENT(Panel)
public:
    // A list rather than a flag, so opening a panel twice fails the comparison as well.
    std::vector<const ItemPrefab*> opened;
    void Setup(ItemPrefab& item) override { opened.push_back(&item); }
};

TEST_F(WorldItem, InteractFollowsTheLeftHandTool) {
    ItemPrefab& dirty = found(*ceret);
    ItemPrefab& broken = found(*radio);
    Panel& bersihin = s.create("BersihinBarang").add<Panel>();
    Panel& betulin = s.create("BetulinBarang").add<Panel>();
    // Both items get both panels, so opening the wrong one would show up instead of ending in the
    // missing-panel branch.
    for (ItemPrefab* p : {&dirty, &broken}) {
        p->bersihinBarang = &bersihin;
        p->betulinBarang = &betulin;
    }
    struct Case {
        int tool;
        ItemPrefab* item;
        Panel* opens;  // nullptr: nothing at all
    };
    const Case cases[] = {
        {2, &dirty, &bersihin},
        {2, &broken, nullptr},  // sponge on a clean, broken item
        {3, &broken, &betulin},
        {3, &dirty, nullptr},   // screwdriver on an intact, dirty item
        {1, &dirty, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // Flag 0 stands for an empty hand, 2 for the sponge and 3 for the screwdriver. Exactly one
        // is set in each case.
        gv->tool = {false, false, false, false};
        gv->tool[static_cast<std::size_t>(c.tool)] = true;
        bersihin.opened.clear();
        betulin.opened.clear();
        c.item->Interact();
        // Both panels are compared each time: the expected one must hold just this item and the
        // other nothing. When opens is null, neither pointer matches and both must be empty.
        for (Panel* p : {&bersihin, &betulin})
            EXPECT_EQ(p->opened, p == c.opens ? std::vector<const ItemPrefab*>{c.item} : std::vector<const ItemPrefab*>{});
        // A tool that does not fit stays silent; only the empty hand gives the player a message.
        EXPECT_TRUE(messages->notificationQueue.empty());
        EXPECT_FALSE(messages->isShowingNotification);
    }
    // With flag 2 also set, the sponge would open the cleaning panel for this dirty item, so the
    // message proves that flag 0 is tested first.
    gv->tool = {true, false, true, true};  // no tool wins over any other flag
    bersihin.opened.clear();
    dirty.Interact();
    EXPECT_TRUE(messages->isShowingNotification);
    EXPECT_TRUE(eng::devlog().contains("tangan kiri kosong"));
    EXPECT_TRUE(bersihin.opened.empty());

    // A scene without the panel: a developer-log line, nothing for the player.
    gv->tool = {false, false, true, false};
    dirty.bersihinBarang = nullptr;
    // Emptied so that the line looked for below can only come from this Interact.
    eng::devlog().clear();
    dirty.Interact();
    EXPECT_TRUE(eng::devlog().contains("no BersihinBarang to open"));
}

TEST_F(WorldItem, FinishedWorkClearsItsFlagAndItsOwnEffect) {
    ItemPrefab& c = found(*ceret);
    c.SudahDibersihin();
    // The count below includes children that are still waiting to be destroyed, so a step must
    // pass before it can reach zero.
    s.step();
    EXPECT_FALSE(c.kotor);
    EXPECT_EQ(c.object().children().size(), 0u);
    EXPECT_FALSE(c.partikel);
    ItemPrefab& r = found(*radio);
    r.SudahDibenerin();
    s.step();
    EXPECT_FALSE(r.rusak);
    EXPECT_EQ(r.object().children().size(), 0u);
}

TEST_F(WorldItem, LoadedItemGetsItsEffectsBackWithoutSetup) {
    // As the save kit leaves it: fields restored before the component starts.
    auto* o = s.instantiate(ceret->prefab);
    auto* p = o->get<ItemPrefab>();
    // These fields must be written before the first step, because the component reads them when it
    // starts. The price of 12 differs from the entry's 15 and would be overwritten if Setup ran.
    p->items = ceret;
    p->price = 12.0f;
    p->kotor = true;
    s.step();
    EXPECT_EQ(effects(*p, "Partikel Kotor"), 1);
    EXPECT_FLOAT_EQ(p->price, 12.0f);

    // Both flags (an old or edited save): each piece of work takes only its own effect away.
    auto* q = s.instantiate(radio->prefab)->get<ItemPrefab>();
    q->rusak = q->kotor = true;
    s.step();
    EXPECT_EQ(effects(*q, "Partikel Rusak"), 1);
    EXPECT_EQ(effects(*q, "Partikel Kotor"), 1);
    q->SudahDibenerin();
    s.step();
    EXPECT_EQ(effects(*q, "Partikel Rusak"), 0);
    EXPECT_EQ(effects(*q, "Partikel Kotor"), 1) << "still dirty, still shows it";
    q->SudahDibersihin();
    s.step();
    EXPECT_EQ(q->object().children().size(), 0u);
}

TEST_F(WorldItem, MissingEffectTemplateIsLoggedAndTheConditionStillSet) {
    // Effects are found by position: 0 is broken, 1 is dirty. The list is cut before the item is
    // placed, because the item takes its effects from it at the start.
    gv->listPartikel = {{"Partikel Rusak"}};
    ItemPrefab& c = found(*ceret);
    EXPECT_TRUE(c.kotor);
    EXPECT_FALSE(c.partikel);
    EXPECT_TRUE(eng::devlog().contains("no condition effect 1"));
}

// The script argument is an entry's object path behind an "@"; the fixture names that object
// "Katalog " plus the item name. The operation only starts the set-up, so the usual wait must pass
// before the entry can be read. An unknown path must answer differently from the call that worked.
TEST_F(WorldItem, ScriptSetupTakesTheEntryByPath) {
    ItemPrefab& p = place(*radio);
    auto op = eng::findOp(p, "Setup");
    ASSERT_TRUE(op);
    EXPECT_EQ(op->fn(eng::Args({"@Katalog Radio Antik"})), "");
    s.runSeconds(0.15);
    EXPECT_TRUE(p.items == radio);
    EXPECT_NE(op->fn(eng::Args({"@Tidak Ada"})), "");
}

}  // namespace
}  // namespace lapak::test
