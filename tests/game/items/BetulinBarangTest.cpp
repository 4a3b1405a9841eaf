#include <gtest/gtest.h>

#include <sstream>

#include "PerbaikanFixture.h"
#include "engine/Random.h"
#include "engine/script/ScriptDriver.h"
#include "engine/script/ScriptParser.h"
#include "engine/ui/Widgets.h"
#include "game/items/IconDrag.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak::test {
namespace {

struct Perbaikan : ::testing::Test {
    Bengkel t;
    ItemPrefab* item = nullptr;
    void open(ItemRarity rarity = ItemRarity::Common) {
        item = &t.barang(ItemCategory::Elektronik, rarity);
        t.gv->tool = {false, false, false, true};
        item->Interact();
        t.seconds(0.6);  // the panel has popped in
    }
    IconDrag& icon(std::size_t i) { return *t.betulin->listIcon[i]; }
    // The pointer drags icon i to `offset` from its target's centre (as the window's drag events
    // arrive: one at the start, then where the pointer is).
    void dragTo(std::size_t i, glm::vec2 offset) {
        icon(i).OnDrag(Bengkel::centre(*icon(i)._rectTransform) + glm::vec2(2.0f, 0.0f));
        icon(i).OnDrag(Bengkel::centre(*icon(i).target) + offset);
    }
};

TEST_F(Perbaikan, AnIconSnapsOnlyWithinFiftyOfItsTarget) {
    open();
    EXPECT_EQ(t.betulin->textProgress->text, "Perbaikan (0%)");
    const glm::vec2 goal = Bengkel::centre(*icon(0).target);
    for (float off : {51.0f, 50.0f}) {
        dragTo(0, {off, 0.0f});
        EXPECT_TRUE(icon(0).canDrag) << off;
        EXPECT_EQ(Bengkel::centre(*icon(0)._rectTransform), goal + glm::vec2(off, 0.0f)) << "stays where dropped";
    }
    EXPECT_EQ(t.betulin->progress, 0);
    dragTo(0, {30.0f, -35.0f});  // 46 from the target
    EXPECT_FALSE(icon(0).canDrag);
    EXPECT_EQ(t.betulin->textProgress->text, "Perbaikan (20%)");
    t.seconds(0.3);
    EXPECT_EQ(Bengkel::centre(*icon(0)._rectTransform), goal) << "tweened onto its target";
    // Snapped, it no longer follows the pointer, and counts once.
    icon(0).OnDrag(goal + glm::vec2(0.0f, 10.0f));
    EXPECT_EQ(Bengkel::centre(*icon(0)._rectTransform), goal);
    EXPECT_EQ(t.betulin->progress, 20);
    // Another part's target does not take it.
    dragTo(1, {0.0f, 0.0f});
    icon(2).OnDrag(Bengkel::centre(*icon(1).target));
    EXPECT_TRUE(icon(2).canDrag);
    EXPECT_EQ(t.betulin->progress, 40);
}

TEST_F(Perbaikan, FivePartsRepairTheItemWithExperienceByRarity) {
    const struct {
        ItemRarity rarity;
        int exp;
    } rows[] = {{ItemRarity::Common, 1}, {ItemRarity::Rare, 3}, {ItemRarity::Legendary, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.rarity));
        open(row.rarity);
        const float before = t.gv->progressLevel;
        t.s.audio().clearEvents();
        for (std::size_t i = 0; i < 5; ++i) dragTo(i, {0.0f, 0.0f});
        EXPECT_EQ(t.betulin->textProgress->text, "Perbaikan (100%)");
        EXPECT_FALSE(item->rusak);
        EXPECT_TRUE(t.betulin->reward->activeSelf());
        EXPECT_EQ(t.betulin->textExp->text, "+" + std::to_string(row.exp) + " Exp");
        EXPECT_FLOAT_EQ(t.gv->progressLevel, before + static_cast<float>(row.exp));
        EXPECT_EQ(t.oneShots(), std::vector<std::string>{"menang"});
        EXPECT_TRUE(t.one<TutorialManager>().stepDone(6));
        t.at("/Canvas/PanelBetulin/Reward/Kartu/ButtonLanjut").get<eng::Button>()->click();
        EXPECT_FALSE(t.betulin->panelBetulinBarang->activeSelf());
    }
}

TEST_F(Perbaikan, ReopeningPutsThePartsBackAndScattersTheTargetsAnew) {
    open();
    std::vector<glm::vec2> start;
    for (std::size_t i = 0; i < 5; ++i) start.push_back(icon(i).posisiAwal);
    for (std::size_t i = 0; i < 5; ++i) dragTo(i, {0.0f, 0.0f});
    t.seconds(0.3);
    t.at("/Canvas/PanelBetulin/Reward/Kartu/ButtonLanjut").get<eng::Button>()->click();
    // The next item: targets where the draws put them (the ends of their range), parts at home.
    const int draws[] = {-180, -228, 179, 227, 0, 0, 10, -10, -50, 60};
    for (int d : draws) t.s.random().queue(d);
    ItemPrefab& next = t.barang(ItemCategory::Elektronik);
    t.betulin->Setup(next);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.betulin->listRectImage[i]->anchoredPosition,
                  glm::vec2(static_cast<float>(draws[2 * i]), static_cast<float>(draws[2 * i + 1])));
        EXPECT_TRUE(icon(i).canDrag);
        EXPECT_EQ(icon(i)._rectTransform->anchoredPosition, start[i]);
    }
    EXPECT_EQ(t.betulin->progress, 0);
    EXPECT_EQ(t.betulin->textProgress->text, "Perbaikan (0%)");
    EXPECT_FALSE(t.betulin->reward->activeSelf());
    // A part's home in the tray lies out of reach of every place a target can take.
    t.seconds(0.6);
    const eng::UiRect area = t.betulin->rectTransformParent->worldRect();
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_GT(Bengkel::centre(*icon(i)._rectTransform).x - (area.x + area.w * 0.5f + 179.0f), 50.0f) << i;
}

TEST_F(Perbaikan, TheScriptDriverDragsAPartOntoItsTarget) {
    open();
    eng::script::Script script;
    eng::script::ScriptError err;
    ASSERT_TRUE(eng::script::parseScript("drag /Canvas/PanelBetulin/Kartu/PartSekrup onto BetulinBarang.listRectImage[0] 51 0\n"
                                         "expect IconDrag.canDrag == true\n"
                                         "drag /Canvas/PanelBetulin/Kartu/PartSekrup onto BetulinBarang.listRectImage[0]\n"
                                         "expect IconDrag.canDrag == false\n"
                                         "expect BetulinBarang.progress == 20\n",
                                         "t.lapak", script, err))
        << err.message;
    std::ostringstream out, errs;
    eng::script::ScriptDriver driver(t.s, script, out, errs);
    ASSERT_TRUE(driver.check()) << errs.str();
    while (driver.beforeFrame()) t.s.step();
    EXPECT_EQ(driver.exitCode(), 0) << errs.str();
}

}  // namespace
}  // namespace lapak::test

namespace lapak::test {
namespace {

TEST(PerbaikanData, DesignerDataProblemsGoToTheLogAndThePanelsStillOpen) {
    {
        Town t(false);
        auto& betulin = t.one<BetulinBarang>();
        betulin.listIcon.items.pop_back();  // a scene with four parts
        t.s.step();
        EXPECT_TRUE(eng::devlog().contains("4 parts and 5 targets"));
    }
    Bengkel t;
    // An entry without a picture: the panel shows none rather than a white square.
    ItemPrefab& radio = t.barang(ItemCategory::Elektronik);
    radio.items->gambar.clear();
    t.betulin->Setup(radio);
    EXPECT_FALSE(t.betulin->imageBarang->object().activeSelf());
    EXPECT_TRUE(eng::devlog().contains("has no picture"));
    t.one<PlatformManager>().TutupUi();
    // No stain looks and a stain template that is not there: logged, and the panel opens empty.
    t.bersihin->sprites.clear();
    t.bersihin->prefabNoda = {"Noda Hilang"};
    eng::devlog().clear();
    t.bersihin->Setup(t.barang(ItemCategory::Biasa));
    EXPECT_EQ(t.bersihin->listButton.size(), 0u);
    EXPECT_TRUE(eng::devlog().contains("Noda Hilang"));
    EXPECT_EQ(t.bersihin->textProgress->text, "Kebersihan (0%)");
}

}  // namespace
}  // namespace lapak::test
