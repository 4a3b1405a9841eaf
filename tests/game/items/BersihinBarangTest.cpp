/*
 * Plays the item-cleaning panel from opening to reward. Interact or Setup opens it on a dirty item
 * with ten stains; each tap takes one stain off listButton at once and adds 10%, and the last one
 * clears kotor, shows the reward and adds experience. A tapped stain's object stays until the end
 * of the frame, so the tests step the scene before they count the area's children. Queued random
 * draws fix the stains' places where a test checks them.
 */
#include <gtest/gtest.h>

#include "PerbaikanFixture.h"
#include "engine/Random.h"
#include "engine/ui/Widgets.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak::test {
namespace {

TEST(BersihinBarang, TenTapsCleanTheItemAndGiveTheRewardOnce) {
    Bengkel t;
    ItemPrefab& item = t.barang(ItemCategory::Biasa);
    const float before = t.gv->progressLevel;
    // With only the third flag set, Interact opens the cleaning panel.
    t.gv->tool = {false, false, true, false};
    item.Interact();
    EXPECT_EQ(t.one<PlatformManager>().ui.get(), t.bersihin->panelBersihinBarang.get());
    EXPECT_EQ(t.bersihin->textProgress->text, "Kebersihan (0%)");
    ASSERT_EQ(t.bersihin->listButton.size(), 10u);
    EXPECT_EQ(t.bersihin->imageItem->sprite, item.items->gambar + " besar") << "the large copy of its picture";

    eng::SceneObject& first = *t.bersihin->listButton.items.back();
    first.get<eng::Button>()->click();
    EXPECT_EQ(t.bersihin->textProgress->text, "Kebersihan (10%)");
    // A second tap on the same stain in that frame counts for nothing.
    EXPECT_FALSE(first.get<eng::Button>()->click());
    // Goes past the button straight to the handler, which must refuse the removed stain by itself;
    // counting it would give 20% for one stain.
    t.bersihin->HapusNoda(first);
    EXPECT_EQ(t.bersihin->progress, 10);
    // Interact again on the same item while its panel is open: the work goes on.
    item.Interact();
    EXPECT_EQ(t.bersihin->progress, 10);
    EXPECT_EQ(t.bersihin->listButton.size(), 9u);
    t.s.step();
    // Cleared here so the count below covers only the nine taps left: nine clicks plus the final
    // "menang" make 10.
    t.s.audio().clearEvents();
    t.tapAll();
    EXPECT_EQ(t.bersihin->textProgress->text, "Kebersihan (100%)");
    EXPECT_EQ(t.bersihin->progress, 100);
    EXPECT_FALSE(item.kotor);
    EXPECT_TRUE(t.bersihin->reward->activeSelf());
    EXPECT_EQ(t.bersihin->textExp->text, "+2 Exp");
    EXPECT_FLOAT_EQ(t.gv->progressLevel, before + 2.0f);
    EXPECT_EQ(t.oneShots().size(), 10u) << "nine taps, each with the HUD's click, and the last";
    EXPECT_EQ(t.oneShots().back(), "menang");
    EXPECT_TRUE(t.one<TutorialManager>().stepDone(5));
    EXPECT_LT(t.bersihin->fillReward->fillAmount, 0.2f);
    t.seconds(1.1);
    EXPECT_FLOAT_EQ(t.bersihin->fillReward->fillAmount, 1.0f);

    // "Lanjut" closes the panel.
    t.at("/Canvas/PanelBersihin/Reward/Kartu/ButtonLanjut").get<eng::Button>()->click();
    EXPECT_FALSE(t.bersihin->panelBersihinBarang->activeSelf());
    EXPECT_EQ(t.bersihin->textProgress->text, "Kebersihan");
}

TEST(BersihinBarang, ExperienceGrowsWithRarity) {
    const struct {
        ItemRarity rarity;
        int exp;
    } rows[] = {{ItemRarity::Common, 2}, {ItemRarity::Uncommon, 3}, {ItemRarity::Rare, 4}, {ItemRarity::Epic, 5},
                {ItemRarity::Legendary, 6}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.rarity));
        Bengkel t;
        // Setup opens the panel without a tool or Interact, and a new scene per row keeps one
        // reward out of the next.
        t.bersihin->Setup(t.barang(ItemCategory::Biasa, row.rarity));
        t.tapAll();
        EXPECT_EQ(t.bersihin->exp, row.exp);
        EXPECT_EQ(t.bersihin->textExp->text, "+" + std::to_string(row.exp) + " Exp");
    }
}

TEST(BersihinBarang, StainsFallInsideTheAreaAndReopeningStartsAfresh) {
    Bengkel t;
    ItemPrefab& item = t.barang(ItemCategory::Biasa);
    // The first stain at the corners of its range: x from -180 to 179, y from -228 to 227.
    t.s.random().queue(0);
    // Each stain draws its picture index, x and y in that order, so the six queued values place
    // two stains and the other eight draw freely.
    t.s.random().queue(-180);
    t.s.random().queue(-228);
    t.s.random().queue(4);
    t.s.random().queue(179);
    t.s.random().queue(227);
    t.bersihin->Setup(item);
    auto pos = [&](std::size_t i) { return t.bersihin->listButton[i]->get<eng::RectTransform>()->anchoredPosition; };
    EXPECT_EQ(pos(0), glm::vec2(-180.0f, -228.0f));
    EXPECT_EQ(pos(1), glm::vec2(179.0f, 227.0f));
    EXPECT_EQ(t.bersihin->listButton[0]->get<eng::Image>()->sprite, t.bersihin->sprites[0]);
    EXPECT_EQ(t.bersihin->listButton[1]->get<eng::Image>()->sprite, t.bersihin->sprites[4]);
    // The whole rectangle is compared, not the centre, so a stain at the outermost position must
    // fit with its full size.
    const eng::UiRect area = t.bersihin->rectTransformParent->worldRect();
    for (std::size_t i : {0u, 1u}) {
        const eng::UiRect r = t.bersihin->listButton[i]->get<eng::RectTransform>()->worldRect();
        EXPECT_TRUE(r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h) << i;
    }

    // Closed at 60 %: the item stays dirty, and the next opening shows ten new stains from 0 %.
    for (int i = 0; i < 6; ++i) {
        t.bersihin->listButton.items.back()->get<eng::Button>()->click();
        t.s.step();
    }
    t.at("/Canvas/PanelBersihin/Kartu/ButtonTutup").get<eng::Button>()->click();
    t.s.step();
    EXPECT_TRUE(item.kotor);
    // Six taps leave four stains, and closing has to remove those as well.
    EXPECT_EQ(t.at("/Canvas/PanelBersihin/Kartu/Area").children().size(), 1u) << "only the picture is left";
    t.bersihin->Setup(item);
    EXPECT_EQ(t.bersihin->textProgress->text, "Kebersihan (0%)");
    EXPECT_EQ(t.bersihin->listButton.size(), 10u);

    // Closed by another panel opening over it (no reset): its stains still do not come back.
    t.one<PlatformManager>().BukaUi(&t.at("/Canvas/PanelInventory"));
    t.bersihin->Setup(item);
    t.s.step();
    // The ten new stains and the picture. Setup has to drop the ten left from the opening before,
    // or the area would hold 21.
    EXPECT_EQ(t.at("/Canvas/PanelBersihin/Kartu/Area").children().size(), 11u);
}

}  // namespace
}  // namespace lapak::test
