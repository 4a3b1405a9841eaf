/*
 * Exercises the small interface pieces at the top of the screen: the press animation of a button,
 * the menu that unfolds and folds, and a tab bar that shows one page at a time. Their animations
 * run on scene time, so the tests advance the clock by fractions of a second and look at scales
 * and fill amounts on the way. Sounds and opened links are read from recorded lists, which are
 * cleared first so that earlier entries don't count.
 */
#include <gtest/gtest.h>

#include <string>

#include "../core/TownFixture.h"
#include "engine/Links.h"
#include "engine/Tween.h"
#include "game/menu/AnimasiButotn.h"
#include "game/menu/MenuButtonAtas.h"
#include "game/menu/NavigasiPanel.h"
#include "game/menu/Settings.h"

namespace lapak::test {
namespace {

TEST(AnimasiButotn, TwoQuickPressesBothEndAtScaleOneWithAClickEach) {
    Town t;
    auto& o = t.s.create("Tombol", t.s.findPath("/Canvas/Hud"));
    o.add<eng::RectTransform>();
    o.add<eng::Image>();
    auto& button = o.add<eng::Button>();
    o.add<AnimasiButotn>().audioManager = &t.one<AudioManager>();
    t.s.step();
    t.s.audio().clearEvents();
    button.click();
    t.seconds(0.1);
    EXPECT_LT(o.transform.localScale.x, 1.0f);
    button.click();
    t.seconds(0.15);
    // The second press begins while the first is still running, so the scale must stay clearly
    // below 1 here and still come to rest at exactly 1 later.
    EXPECT_LT(o.transform.localScale.x, 0.95f);  // both presses pull at it
    t.seconds(1.0);
    EXPECT_FLOAT_EQ(o.transform.localScale.x, 1.0f);
    int clicks = 0;
    // The comparison adds 1 for a matching cue and 0 for another.
    for (const std::string& cue : t.oneShots()) clicks += cue == "button";
    EXPECT_EQ(clicks, 2);

    // Switched off mid-press, it stays where it was rather than being moved behind its back.
    button.click();
    t.seconds(0.1);
    o.setActive(false);
    t.seconds(0.5);
    // The animation must not finish on a switched-off object: the scale it had on the way down is
    // kept.
    EXPECT_LT(o.transform.localScale.x, 1.0f);
}

TEST(MenuButtonAtas, UnfoldsFoldsOpensSettingsAndTheReportLink) {
    Town t;
    auto& menu = t.one<MenuButtonAtas>();
    EXPECT_TRUE(menu.objShow->activeSelf());
    EXPECT_FALSE(menu.objIsi->activeSelf());
    menu.buttonShow->click();
    EXPECT_FALSE(menu.objShow->activeSelf());
    EXPECT_TRUE(menu.objIsi->activeSelf());
    t.seconds(0.25);
    // The wide tolerance takes anything from 0.25 to 0.75, enough to show the fill is under way
    // without fixing its curve.
    EXPECT_NEAR(menu.imageIsi->fillAmount, 0.5f, 0.25f);
    t.seconds(0.3);
    EXPECT_FLOAT_EQ(menu.imageIsi->fillAmount, 1.0f);

    eng::links().clear();
    menu.buttonReportBug->click();
    ASSERT_EQ(eng::links().opened().size(), 1u);
    EXPECT_EQ(eng::links().opened()[0], menu.linkLaporan);
    // The contents stay active until the fold has run, or the animation would have nothing to
    // show.
    EXPECT_TRUE(menu.objIsi->activeSelf());  // folding up
    t.seconds(0.55);
    EXPECT_FALSE(menu.objIsi->activeSelf());
    EXPECT_TRUE(menu.objShow->activeSelf());

    menu.Show();
    t.seconds(0.5);
    menu.buttonPengaturan->click();
    EXPECT_EQ(t.one<PlatformManager>().ui.get(), t.one<Settings>().panelUi.get());
    t.seconds(0.6);
    // Opening the settings folds the menu as the report link does, so its unfold button is back.
    EXPECT_TRUE(menu.objShow->activeSelf());
}

TEST(NavigasiPanel, ShowsOnePageAndTintsItsTab) {
    Town t;
    auto& nav = t.s.findByName("Sistem")->add<NavigasiPanel>();
    for (int i = 0; i < 3; ++i) {
        auto& tab = t.s.create("Tab" + std::to_string(i));
        nav.listImageButtonNav.push_back(&tab.add<eng::Image>());
        nav.content.push_back(&t.s.create("Page" + std::to_string(i)));
    }
    nav.GantiNav(1);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(nav.content[i]->activeSelf(), i == 1);
        EXPECT_EQ(nav.listImageButtonNav[i]->color, i == 1 ? nav.colorNavSelected : nav.colorNavNormal);
    }
    // An index outside the list matches no page, so all of them are hidden and nothing is indexed
    // with it.
    nav.GantiNav(-1);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(nav.content[i]->activeSelf());
}

}  // namespace
}  // namespace lapak::test
