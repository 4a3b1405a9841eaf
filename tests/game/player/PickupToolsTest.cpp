/*
 * Checks the left-hand tool panel in the town scene: opening it with T or the "Tools" button,
 * choosing a tool, and the effect on gv->tool, the models in listTools and the icon. Choices are
 * made by clicking the panel's buttons or by calling PickupTools directly. Restored choices are
 * written into gv->tool before the step that reads them. The last test follows a chosen tool on to
 * the interact button of RaycastMaster.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/TownFixture.h"
#include "game/items/ItemList.h"
#include "game/items/ItemPrefab.h"
#include "game/player/PickupTools.h"
#include "game/player/RaycastMaster.h"

namespace lapak::test {
namespace {

// The references are looked up after the Town base is built, so the scene's objects already exist
// by then.
struct Tools : Town {
    PickupTools& tools = one<PickupTools>();
    PlatformManager& panels = one<PlatformManager>();
    eng::SceneObject& panel = at("/Canvas/PanelTools");
    void press(const char* key) {
        s.input().pressKey(key);
        s.step();
    }
    // Index i is the same tool in listTools and in gv->tool.
    bool shown(std::size_t i) { return gv->listTools[i]->activeSelf(); }
};

TEST(PickupTools, TSlidesThePanelInAndAChoiceSetsTheHandAndItsIcon) {
    Tools t;
    t.press("T");
    EXPECT_EQ(t.panels.ui.get(), &t.panel);
    EXPECT_FALSE(t.gv->waktu) << "a panel like the others";
    auto& rt = *t.panel.get<eng::RectTransform>();
    EXPECT_GT(rt.anchoredPosition.y, t.tools.posX2 + 100.0f) << "starts below, at posX1";
    EXPECT_TRUE(t.at("/Canvas/PanelTools/ButtonKosong/Tanda").activeSelf()) << "the choice now is marked";
    // The slide must have ended by now, exactly on posX2 and not merely near it.
    t.seconds(1.05);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.y, t.tools.posX2);

    const struct {
        const char* button;
        // Exactly one flag is set in each row, and its position equals model.
        std::vector<bool> tool;
        std::size_t model;
        const char* icon;
    } rows[] = {{"ButtonSpons", {false, false, true, false}, 2, "spons"},
                {"ButtonObeng", {false, false, false, true}, 3, "obeng"},
                {"ButtonKosong", {true, false, false, false}, 0, "tangan"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        // A choice closes the panel, so later rounds must open it again. In the first round it is
        // already open, and another T would close it.
        if (!t.tools.open()) t.press("T");
        ASSERT_TRUE(t.at(std::string("/Canvas/PanelTools/") + row.button).get<eng::Button>()->click());
        EXPECT_EQ(t.gv->tool, row.tool);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(t.shown(i), i == row.model) << i;
        EXPECT_EQ(t.tools.imageInteract->sprite, row.icon);
        EXPECT_FALSE(t.panel.activeSelf());
        EXPECT_TRUE(t.gv->waktu);
    }
    // The empty hand on an item says so.
    t.gv->tool = {true, false, false, false};
    auto* item = t.s.instantiate("Item Radio Transistor");
    ASSERT_NE(item, nullptr);
    t.s.step();
    item->get<ItemPrefab>()->Interact();
    t.s.step();
    // The whole list is compared, so this must be the one message standing at this point.
    EXPECT_EQ(t.entries(), std::vector<std::string>{"tangan kiri kosong"});
}

TEST(PickupTools, TTogglesAndWaitsForOtherPanelsAndAuctions) {
    Tools t;
    t.press("T");
    t.press("T");
    EXPECT_EQ(t.panels.ui.get(), nullptr) << "T again takes it away";
    // T must neither close this panel nor replace it, though it closes its own.
    t.panels.BukaUi(&t.at("/Canvas/PanelInventory"));
    t.press("T");
    EXPECT_EQ(t.panels.ui.get(), &t.at("/Canvas/PanelInventory")) << "not over another panel";
    t.panels.TutupUi();
    // With no panel open, canMove alone has to hold T back.
    t.gv->canMove = false;  // held at an auction
    t.press("T");
    EXPECT_EQ(t.panels.ui.get(), nullptr);
    t.gv->canMove = true;
    t.s.input().pressButton("Tools");  // the phone's "Alat"
    t.s.step();
    EXPECT_EQ(t.panels.ui.get(), &t.panel);
}

TEST(PickupTools, TheRestoredChoiceShowsAtStartAndABadOneEmptiesTheHand) {
    {
        Town t(false);
        t.gv->tool = {false, false, false, true};  // as a load leaves it
        t.s.step();
        EXPECT_TRUE(t.gv->listTools[3]->activeSelf());
        EXPECT_FALSE(t.gv->listTools[2]->activeSelf());
        EXPECT_EQ(t.one<PickupTools>().imageInteract->sprite, "obeng");
    }
    // The four shapes are two tools at once, too few flags, none, and too many. All must end as
    // the empty hand with four flags.
    for (const std::vector<bool>& bad : {std::vector<bool>{false, false, true, true}, std::vector<bool>{false, false},
                                         std::vector<bool>{}, std::vector<bool>(9, false)}) {
        Town t(false);
        t.gv->tool = bad;
        t.s.step();
        EXPECT_EQ(t.gv->tool, (std::vector<bool>{true, false, false, false}));
        EXPECT_TRUE(eng::devlog().contains("the left hand starts empty"));
        for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(t.gv->listTools[i]->activeSelf());
    }
    Tools t;
    // One index past the end and one below zero: both must leave the choice as it was.
    t.tools.SetTool(7);
    t.tools.SetTool(-1);
    EXPECT_EQ(t.gv->tool, (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(eng::devlog().contains("no left-hand tool 7"));
}

TEST(PickupTools, TheInteractButtonShowsTheToolWhileAnItemIsAimedAt) {
    Tools t;
    t.tools.PickupSponge();
    auto& ray = t.one<RaycastMaster>();
    ray.imageInteract->sprite = "gudang";  // left by an earlier target
    auto* item = t.s.instantiate("Item Radio Transistor");
    ASSERT_NE(item, nullptr);
    auto* eye = ray.playerCamera.get();
    // Places the item 1.2 units straight ahead of the camera, so the ray meets it whichever way
    // the camera faces.
    item->transform.setPosition(eye->transform().position() + eye->transform().forward() * 1.2f);
    item->get<ItemPrefab>()->items = t.one<ItemList>().all().front();
    t.s.run(3);
    // Stops here if the ray found something else, since the sprite would then say nothing about
    // this item.
    ASSERT_EQ(ray.objRaycast.get(), item);
    EXPECT_EQ(ray.imageInteract->sprite, "spons");
}

}  // namespace
}  // namespace lapak::test
