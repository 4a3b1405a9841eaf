// The auction in the real town: the opening's timeline from the interact press, the bidding
// cycles with the player's and the rivals' bids, giving up, the result and the closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>

#include <glm/geometric.hpp>

#include "content/TemplateIds.h"
#include "engine/physics/Layers.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Widgets.h"
#include "game/auction/MekanikFixture.h"
#include "game/auction/TukangLelang.h"
#include "game/core/PlatformManager.h"

namespace lapak {
namespace {

// Drives whole auctions in simulated time: a case readies a warehouse, presses it, lets the
// opening play, then bids, gives up or lets the clock run out. Times follow one schedule: the lot
// filled 1 second after the press, the fade from 3 to 5, the countdown from 8, the bid panel at 12
// and the ten-second clock from 13. An accepted bid pauses the clock for a second, so a case that
// clicks after a rival's bid first waits for it to run again. Closing the result takes about 3
// more seconds.
TEST(MekanikLelang, TimelineFromTheInteractPress) {
    test::Lelang t;
    Gudang& g = t.ready(1);
    MekanikLelang& m = *t.m;
    auto* grill = g.animator.get();
    ASSERT_NE(grill, nullptr);
    t.press(g);
    EXPECT_TRUE(g.sudahDiLelang);
    EXPECT_TRUE(eng::devlog().contains("Loading interstitial ad."));

    // Each change is bracketed by a look 0.05 seconds before and after it. The waits are worked
    // out from the press, not from each other, so frame rounding does not add up along the
    // timeline.
    t.until(0.95);
    EXPECT_FALSE(grill->getBool(Gudang::Open));
    EXPECT_EQ(t.lotCount(g), 0);
    t.until(1.05);
    EXPECT_TRUE(grill->getBool(Gudang::Open));
    EXPECT_GT(t.lotCount(g), 0);
    EXPECT_FALSE(t.gv->canMove);
    // By now the player has been moved to the warehouse's viewing spot and held there; the small
    // distance allows for settling.
    EXPECT_LT(glm::distance(m.player->transform.position(), g.posisiPlayer->transform.position()), 0.05f);
    EXPECT_FALSE(t.at("/Canvas/Hud/PanelLevel").activeSelf());
    EXPECT_FALSE(t.at("/Canvas/Hud/PanelKebutuhan").activeSelf());

    // The fade lasts from second 3 to second 5: nearly clear just after it appears, nearly opaque
    // just before it goes. The auctioneer must still be absent at the end of it, so that the cast
    // appears only once the screen has been covered.
    t.until(2.95);
    EXPECT_FALSE(t.shown(m.uiTidur));
    t.until(3.05);
    EXPECT_TRUE(t.shown(m.uiTidur));
    EXPECT_LT(m.canvasGroupTidur->alpha, 0.1f);
    t.until(4.95);
    EXPECT_GT(m.canvasGroupTidur->alpha, 0.9f);
    EXPECT_FALSE(g.tukangLelang->activeSelf());

    t.until(5.05);
    EXPECT_FALSE(grill->getBool(Gudang::Open));
    EXPECT_FALSE(t.shown(m.uiTidur));
    EXPECT_TRUE(g.tukangLelang->activeSelf());
    EXPECT_FLOAT_EQ(g.tukangLelang->get<eng::Animator>()->getFloat(MekanikLelang::Transisi), 4.0f);
    ASSERT_EQ(m.npcLelangClass.size(), 3u);
    for (std::size_t i = 0; i < g.npcLelang.size(); ++i) {
        EXPECT_TRUE(g.npcLelang[i]->activeSelf());
        EXPECT_FALSE(g.npcLelang[i]->get<NpcLelang>()->namaNpc.empty());
        // A rival's largest single raise is a fifth of the starting price: for a price of 1000 it
        // would be 200.
        EXPECT_FLOAT_EQ(g.npcLelang[i]->get<NpcLelang>()->maxBid, 0.2f * g.hargaMulai);
    }
    EXPECT_EQ(t.music(), m.audioManager->audioClipsBg[1]->name);
    EXPECT_TRUE(t.shown(m.panelCountDown));
    EXPECT_FALSE(t.shown(m.panelMekanik));
    EXPECT_EQ(m.textCountDown->text, "LELANG DIMULAI !");

    // The opening line stays up for three seconds, from 5 to 8, and after that the text changes
    // once a second.
    const std::pair<double, const char*> countdown[] = {{7.95, "LELANG DIMULAI !"}, {8.05, "3"}, {9.05, "2"},
                                                        {10.05, "1"}, {11.05, "GO"}};
    for (const auto& [at, text] : countdown) {
        t.until(at);
        EXPECT_EQ(m.textCountDown->text, text) << "at " << at;
    }
    // One cue for each of the three numbers and a different one for GO, in that order.
    EXPECT_EQ(t.cues({"ready", "go"}), (std::vector<std::string>{"ready", "ready", "ready", "go"}));

    t.until(11.95);
    EXPECT_FALSE(t.shown(m.panelMekanik));
    t.until(12.05);
    EXPECT_TRUE(t.shown(m.panelMekanik));
    EXPECT_FALSE(t.shown(m.panelCountDown));
    // The auction panel becomes the current screen only together with the bid panel; the buttons
    // still wait one more second for the clock.
    EXPECT_EQ(m.platformManager->ui.get(), m.panelLelang.get());
    EXPECT_FALSE(t.bidButtons());
    t.until(12.95);
    EXPECT_FALSE(m.jalankanMekanik);
    t.until(13.1);
    EXPECT_TRUE(m.jalankanMekanik);
    EXPECT_TRUE(t.bidButtons());
    // The clock starts from 10 at second 13, so a tenth of a second later about 9.9 is left. The
    // range leaves room for a few frames either way.
    EXPECT_LT(m.waktuLelang, 10.0f);
    EXPECT_GT(m.waktuLelang, 9.8f);
}

// The price goes 1000 + 150 + 200 + 180 = 1530, yet the buttons keep offering 100 and 200. Steps
// taken from the current price would have grown to 153 and 306.
TEST(MekanikLelang, BidButtonsCarryTheStepsOfTheStartingPrice) {
    test::Lelang t;
    Gudang& g = t.ready(1, 5000.0f, 1000.0f);
    t.toBidding(g);
    MekanikLelang& m = *t.m;
    EXPECT_EQ(m.textButtonBid10->text, "Bid\n100 Rz");
    EXPECT_EQ(m.textButtonBid20->text, "Bid\n200 Rz");
    EXPECT_EQ(m.textHargaSekarang->text, "1,000 Rz");
    EXPECT_EQ(m.textPemenang->text, "Bid tertinggi : ");

    t.rivalBid(150.0f, "Sari");
    // The bid buttons are off during the pause that follows a bid, so the click below would be
    // refused without this wait.
    t.toClock();
    ASSERT_TRUE(m.buttonBid20->click());
    t.toClock();
    t.rivalBid(180.0f, "Joko");
    // Long enough for the price text to finish rolling, since the amount itself changes at once
    // and the text follows it.
    t.s.runSeconds(1.1);
    EXPECT_FLOAT_EQ(m.hargaGudang, 1530.0f);
    EXPECT_FLOAT_EQ(m.harga10Persen, 100.0f);
    EXPECT_FLOAT_EQ(m.harga20Persen, 200.0f);
    EXPECT_EQ(m.textButtonBid10->text, "Bid\n100 Rz");
    EXPECT_EQ(m.textButtonBid20->text, "Bid\n200 Rz");
    EXPECT_EQ(m.textHargaSekarang->text, "1,530 Rz");
    EXPECT_EQ(m.textPemenang->text, "Bid tertinggi : Joko");
}

// Two bids overlap: 1000 + 8800 = 9800, then 200 more while the text may still be moving, for a
// final 10,000. Only the shown text is gradual.
TEST(MekanikLelang, PriceTextRollsFromTheOldToTheNewAmount) {
    test::Lelang t;
    Gudang& g = t.ready(1, 50000.0f, 1000.0f);
    t.toBidding(g);
    MekanikLelang& m = *t.m;
    t.rivalBid(8800.0f);
    // The bid alone does not touch the text; it takes scene steps to move it.
    EXPECT_EQ(m.textHargaSekarang->text, "1,000 Rz");
    std::vector<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        t.s.step();
        seen.push_back(m.textHargaSekarang->text);
    }
    // At least one amount strictly between the two ends must have been on screen, or the text has
    // jumped instead of rolled.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                            [](const std::string& x) { return x != "1,000 Rz" && x != "9,800 Rz"; }));
    // A second bid while it rolls carries on from the present text.
    const std::string present = m.textHargaSekarang->text;
    t.rivalBid(200.0f, "Sari");
    t.s.step();
    EXPECT_NE(m.textHargaSekarang->text, "1,000 Rz");
    t.s.runSeconds(1.0);
    EXPECT_EQ(m.textHargaSekarang->text, "10,000 Rz");
    EXPECT_NE(present, "10,000 Rz");
}

// The first button adds 100 to the price of 1000, so 1100 in cash is just enough and 1099 is one
// short. A refused bid must leave the price, the leader, the buttons and the running clock as they
// were.
TEST(MekanikLelang, PlayerCanBidExactlyWhatTheCashCovers) {
    struct Case {
        float uang;
        bool bids;
    };
    for (const Case c : {Case{1100.0f, true}, Case{1099.0f, false}}) {
        SCOPED_TRACE(c.uang);
        test::Lelang t;
        Gudang& g = t.ready(1, c.uang, 1000.0f);
        t.toBidding(g);
        MekanikLelang& m = *t.m;
        // Kept to show that a refused bid neither pauses nor refills the clock: it has to be lower
        // one step later.
        const float before = m.waktuLelang;
        ASSERT_TRUE(m.buttonBid10->click());
        t.s.step();
        if (c.bids) {
            EXPECT_FLOAT_EQ(m.hargaGudang, 1100.0f);
            EXPECT_EQ(m.pemenang, "kamu");
            EXPECT_FALSE(t.bidButtons());
            EXPECT_FALSE(m.jalankanMekanik);
        } else {
            EXPECT_EQ(t.lastMessage(), "uang kamu kurang");
            EXPECT_FLOAT_EQ(m.hargaGudang, 1000.0f);
            EXPECT_EQ(m.pemenang, "");
            EXPECT_TRUE(t.bidButtons());
            EXPECT_TRUE(m.jalankanMekanik);
            EXPECT_LT(m.waktuLelang, before);
        }
        EXPECT_FLOAT_EQ(t.gv->uangPemain, c.uang);  // nothing is taken before the end
    }
}

// The lead decides whether the buttons work, not only the clock: they stay off after the pause has
// ended and come back when a rival takes over and the next clock starts.
TEST(MekanikLelang, BidButtonsStayOffWhileThePlayerLeads) {
    test::Lelang t;
    Gudang& g = t.ready(1);
    t.toBidding(g);
    MekanikLelang& m = *t.m;
    ASSERT_TRUE(m.buttonBid10->click());
    t.toClock();
    ASSERT_TRUE(m.jalankanMekanik);
    EXPECT_FALSE(t.bidButtons());
    EXPECT_FALSE(m.buttonBid10->click());
    // Giving up stays possible while leading, so the player is not bound to a bid.
    EXPECT_TRUE(m.buttonMenyerah->interactable);
    t.s.runSeconds(2.0);
    EXPECT_FALSE(t.bidButtons());

    t.rivalBid(15.0f);
    t.s.runSeconds(0.5);
    EXPECT_FALSE(t.bidButtons());  // the new cycle's pause
    t.toClock();
    EXPECT_TRUE(t.bidButtons());
    // The wait ends on the step that starts the clock, so the text still shows the full ten
    // seconds.
    EXPECT_EQ(m.textWaktu->text, "10s");
}

// With the rivals holding back and no click, the first clock runs out untouched at second 23, ten
// seconds after it started. A loss still costs food and drink but no cash, and it gives no
// experience.
TEST(MekanikLelang, NobodyBiddingLosesAndPaysNothing) {
    test::Lelang t;
    Gudang& g = t.ready(1, 800.0f);
    t.toBidding(g);
    MekanikLelang& m = *t.m;
    t.until(22.9);
    EXPECT_TRUE(m.jalankanMekanik);
    EXPECT_FALSE(t.shown(m.panelKalah));
    t.until(23.2);
    EXPECT_FALSE(m.jalankanMekanik);
    EXPECT_TRUE(t.shown(m.panelKalah));
    EXPECT_FALSE(t.shown(m.panelMenang));
    EXPECT_EQ(t.cues({"kalah", "menang"}), std::vector<std::string>{"kalah"});
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 800.0f);
    // A loss leaves food at 95 and drink at 90, where a win leaves 90 and 85, so winning costs
    // five more of each.
    EXPECT_FLOAT_EQ(t.gv->progressMakanan, 95.0f);
    EXPECT_FLOAT_EQ(t.gv->progressMinuman, 90.0f);
    EXPECT_FLOAT_EQ(t.gv->progressLevel, 0.0f);
    EXPECT_EQ(m.textWaktu->text, "0s");
    // The panel's picture fills in over a second.
    eng::Image* fill = t.at("/Canvas/Lelang/Kalah/Kartu/Fill").get<eng::Image>();
    EXPECT_LT(fill->fillAmount, 0.5f);
    t.s.runSeconds(1.0);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
}

TEST(MekanikLelang, ClosingALostAuctionClearsTheLotAndGivesThePlayerBack) {
    test::Lelang t;
    Gudang& g = t.ready(1);
    t.toBidding(g);
    MekanikLelang& m = *t.m;
    t.until(23.2);
    ASSERT_TRUE(t.shown(m.panelKalah));
    ASSERT_GT(t.lotCount(g), 0);

    ASSERT_TRUE(t.at("/Canvas/Lelang/Kalah/Kartu/ButtonTutup").get<eng::Button>()->click());
    t.s.runSeconds(0.95);
    EXPECT_TRUE(t.shown(m.panelKalah));
    EXPECT_FALSE(t.shown(m.uiTidur));
    t.s.runSeconds(0.1);
    EXPECT_TRUE(t.shown(m.uiTidur));
    EXPECT_FALSE(t.shown(m.panelLelang));
    // The player stays locked under the fade and is freed only when it has gone.
    EXPECT_FALSE(t.gv->canMove);
    t.s.runSeconds(2.0);
    EXPECT_FALSE(t.shown(m.uiTidur));
    EXPECT_TRUE(t.gv->canMove);
    EXPECT_EQ(m.platformManager->ui.get(), nullptr);
    EXPECT_EQ(t.music(), m.audioManager->audioClipsBg[0]->name);
    EXPECT_FALSE(g.tukangLelang->activeSelf());
    for (std::size_t i = 0; i < g.npcLelang.size(); ++i) EXPECT_FALSE(g.npcLelang[i]->activeSelf());
    // The rivals of this auction are dropped from the mechanic, so that the next one does not ask
    // them again.
    EXPECT_EQ(m.npcLelangClass.size(), 0u);
    for (auto* p : {&m.panelLelang, &m.panelCountDown, &m.panelMekanik, &m.panelMenang, &m.panelKalah})
        EXPECT_FALSE((*p)->activeSelf());
    EXPECT_TRUE(t.at("/Canvas/Hud/PanelLevel").activeSelf());
    EXPECT_TRUE(t.at("/Canvas/Hud/PanelKebutuhan").activeSelf());
    // The buttons are left usable after closing; the next opening switches them off itself until
    // its clock runs.
    EXPECT_TRUE(t.bidButtons());
    EXPECT_TRUE(eng::devlog().contains("Interstitial ad"));
    // The warehouse lost: its lot is gone and it blocks and answers again.
    t.s.step();
    EXPECT_EQ(t.lotCount(g), 0);
    EXPECT_EQ(g.object().layer, eng::layers::kInteract);
    EXPECT_FALSE(g.boxCollider->isTrigger);
}

// Giving up clears the leader before the result is decided, so a player who was ahead gets the
// loss panel and keeps all 1000 of the cash.
TEST(MekanikLelang, GivingUpWhileLeadingLosesTheLot) {
    test::Lelang t;
    Gudang& g = t.ready(1, 1000.0f);
    t.toBidding(g);
    MekanikLelang& m = *t.m;
    ASSERT_TRUE(m.buttonBid20->click());
    t.toClock();
    ASSERT_EQ(m.pemenang, "kamu");
    ASSERT_TRUE(m.buttonMenyerah->click());
    EXPECT_FALSE(m.jalankanMekanik);
    // The clock is zeroed as well as stopped.
    EXPECT_FLOAT_EQ(m.waktuLelang, 0.0f);
    EXPECT_EQ(m.pemenang, "");
    EXPECT_TRUE(t.shown(m.panelKalah));
    EXPECT_FALSE(t.shown(m.panelMenang));
    // The clock stays stopped: no second result a frame later.
    t.s.runSeconds(0.5);
    EXPECT_EQ(t.cues({"kalah", "menang"}), std::vector<std::string>{"kalah"});

    // Calls the close control's method directly; 3.1 seconds covers the whole closing.
    m.TutupLelang();
    t.s.runSeconds(3.1);
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 1000.0f);
    EXPECT_EQ(t.lotCount(g), 0);
    EXPECT_FALSE(g.animator->getBool(Gudang::Open));
}

TEST(MekanikLelang, WinningALevelThreeWarehouse) {
    test::Lelang t;
    Gudang& g = t.ready(3, 2000.0f);
    ASSERT_EQ(g.levelGudang, 3);
    t.toBidding(g);
    MekanikLelang& m = *t.m;
    t.rivalBid(0.15f * g.hargaMulai, "Rina");
    t.toClock();
    ASSERT_TRUE(m.buttonBid10->click());
    const float harga = g.hargaMulai * 1.25f;
    EXPECT_FLOAT_EQ(m.hargaGudang, harga);
    // One second of pause after the bid, ten seconds of clock and a small margin.
    t.s.runSeconds(11.2);
    ASSERT_TRUE(t.shown(m.panelMenang));
    EXPECT_FALSE(t.shown(m.panelKalah));
    EXPECT_EQ(m.textExp->text, "+50 Exp");
    EXPECT_EQ(m.exp, 50);
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 2000.0f - harga);
    EXPECT_FLOAT_EQ(t.gv->progressLevel, 50.0f);
    EXPECT_FLOAT_EQ(t.gv->progressMakanan, 90.0f);
    EXPECT_FLOAT_EQ(t.gv->progressMinuman, 85.0f);
    EXPECT_EQ(t.cues({"kalah", "menang", "crowd"}), (std::vector<std::string>{"menang", "crowd"}));
    for (std::size_t i = 0; i < g.npcLelang.size(); ++i)
        EXPECT_FLOAT_EQ(g.npcLelang[i]->get<eng::Animator>()->getFloat(MekanikLelang::Transisi), 7.0f);
    // The rivals keep cheering while the result is up, past their idle period.
    t.s.runSeconds(12.0);
    for (std::size_t i = 0; i < g.npcLelang.size(); ++i)
        EXPECT_FLOAT_EQ(g.npcLelang[i]->get<eng::Animator>()->getFloat(MekanikLelang::Transisi), 7.0f);

    m.TutupLelang();
    t.s.runSeconds(3.1);
    EXPECT_TRUE(t.gv->canMove);
    EXPECT_TRUE(g.animator->getBool(Gudang::Open));
    // A won warehouse leaves the interact layer and keeps its lot behind an open grill, so it can
    // be emptied but not auctioned again; a lost one returns to that layer with its lot cleared.
    EXPECT_EQ(g.object().layer, 0);
    EXPECT_GT(t.lotCount(g), 0);
}

// Cash can fall while the player leads (a clinic fee): a winner who cannot pay the final price
// loses the lot, with no charge and no experience; exactly the price is still enough.
TEST(MekanikLelang, AWinnerWhoCanNoLongerPayLosesTheLot) {
    // The three rows sit just around the limit: one short, a hundredth short, and exactly the
    // price.
    struct Case {
        float uangSaatHabis;  // the player's cash when the clock runs out, less the final price
        bool menang;
    } cases[] = {{-1.0f, false}, {-0.01f, false}, {0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uangSaatHabis);
        test::Lelang t;
        Gudang& g = t.ready(1, 1000.0f);
        t.toBidding(g);
        MekanikLelang& m = *t.m;
        ASSERT_TRUE(m.buttonBid10->click());
        ASSERT_EQ(m.pemenang, "kamu");
        t.toClock();
        // Set while the player already leads, since the check made at the time of the bid has
        // passed and only the one at the end can still catch it.
        t.gv->uangPemain = m.hargaGudang + c.uangSaatHabis;
        const float uang = t.gv->uangPemain;
        // The pause is already over here, so only the ten seconds of the clock and a margin
        // remain.
        t.s.runSeconds(10.2);
        ASSERT_FALSE(m.jalankanMekanik);
        EXPECT_EQ(t.shown(m.panelMenang), c.menang);
        EXPECT_EQ(t.shown(m.panelKalah), !c.menang);
        if (c.menang) {
            EXPECT_FLOAT_EQ(t.gv->uangPemain, 0.0f);
            // A first-level warehouse gives 10 experience.
            EXPECT_FLOAT_EQ(t.gv->progressLevel, 10.0f);
            continue;
        }
        EXPECT_EQ(t.lastMessage(), "uang kamu kurang");
        // The leader is cleared too, so that the closing below treats the warehouse as lost.
        EXPECT_EQ(m.pemenang, "");
        EXPECT_FLOAT_EQ(t.gv->uangPemain, uang);
        EXPECT_FLOAT_EQ(t.gv->pengeluaranHarian, 0.0f);
        EXPECT_FLOAT_EQ(t.gv->progressLevel, 0.0f);
        EXPECT_FLOAT_EQ(t.gv->progressMakanan, 95.0f);  // what a loss costs
        EXPECT_FLOAT_EQ(t.gv->progressMinuman, 90.0f);
        EXPECT_EQ(t.cues({"kalah", "menang", "crowd"}), std::vector<std::string>{"kalah"});

        ASSERT_TRUE(t.at("/Canvas/Lelang/Kalah/Kartu/ButtonTutup").get<eng::Button>()->click());
        t.s.runSeconds(3.2);
        EXPECT_EQ(t.lotCount(g), 0);
        EXPECT_FALSE(g.animator->getBool(Gudang::Open));
        EXPECT_EQ(g.object().layer, eng::layers::kInteract);
    }
}

// A script run on the town as the program runs one: its exit code and what it printed as an error.
std::pair<int, std::string> runScript(eng::Scene& s, const std::string& text) {
    eng::script::Script script;
    eng::script::ScriptError e;
    // A script that does not parse never reaches the driver; its own message is returned in place
    // of printed errors.
    if (!eng::script::parseScript(text, "t.lapak", script, e)) return {eng::script::ScriptDriver::kError, e.message};
    std::ostringstream out, err;
    eng::script::ScriptDriver d(s, std::move(script), out, err);
    // Frames run only if the script passes its check, and the scene is stepped for as long as the
    // driver asks for another frame. In both cases the exit code and the error text come from the
    // driver.
    if (d.check())
        while (d.beforeFrame()) s.step();
    return {d.exitCode(), err.str()};
}

// The result card covers the bid and give-up buttons, which stay usable under it: a script
// clicks them no more than a finger could, so a loss cannot be turned into a win.
TEST(MekanikLelang, AScriptedClickCannotReachTheButtonsUnderTheResult) {
    test::Lelang t;
    Gudang& g = t.ready(1);
    t.toBidding(g);
    MekanikLelang& m = *t.m;
    t.until(23.2);
    ASSERT_TRUE(t.shown(m.panelKalah));
    // The button must be usable here, or the refusal below could come from its being switched off
    // and not from the card over it.
    ASSERT_TRUE(m.buttonBid10->interactable);
    for (const char* button : {"ButtonBid10", "ButtonBid20", "ButtonMenyerah"}) {
        const auto [code, err] = runScript(t.s, std::string("click /Canvas/Lelang/Mekanik/PanelBid/") + button + "\n");
        EXPECT_EQ(code, eng::script::ScriptDriver::kFailed) << button;
        EXPECT_NE(err.find(std::string(": the button is covered by /Canvas/Lelang/Kalah")), std::string::npos) << err;
    }
    EXPECT_EQ(m.pemenang, "");
    EXPECT_FALSE(t.shown(m.panelMenang));
    // The card's own close button is on top, so the same kind of click works there; the wait lets
    // the closing finish.
    EXPECT_EQ(runScript(t.s, "click /Canvas/Lelang/Kalah/Kartu/ButtonTutup\nwait 3.2\n").first, 0);
    EXPECT_EQ(t.lotCount(g), 0);
}

// Stands in for the auction's tutorial step: counts its first completions.
class Langkah final : public TutorialStep {
    ENG_COMPONENT(Langkah)
public:
    // The number has to agree with the step that the case below looks up in the tutorial manager.
    Langkah() : TutorialStep(4) {}
    int selesai = 0;

protected:
    void onCompleted() override { ++selesai; }
};

// The same run twice, with and without a bid by the player. The step must be completed at the end
// of the closing, not when the result appears: it is still open 2.9 seconds after closing starts
// and settled by 3.1.
TEST(MekanikLelang, OnlyAWonAuctionCompletesTheTutorialStep) {
    for (const bool menang : {true, false}) {
        SCOPED_TRACE(menang);
        test::Lelang t;
        Langkah& langkah = t.s.create("Tutorial4").add<Langkah>();
        auto& tutorial = t.one<TutorialManager>();
        // A step created by hand has no manager until it is given the town's; it then takes the
        // place of the mechanic's own step.
        langkah.tutorialManager = &tutorial;
        t.m->tutorial4 = &langkah;
        Gudang& g = t.ready(1);
        t.toBidding(g);
        if (menang) {
            ASSERT_TRUE(t.m->buttonBid10->click());
        }
        t.s.runSeconds(11.2);
        t.m->TutupLelang();
        t.s.runSeconds(2.9);
        EXPECT_EQ(langkah.selesai, 0);
        t.s.runSeconds(0.2);
        EXPECT_EQ(langkah.selesai, menang ? 1 : 0);
        EXPECT_EQ(tutorial.stepDone(4), menang);
    }
}

// Plays two auctions in one town, so anything left from the first, such as the leader or the win
// panel, would show in the second.
TEST(MekanikLelang, AnAuctionAfterAWinStartsWithNoLeader) {
    test::Lelang t;
    Gudang& first = t.ready(1);
    t.toBidding(first);
    MekanikLelang& m = *t.m;
    ASSERT_TRUE(m.buttonBid10->click());
    t.s.runSeconds(11.2);
    ASSERT_TRUE(t.shown(m.panelMenang));
    m.TutupLelang();
    t.s.runSeconds(3.1);

    // Also moves the clock to the second warehouse's opening hour, raises the level and refills
    // the cash, as the first win has changed the player.
    Gudang& second = t.ready(2);
    t.press(second);
    // Just after the bid panel appears and before its clock runs, so no bid of this auction can
    // have altered the texts.
    t.until(12.05);
    EXPECT_EQ(m.pemenang, "");
    EXPECT_EQ(m.textPemenang->text, "Bid tertinggi : ");
    EXPECT_EQ(m.textHargaSekarang->text, UangConverter::ConvertUang(second.hargaMulai));
    EXPECT_FALSE(t.shown(m.panelMenang));
    t.until(13.1);
    EXPECT_TRUE(t.bidButtons());
}

// Feeds the random source by hand, so the order of the rivals and their answers are known, and
// shows that a bidder sits out the cycle its own bid started.
TEST(MekanikLelang, RivalWhoseBidStartedTheCycleIsNotAskedInIt) {
    test::Lelang t;
    Gudang& g = t.ready(1, 5000.0f, 1000.0f);
    t.gv->menangLelang = 0;
    MekanikLelang& m = *t.m;
    t.press(g);
    // The queue is filled half a second before the first clock starts, so the opening's own draws
    // do not use it up.
    t.until(12.5);
    eng::Random& r = t.s.random();
    r.clearQueue();
    // First cycle: no shuffle (j = i); the first rival bids 150 after half a second, the other
    // two are never reached. Second cycle: no shuffle; the other two decline (b = 100).
    for (double v : {0.0, 1.0, 2.0, 50.0, 1.0, 150.0, 0.5, 0.0, 1.0, 2.0, 50.0, 100.0, 50.0, 100.0}) r.queue(v);
    NpcLelang* first = g.npcLelang[0]->get<NpcLelang>();
    // The clock starts at 13 and the bid comes half a second later, at about 13.5, bringing the
    // price to 1000 + 150 = 1150.
    t.until(13.8);
    EXPECT_EQ(m.pemenang, first->namaNpc);
    EXPECT_FLOAT_EQ(m.hargaGudang, 1150.0f);
    EXPECT_EQ(first->countBidLelang, 1);
    EXPECT_EQ(m.npcLelangTemp.get(), first);
    t.until(14.9);
    // The second cycle begins about a second after the bid and takes what is left: three draws to
    // shuffle and two for each of the other rivals. An empty queue means that all fourteen values
    // were used.
    EXPECT_EQ(r.queued(), 0u);
    EXPECT_EQ(first->chanceBid, 100);  // not asked again: its next chance would read 50
    for (std::size_t i = 1; i < 3; ++i) {
        NpcLelang* other = g.npcLelang[i]->get<NpcLelang>();
        EXPECT_EQ(other->countBidLelang, 0);
        EXPECT_EQ(other->chanceBid, 100);
    }
    EXPECT_EQ(m.pemenang, first->namaNpc);
    EXPECT_TRUE(m.jalankanMekanik);
}

// The bid carries the bidder's position, which the auctioneer needs to know where to face.
TEST(MekanikLelang, AuctioneerTurnsToEveryBidder) {
    test::Lelang t;
    Gudang& g = t.ready(1);
    t.toBidding(g);
    MekanikLelang& m = *t.m;
    ASSERT_EQ(m.cTukangLelang.get(), g.tukangLelang->get<TukangLelang>());
    m.Bid(12.0f, "Budi", g.npcLelang[0]->transform.position());
    EXPECT_FLOAT_EQ(g.tukangLelang->get<eng::Animator>()->getFloat(MekanikLelang::Transisi), 6.0f);
    // A handle other than zero shows that the bid started the auctioneer's routine.
    EXPECT_TRUE(m.cTukangLelang->returnRotationCoroutine != 0);
}

TEST(MekanikLelang, LevelUpOnAWinLeavesTheResultToClose) {
    test::Lelang t;
    Gudang& g = t.ready(1);
    // The win gives 10, so 95 becomes 105 and the player reaches level 2 just as the result is
    // shown.
    t.gv->progressLevel = 95.0f;
    t.toBidding(g);
    MekanikLelang& m = *t.m;
    ASSERT_TRUE(m.buttonBid10->click());
    t.s.runSeconds(11.2);
    // The level-up panel took the screen over the auction.
    ASSERT_EQ(t.gv->levelPemain, 2);
    eng::SceneObject& naik = t.at("/Canvas/PanelNaikLevel");
    EXPECT_EQ(m.platformManager->ui.get(), &naik);
    EXPECT_FALSE(t.shown(m.panelLelang));

    ASSERT_TRUE(t.at("/Canvas/PanelNaikLevel/Kartu/ButtonOk").get<eng::Button>()->click());
    // Two steps give the auction time to take the screen back after the level-up panel has closed.
    t.s.step();
    t.s.step();
    EXPECT_EQ(m.platformManager->ui.get(), m.panelLelang.get());
    EXPECT_TRUE(t.shown(m.panelMenang));
    // Closing the level-up panel must not free the player, because the auction's result is still
    // open.
    EXPECT_FALSE(t.gv->canMove);

    ASSERT_TRUE(t.at("/Canvas/Lelang/Menang/Kartu/ButtonTutup").get<eng::Button>()->click());
    t.s.runSeconds(3.1);
    EXPECT_TRUE(t.gv->canMove);
    EXPECT_EQ(m.platformManager->ui.get(), nullptr);
    EXPECT_TRUE(g.animator->getBool(Gudang::Open));
}

// The second click comes half a second into the closing, while the button is still up and accepts
// it, but it must not start another closing.
TEST(MekanikLelang, ASecondPressOfTheCloseControlDoesNothing) {
    test::Lelang t;
    Gudang& g = t.ready(1);
    t.toBidding(g);
    MekanikLelang& m = *t.m;
    t.until(23.2);
    auto* tutup = t.at("/Canvas/Lelang/Kalah/Kartu/ButtonTutup").get<eng::Button>();
    ASSERT_TRUE(tutup->click());
    t.s.runSeconds(0.5);
    ASSERT_TRUE(tutup->click());
    // The ad may or may not be ready, and each outcome logs its own line, so both are counted
    // together. One closing adds one line; a second would add another.
    const int shows = t.logCount("Interstitial ad is not ready yet.") + t.logCount("Showing interstitial ad.");
    t.s.runSeconds(4.0);
    EXPECT_EQ(t.logCount("Interstitial ad is not ready yet.") + t.logCount("Showing interstitial ad."), shows + 1);
    EXPECT_TRUE(t.gv->canMove);
    EXPECT_FALSE(t.shown(m.uiTidur));
}

// The text is cut to one decimal, not rounded, so 9.87 gives 9.8s. A whole number drops the
// decimal, and both 0.04 and a clock slightly below zero read 0s.
TEST(MekanikLelang, TimeText) {
    const std::pair<float, const char*> cases[] = {{10.0f, "10s"}, {9.87f, "9.8s"}, {9.8f, "9.8s"},
                                                   {0.96f, "0.9s"}, {0.04f, "0s"},  {-0.01f, "0s"}};
    for (const auto& [secs, text] : cases) EXPECT_EQ(MekanikLelang::FormatWaktu(secs), text) << secs;

    test::Lelang t;
    MekanikLelang& m = *t.m;
    m.waktuLelang = 9.87f;
    m.TextTimer();
    EXPECT_EQ(m.textWaktu->text, "9.8s");
}

TEST(MekanikLelang, ExperienceByWarehouseLevel) {
    const std::pair<int, int> table[] = {{1, 10}, {2, 20}, {3, 50}, {4, 80}, {5, 100}};
    // The 7 is the previous reward; passing it shows that levels 1 to 5 ignore it.
    for (const auto& [level, exp] : table) EXPECT_EQ(MekanikLelang::ExpReward(level, 7), exp) << level;
    // No reward of its own: the last win's again.
    EXPECT_EQ(MekanikLelang::ExpReward(0, 0), 0);
    EXPECT_EQ(MekanikLelang::ExpReward(6, 80), 80);
}

TEST(MekanikLelang, ShuffleSwapsEachPlaceWithADrawnLaterOne) {
    eng::Random r;
    std::vector<char> list{'a', 'b', 'c', 'd'};
    // The queue holds one target for each place in turn. Place 0 swaps with 2, giving c b a d;
    // place 1 swaps with 3, giving c d a b; places 2 and 3 draw themselves and stay. Even the last
    // place uses up a draw.
    for (double j : {2.0, 3.0, 2.0, 3.0}) r.queue(j);
    MekanikLelang::ShuffleList(list, r);
    EXPECT_EQ(list, (std::vector<char>{'c', 'd', 'a', 'b'}));
    EXPECT_EQ(r.queued(), 0u);

    std::vector<char> empty;
    r.queue(5.0);
    MekanikLelang::ShuffleList(empty, r);
    EXPECT_EQ(r.queued(), 1u);  // nothing drawn for an empty list
}

}  // namespace
}  // namespace lapak
