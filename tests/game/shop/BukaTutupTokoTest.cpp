// The shop sign and the shop zone in the real town.
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "game/shop/ShopFixture.h"
#include "game/shop/TriggerToko.h"

namespace lapak {
namespace {

using test::Shop;

TEST(BukaTutupToko, UsingTheSignTwiceOpensThenClosesAndItsFaceFollows) {
    Shop t;
    auto& sign = t.one<BukaTutupToko>();
    // Both uses below are toggles, so a shop that started open would reverse every later
    // expectation; the test stops here instead.
    ASSERT_FALSE(t.gv->bukaToko);
    EXPECT_EQ(sign.spriteRenderer->materials.at(0), sign.spriteTutup);
    sign.Interact();
    EXPECT_TRUE(t.gv->bukaToko);
    EXPECT_EQ(sign.spriteRenderer->materials.at(0), sign.spriteBuka);
    sign.Interact();
    EXPECT_FALSE(t.gv->bukaToko);
    EXPECT_EQ(sign.spriteRenderer->materials.at(0), sign.spriteTutup);
    // Compares the whole list, so a repeated, extra or swapped message fails too.
    EXPECT_EQ(t.sent(), (std::vector<std::string>{"toko dibuka", "toko ditutup"}));
}

TEST(BukaTutupToko, AfterClosingTimeTheClockClosesAnOpenedShopInTheNextFrame) {
    Shop t;
    auto& sign = t.one<BukaTutupToko>();
    // jamFloat is a fraction of the day: with batasJamKerja at 21, this gives 21.5 / 24, about
    // 0.896, half an hour past closing.
    t.gv->jamFloat = (t.gv->batasJamKerja + 0.5f) / 24.0f;
    t.s.step();
    sign.Interact();
    // The sign still opens the shop after hours; the step that follows is what closes it.
    EXPECT_EQ(t.sent(), std::vector<std::string>{"toko dibuka"});
    t.s.step();
    EXPECT_FALSE(t.gv->bukaToko);
    EXPECT_FALSE(sign.tampakBuka());
    EXPECT_EQ(sign.spriteRenderer->materials.at(0), sign.spriteTutup);
}

TEST(TriggerToko, KeepsWhetherThePlayerIsInsideTheShop) {
    Shop t;
    eng::SceneObject& player = *t.s.findWithTag("Player");
    auto move = [&](glm::vec3 p) {
        player.transform.setPosition(p);
        // Setting the position alone runs no frames; ditoko is read only after 0.2 seconds of
        // simulation.
        t.seconds(0.2);
    };
    move({-7.0f, 0.2f, 3.0f});
    EXPECT_FALSE(t.gv->ditoko);
    move({-7.0f, 0.2f, -3.0f});
    EXPECT_TRUE(t.gv->ditoko);
    // Going back out checks that leaving clears the flag, not just that entering sets it.
    move({-7.0f, 0.2f, 3.0f});
    EXPECT_FALSE(t.gv->ditoko);
}

}  // namespace
}  // namespace lapak
