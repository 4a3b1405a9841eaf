/*
 * Checks what happens when the player's cash changes. TambahUang and KurangiUang update the record
 * and the daily totals at once, play the cue and spawn a pop-up, while the label on screen catches
 * up later through a tween. The tests therefore read the record right after the call and let the
 * scene run before they read the label. The fixture waits out the start-up tween and drops its
 * sounds, so each test begins from a still label showing 500.
 */
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "engine/ui/RectTransform.h"

namespace lapak::test {
namespace {

constexpr const char* kLabel = "/Canvas/Hud/TextUang";
constexpr const char* kPops = "/Canvas/Hud/PopUpUang";

// The name tells a gain from a payment and the text gives the amount, so one string checks both.
// Entries already marked for destruction are left out.
std::vector<std::string> popUps(Town& t) {
    std::vector<std::string> out;
    for (auto* o : t.at(kPops).children())
        if (!o->destroyPending()) out.push_back(o->name + " " + o->getInChildren<eng::Text>(true)->text);
    return out;
}

struct Money : ::testing::Test {
    Town t;
    Uang& uang = t.one<Uang>();
    void SetUp() override {
        t.seconds(1.5);  // the start-up label tween is done
        t.s.audio().clearEvents();
    }
};

TEST_F(Money, StartDrawsTheRestoredCash) { EXPECT_EQ(t.text(kLabel), "500 Rz"); }

TEST_F(Money, GainUnderCloverIsDoubledButPopsUpAsPassed) {
    t.gv->clover = true;
    uang.TambahUang(10);
    EXPECT_EQ(t.gv->uangPemain, 520);
    // Clover doubles what is credited and what the day's income records, but the pop-up below
    // still shows the 10 that was passed in.
    EXPECT_EQ(t.gv->pendapatanHarian, 20);
    EXPECT_EQ(t.oneShots(), std::vector<std::string>{"uang"});
    EXPECT_EQ(popUps(t), std::vector<std::string>{"UangPlus(Clone) +10 Rz"});
    t.seconds(1.05);
    EXPECT_TRUE(popUps(t).empty());
    t.seconds(1);
    EXPECT_EQ(t.text(kLabel), "520 Rz");
}

TEST_F(Money, PayingExactlyTheCashIsAcceptedOneMoreIsNot) {
    // One more than the 500 in hand: nothing is paid, counted, played or shown.
    uang.KurangiUang(501);
    t.s.step();
    EXPECT_EQ(t.gv->uangPemain, 500);
    EXPECT_EQ(t.gv->pengeluaranHarian, 0);
    EXPECT_TRUE(t.oneShots().empty());
    EXPECT_TRUE(popUps(t).empty());

    uang.KurangiUang(500);
    EXPECT_EQ(t.gv->uangPemain, 0);
    EXPECT_EQ(t.gv->pengeluaranHarian, 500);
    EXPECT_EQ(t.oneShots(), std::vector<std::string>{"uang"});
    EXPECT_EQ(popUps(t), std::vector<std::string>{"UangMinus(Clone) -500 Rz"});
}

TEST_F(Money, PaymentRefreshesTheLabelOnlyASecondLater) {
    uang.KurangiUang(100);
    t.seconds(0.9);
    EXPECT_EQ(t.text(kLabel), "500 Rz");
    // By now 3.1 seconds have passed, enough for the delay and the roll of the label.
    t.seconds(2.2);
    EXPECT_EQ(t.text(kLabel), "400 Rz");
}

TEST_F(Money, PayingNothingStillPlaysAndPopsUp) {
    uang.KurangiUang(0);
    EXPECT_EQ(t.gv->pengeluaranHarian, 0);
    EXPECT_EQ(t.oneShots(), std::vector<std::string>{"uang"});
    EXPECT_EQ(popUps(t), std::vector<std::string>{"UangMinus(Clone) -0 Rz"});
}

TEST_F(Money, AmountThatIsNotANumberIsRefused) {
    // NaN compares false with everything, so a plain "more than the cash" test would let it
    // through.
    uang.KurangiUang(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(t.gv->uangPemain, 500);
    EXPECT_TRUE(t.oneShots().empty());
}

TEST_F(Money, OverlappingChangesEndOnTheLatestCash) {
    uang.TambahUang(1000);
    t.seconds(0.3);
    uang.KurangiUang(250);
    t.seconds(0.3);
    uang.TambahUang(5);
    // The oldest pop-up is 0.6 seconds old here, so all three are still alive.
    EXPECT_EQ(popUps(t).size(), 3u);
    t.seconds(2.5);
    EXPECT_TRUE(popUps(t).empty());
    // 500 + 1000 - 250 + 5 = 1255: tweens that overlap must not leave an older amount on the
    // label.
    EXPECT_EQ(t.text(kLabel), "1,255 Rz");
    EXPECT_EQ(t.gv->pendapatanHarian, 1005);
    EXPECT_EQ(t.gv->pengeluaranHarian, 250);
}

TEST_F(Money, LabelRollsOverFromLeftToRight) {
    uang.TambahUang(9000);
    t.seconds(0.5);
    const std::string mid = t.text(kLabel);
    EXPECT_NE(mid, "500 Rz");
    EXPECT_NE(mid, "9,500 Rz");
    EXPECT_EQ(mid.substr(0, 2), "9,");  // the new text's first characters come in first
}

TEST_F(Money, PopUpRisesAndFades) {
    uang.TambahUang(10);
    auto* pop = t.at(kPops).children().front();
    const float y0 = pop->get<eng::RectTransform>()->anchoredPosition.y;
    // Late in the animation but before the pop-up is removed, so the pointer still refers to a
    // live object.
    t.seconds(0.9);
    // Rising lowers anchoredPosition.y, which is why the bound lies below y0.
    EXPECT_LT(pop->get<eng::RectTransform>()->anchoredPosition.y, y0 - 20);
    EXPECT_LT(pop->get<eng::CanvasGroup>()->alpha, 0.5f);
}

}  // namespace
}  // namespace lapak::test
