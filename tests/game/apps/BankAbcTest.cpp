// Bela's counter in the real town: the balance line, the slider from 0 to the balance, the three
// answers of a withdrawal, and amounts that are no amount or more than the balance.
#include <gtest/gtest.h>

#include <cmath>

#include "../core/TownFixture.h"
#include "engine/ui/Widgets.h"
#include "game/apps/BankAbc.h"
#include "game/player/RaycastMaster.h"

namespace lapak::test {
namespace {

struct Teller : ::testing::Test {
    Town t;
    BankAbc& bank = t.one<BankAbc>();
    TutorialManager& tutorial = t.one<TutorialManager>();
    void SetUp() override {
        t.gv->uangPemain = 100.0f;
        t.gv->saldoBank = 80.0f;
        bank.Interact();
    }
    std::vector<std::string> said() {
        t.seconds(0.1);
        return t.entries();
    }
};

TEST_F(Teller, TheRayOpensThePanelWithTheBalanceAndTheSliderAtZero) {
    t.one<PlatformManager>().TutupUi();
    t.gv->saldoBank = 1234.5f;
    ASSERT_TRUE(t.one<RaycastMaster>().bankAbc);
    t.one<RaycastMaster>().bankAbc->Interact();
    EXPECT_EQ(t.one<PlatformManager>().ui.get(), bank.panelBank.get());
    EXPECT_EQ(bank.textSaldo->text, "saldo kamu :" + t.gv->warnaUang + "1,234.5 Rz");
    EXPECT_EQ(bank.textAmountWd->text, "0 Rz");
    EXPECT_FLOAT_EQ(bank.sliderWd->minValue(), 0.0f);
    EXPECT_FLOAT_EQ(bank.sliderWd->maxValue(), 1234.5f);
    EXPECT_FLOAT_EQ(bank.sliderWd->value(), 0.0f);
}

TEST_F(Teller, HalfThenTheRestThenNothingLeft) {
    bank.sliderWd->setValue(40.0f);
    EXPECT_EQ(bank.textAmountWd->text, "40 Rz");
    ASSERT_TRUE(bank.buttonWd->click());
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 140.0f);
    EXPECT_FLOAT_EQ(t.gv->saldoBank, 40.0f);
    EXPECT_TRUE(tutorial.stepDone(13));
    // Back to 0 with the new balance as the slider's end.
    EXPECT_FLOAT_EQ(bank.sliderWd->value(), 0.0f);
    EXPECT_FLOAT_EQ(bank.sliderWd->maxValue(), 40.0f);
    EXPECT_FLOAT_EQ(bank.nominalWd, 0.0f);
    EXPECT_EQ(bank.textAmountWd->text, "0 Rz");
    EXPECT_EQ(said(), std::vector<std::string>{"saldo berhasil di cairkan"});

    bank.sliderWd->setValue(1e9f);  // the slider stops at the whole balance
    bank.Wd();
    EXPECT_FLOAT_EQ(t.gv->saldoBank, 0.0f);
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 180.0f);
    t.seconds(2.5);
    bank.Wd();
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 180.0f);
    EXPECT_EQ(said(), std::vector<std::string>{"saldo kamu 0"});
}

TEST_F(Teller, TalkingToBelaAgainWhileThePanelIsUpKeepsTheChosenAmount) {
    bank.sliderWd->setValue(25.0f);
    t.one<RaycastMaster>().bankAbc->Interact();
    EXPECT_FLOAT_EQ(bank.sliderWd->value(), 25.0f);
    EXPECT_FLOAT_EQ(bank.nominalWd, 25.0f);
    // Closed and opened again, it starts from 0.
    t.one<PlatformManager>().TutupUi();
    bank.Interact();
    EXPECT_FLOAT_EQ(bank.nominalWd, 0.0f);
    EXPECT_FLOAT_EQ(bank.sliderWd->value(), 0.0f);
}

TEST_F(Teller, TheSliderAtZeroPaysNothingButStillSucceeds) {
    t.s.audio().clearEvents();
    bank.Wd();
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 100.0f);
    EXPECT_FLOAT_EQ(t.gv->saldoBank, 80.0f);
    EXPECT_TRUE(tutorial.stepDone(13));
    EXPECT_EQ(said(), std::vector<std::string>{"saldo berhasil di cairkan"});
}

TEST_F(Teller, AmountsThatAreNoAmountOrMoreThanTheBalance) {
    struct Case {
        float amount;
        float cashAfter, balanceAfter;
        const char* message;
    } cases[] = {
        {80.5f, 100.0f, 80.0f, "saldo kurang dari nominal wd"},  // above the balance: refused
        {INFINITY, 100.0f, 80.0f, "saldo kurang dari nominal wd"},
        {-30.0f, 100.0f, 80.0f, "saldo berhasil di cairkan"},  // below 0: taken as 0
        {NAN, 100.0f, 80.0f, "saldo berhasil di cairkan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        t.seconds(2.5);  // the previous message gone
        t.gv->uangPemain = 100.0f;
        t.gv->saldoBank = 80.0f;
        bank.ChangeAmount(c.amount);
        EXPECT_FALSE(std::isnan(bank.nominalWd));
        EXPECT_GE(bank.nominalWd, 0.0f);
        bank.Wd();
        EXPECT_FLOAT_EQ(t.gv->uangPemain, c.cashAfter);
        EXPECT_FLOAT_EQ(t.gv->saldoBank, c.balanceAfter);
        EXPECT_EQ(said(), std::vector<std::string>{c.message});
    }
    // Written straight into the field, the amount is read the same way.
    bank.nominalWd = NAN;
    bank.Wd();
    EXPECT_FLOAT_EQ(t.gv->saldoBank, 80.0f);
    // The slider itself never holds NaN.
    bank.sliderWd->setValue(NAN);
    EXPECT_FLOAT_EQ(bank.sliderWd->value(), 0.0f);
}

TEST_F(Teller, ANonWholeAmountIsPaidExactlyAndTheBalanceNeverGoesBelowZero) {
    const float balances[] = {0.3f, 12.7f, 1234.56f, 16777217.0f};
    for (float b : balances) {
        SCOPED_TRACE(b);
        t.gv->uangPemain = 0.0f;
        t.gv->saldoBank = b;
        bank.SetData();
        const float part = b / 3.0f;
        bank.sliderWd->setValue(part);
        bank.Wd();
        EXPECT_EQ(t.gv->uangPemain, part);
        EXPECT_EQ(t.gv->saldoBank, b - part);
        EXPECT_GE(t.gv->saldoBank, 0.0f);
        // The slider's end is exactly the rest, so all of it leaves exactly 0.
        bank.sliderWd->setValue(bank.sliderWd->maxValue());
        bank.Wd();
        EXPECT_EQ(t.gv->saldoBank, 0.0f);
    }
}

TEST_F(Teller, ABalanceThatIsNoAmountCountsAsEmpty) {
    for (float b : {-5.0f, NAN}) {
        t.gv->saldoBank = b;
        bank.SetData();
        EXPECT_FLOAT_EQ(bank.sliderWd->maxValue(), 0.0f);
        bank.Wd();
        EXPECT_FLOAT_EQ(t.gv->uangPemain, 100.0f);
    }
    EXPECT_FALSE(tutorial.stepDone(13));
}

}  // namespace
}  // namespace lapak::test
