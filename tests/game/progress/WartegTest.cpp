// Bang Jon's stall in the real town: the menu's ten buttons with their prices and amounts, the
// refusal, the panel that stays open, and the tutorial step only a purchase ticks off.
#include <gtest/gtest.h>

#include "../core/TownFixture.h"
#include "engine/ui/Widgets.h"
#include "game/player/RaycastMaster.h"
#include "game/progress/MakanDanMinum.h"
#include "game/progress/Warteg.h"

namespace lapak::test {
namespace {

struct Stall : ::testing::Test {
    // Must stay the first member: members are initialised in the order they are declared, and the
    // two references below are looked up in this town.
    Town t;
    Warteg& warteg = t.one<Warteg>();
    TutorialManager& tutorial = t.one<TutorialManager>();
    void SetUp() override {
        t.gv->progressMakanan = 10.0f;
        t.gv->progressMinuman = 10.0f;
    }
    // Counts from 0: buttons 0 to 4 are dishes and 5 to 9 are drinks.
    eng::Button& button(int i) { return *warteg.buttons[static_cast<std::size_t>(i)]; }
};

TEST_F(Stall, TheRayOpensTheMenuAndItStaysOpenThroughSeveralPurchases) {
    ASSERT_TRUE(t.one<RaycastMaster>().warteg);
    t.one<RaycastMaster>().warteg->Interact();
    t.seconds(0.6);
    ASSERT_EQ(t.one<PlatformManager>().ui.get(), warteg.panelWarteg.get());
    EXPECT_FALSE(t.gv->waktu);
    t.gv->uangPemain = 100.0f;
    // A dish for 2, a drink for 1 and a dish for 5 leave 92 of the 100. Food gains 20 + 40 and
    // drink 20, which keeps both below their caps so every amount shows in full.
    for (int i : {0, 5, 1}) {
        ASSERT_TRUE(button(i).click());
        t.s.step();
        EXPECT_TRUE(warteg.panelWarteg->activeSelf());
    }
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 100.0f - 2 - 1 - 5);
    EXPECT_FLOAT_EQ(t.gv->progressMakanan, 10.0f + 20 + 40);
    EXPECT_FLOAT_EQ(t.gv->progressMinuman, 10.0f + 20);
    // The close button hands the player back.
    ASSERT_TRUE(warteg.panelWarteg->child("Kartu")->child("ButtonTutup")->get<eng::Button>()->click());
    EXPECT_FALSE(warteg.panelWarteg->activeSelf());
    EXPECT_TRUE(t.gv->waktu);
}

// Checks each button against the two tables by index, and also that the other level stays at 0, so
// a drink wired as a dish would be noticed.
TEST_F(Stall, EachButtonChargesItsPriceAndFillsItsOwnLevel) {
    const int prices[] = {2, 5, 10, 12, 15, 1, 3, 5, 7, 10};
    const float amounts[] = {20, 40, 60, 80, 100, 20, 40, 60, 80, 100};
    warteg.BukaWarteg();
    for (int i = 0; i < Warteg::kMenuCount; ++i) {
        SCOPED_TRACE(i + 1);
        // Starting each round from the same wallet and empty levels lets even the largest amount,
        // 100, fit without being cut by the cap.
        t.gv->uangPemain = 200.0f;
        t.gv->progressMakanan = 0.0f;
        t.gv->progressMinuman = 0.0f;
        ASSERT_TRUE(button(i).click());
        EXPECT_FLOAT_EQ(t.gv->uangPemain, 200.0f - static_cast<float>(prices[i]));
        EXPECT_FLOAT_EQ(i < 5 ? t.gv->progressMakanan : t.gv->progressMinuman, amounts[i]);
        EXPECT_FLOAT_EQ(i < 5 ? t.gv->progressMinuman : t.gv->progressMakanan, 0.0f);
        // The price on the button is the one charged.
        const auto* label = button(i).object().child("TextHarga")->get<eng::Text>();
        EXPECT_EQ(label->text, std::to_string(prices[i]) + " Rz");
    }
}

TEST_F(Stall, CashExactlyThePriceGoesThroughAndLeavesNothing) {
    t.gv->uangPemain = 15.0f;
    warteg.BeliMakan(15, 100.0f);
    // The price may equal the cash: 15 - 15 leaves 0. The food would reach 10 + 100 = 110 and is
    // held at the cap.
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 0.0f);
    EXPECT_FLOAT_EQ(t.gv->progressMakanan, t.gv->maxMakan);
    EXPECT_TRUE(tutorial.stepDone(3));
    EXPECT_FLOAT_EQ(t.gv->pengeluaranHarian, 15.0f);
}

TEST_F(Stall, ShortCashIsRefusedAndChangesNothing) {
    t.gv->uangPemain = 1.5f;
    // Drops the sounds recorded so far, so the empty list checked below speaks for the refused
    // purchase alone.
    t.s.audio().clearEvents();
    warteg.BeliMakan(2, 20.0f);
    t.seconds(0.1);
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 1.5f);
    EXPECT_FLOAT_EQ(t.gv->progressMakanan, 10.0f);
    EXPECT_FALSE(tutorial.stepDone(3));
    EXPECT_EQ(t.entries(), std::vector<std::string>{"uang kurang"});
    EXPECT_TRUE(t.oneShots().empty());
    // A drink at 1 is still affordable, and it is what ticks the step off.
    warteg.BeliMinum(1, 20.0f);
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 0.5f);
    EXPECT_TRUE(tutorial.stepDone(3));
}

// A full level is no ground for refusal: the 15 is charged, 50 - 15 = 35, and the food stays where
// it was.
TEST_F(Stall, TheBiggestDishAtFullFoodTakesThePriceAndKeepsTheMaximum) {
    t.gv->uangPemain = 50.0f;
    t.gv->progressMakanan = t.gv->maxMakan;
    warteg.BeliMakan(15, 100.0f);
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 35.0f);
    EXPECT_FLOAT_EQ(t.gv->progressMakanan, t.gv->maxMakan);
}

TEST_F(Stall, AScriptCannotBuyAtANegativePriceOrAmount) {
    t.gv->uangPemain = 50.0f;
    // Taken at face value, a price of -5 would raise the cash to 55, and the amount of -20 below
    // would lower the drink.
    warteg.BeliMakan(-5, 20.0f);
    warteg.BeliMinum(3, -20.0f);
    // NaN needs a case of its own, because every ordering comparison with it is false and a plain
    // test for an amount below 0 would let it through.
    warteg.BeliMinum(3, std::nanf(""));
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 50.0f);
    EXPECT_FLOAT_EQ(t.gv->progressMakanan, 10.0f);
    EXPECT_FLOAT_EQ(t.gv->progressMinuman, 10.0f);
    EXPECT_FALSE(tutorial.stepDone(3));
    EXPECT_TRUE(eng::devlog().contains("Warteg: refused a purchase at -5"));
}

}  // namespace
}  // namespace lapak::test
