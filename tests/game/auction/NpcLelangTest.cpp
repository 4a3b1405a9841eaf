#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "NpcFixture.h"

namespace lapak::test {
namespace {

std::vector<std::string> words(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST(NpcLelang, NameTableHoldsTheHundredNamesInOrderWithTheirRepeats) {
    const auto expected = words(
        "Budi Siti Joko Ani Ahmad Dewi Adi Maya Hadi Rini Agus Nia Eko Sari Iwan Retno Andi Susi Denny Rina "
        "Fajar Nita Hendra Mega Rudi Nurul Arif Desi Toni Devi Rizki Putri Galang Ayu Agung Sinta Yanto Lina Joko Dina "
        "Dedi Dwi Rudi Sari Wahyu Irma Edi Maya Agus Sri Rendra Eka Yulia Fauzi Ani Hadi Rina Surya Dewi Bayu "
        "Nani Indra Rika Irfan Eka Yuni Rizal Wulan Agus Rina Dodi Retno Doni Anisa Teguh Evi Arya Dina Andy Rina "
        "Rizki Nita Bambang Maya Rizal Eka Adi Siti Dodi Lina Andi Yuli Surya Novi Fandi Dina Rudi Rini Ari Nia");
    ASSERT_EQ(expected.size(), 100u);
    RivalStage st;
    auto r = st.rival();
    EXPECT_EQ(r.npc->namaIndonesia, expected);
}

TEST(NpcLelang, SetupResetsTheCountAndShowsANameEachRivalDrawsOnItsOwn) {
    RivalStage st;
    auto a = st.rival(800.0f);
    auto b = st.rival(800.0f);
    a.npc->countBidLelang = 4;
    // Both rivals may land on "Joko" (entries 2 and 38): a repeat between rivals is allowed.
    st.s.random().queue(2);
    st.s.random().queue(38);
    a.npc->Setup(80.0f, 160.0f);
    b.npc->Setup(80.0f, 160.0f);
    EXPECT_EQ(a.npc->countBidLelang, 0);
    EXPECT_FLOAT_EQ(a.npc->minBid, 80.0f);
    EXPECT_FLOAT_EQ(a.npc->maxBid, 160.0f);
    EXPECT_EQ(a.npc->namaNpc, "Joko");
    EXPECT_EQ(b.npc->namaNpc, "Joko");
    EXPECT_EQ(a.name->text, "Joko");
    // The last entry can come up too.
    st.s.random().queue(99);
    a.npc->Setup(80.0f, 160.0f);
    EXPECT_EQ(a.name->text, "Nia");
}

TEST(NpcLelang, StartHidesTheMarkAndIdlesWithANewVariantEveryTenSeconds) {
    RivalStage st;
    auto r = st.rival();
    r.fx->setActive(true);
    // Started again by hand: the fixture's rival has already started once.
    r.npc->onStart();
    EXPECT_FALSE(r.fx->activeSelf());
    EXPECT_TRUE(r.npc->isInvoking("RandomAnimasi"));
    const int before = r.animator->changes(NpcLelang::Transisi);
    EXPECT_GE(before, 1);  // at once
    for (int i = 0; i < 30; ++i) {
        st.s.runSeconds(10.0);
        const float v = st.transisi(r);
        EXPECT_TRUE(v == 0.0f || v == 1.0f || v == 2.0f || v == 3.0f) << v;
    }
    EXPECT_GT(r.animator->changes(NpcLelang::Transisi), before);  // some new variant came up
}

TEST(NpcLelang, ChanceFallsWithEveryBidMade) {
    const int table[][2] = {{0, 100}, {1, 50}, {2, 25}, {3, 10}, {4, 5}, {5, 0}, {6, 0}, {50, 0}};
    for (auto [count, chance] : table) EXPECT_EQ(NpcLelang::ChanceFor(count), chance) << count;
}

// Draws for one ask: a (the skill roll), b (the chance roll), the amount, the wait.
void script(eng::Scene& s, std::vector<double> draws) {
    for (double d : draws) s.random().queue(d);
}

TEST(NpcLelang, ABidCountsShowsTheMarkRaisesThePaddleAndIdlesAgainThreeSecondsLater) {
    RivalStage st;
    auto r = st.rival();
    script(st.s, {100, 1, 150, 0.5});
    st.ask(*r.npc, 10.0f);
    EXPECT_EQ(r.npc->countBidLelang, 1);  // counted before the wait
    EXPECT_EQ(r.npc->chanceBid, 100);
    EXPECT_FALSE(r.npc->isInvoking("RandomAnimasi"));
    EXPECT_FALSE(r.fx->activeSelf());
    st.s.runSeconds(0.5);
    EXPECT_TRUE(r.fx->activeSelf());
    EXPECT_EQ(st.transisi(r), 4.0f);
    EXPECT_FALSE(st.deciding());
    st.s.runSeconds(2.9);
    EXPECT_EQ(st.transisi(r), 4.0f);
    EXPECT_FALSE(r.npc->isInvoking("RandomAnimasi"));
    st.s.runSeconds(0.2);
    EXPECT_TRUE(r.npc->isInvoking("RandomAnimasi"));
    EXPECT_LE(st.transisi(r), 3.0f);
    EXPECT_TRUE(r.fx->activeSelf());  // the mark stays until the next bid switches it off
    r.npc->MatikanFx();
    EXPECT_FALSE(r.fx->activeSelf());
}

TEST(NpcLelang, FirstAskWithoutTheSkillDeclinesOnlyOnAHundred) {
    struct Case {
        int b;
        bool bids;
    } cases[] = {{1, true}, {99, true}, {100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        RivalStage st;
        auto r = st.rival();
        st.gv->menangLelang = 0;
        script(st.s, {1, static_cast<double>(c.b), 120, 0.0});
        st.ask(*r.npc, 10.0f);
        EXPECT_EQ(r.npc->countBidLelang, c.bids ? 1 : 0);
        // Declining restarts the idle animation and ends a frame later.
        EXPECT_EQ(r.npc->isInvoking("RandomAnimasi"), !c.bids);
        EXPECT_TRUE(st.deciding());
        st.s.step();
        st.s.step();
        EXPECT_FALSE(st.deciding());
        EXPECT_EQ(r.fx->activeSelf(), c.bids);
    }
}

TEST(NpcLelang, SkillHoldsBackOnADrawAtOrBelowIt) {
    struct Case {
        int skill, a;
        bool heldBack;
    } cases[] = {{30, 30, true}, {30, 31, false}, {30, 1, true}, {0, 1, false}, {100, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << " a " << c.a);
        RivalStage st;
        auto r = st.rival();
        st.gv->menangLelang = c.skill;
        script(st.s, {static_cast<double>(c.a), 1, 120, 0.0});
        st.ask(*r.npc, 10.0f);
        EXPECT_EQ(eng::devlog().contains("skill menang lelang aktif"), c.heldBack);
        EXPECT_EQ(r.npc->countBidLelang, c.heldBack ? 0 : 1);
        // Held back, the chance roll is never drawn.
        EXPECT_EQ(st.s.random().queued(), c.heldBack ? 3u : 0u);
        EXPECT_EQ(r.npc->isInvoking("RandomAnimasi"), c.heldBack);
        st.s.runSeconds(0.1);
        EXPECT_FALSE(st.deciding());
        EXPECT_EQ(r.fx->activeSelf(), !c.heldBack);
    }
}

TEST(NpcLelang, FiveBidsThenNeverAgainInThatAuction) {
    RivalStage st;
    auto r = st.rival();
    std::vector<int> chances;
    for (int ask = 0; ask < 7; ++ask) {
        script(st.s, {100, 1, 120, 0.0});  // the most eager rolls there are
        st.ask(*r.npc, 10.0f);
        st.s.runSeconds(0.1);
        chances.push_back(r.npc->chanceBid);
        st.s.random().clearQueue();
    }
    EXPECT_EQ(r.npc->countBidLelang, 5);
    EXPECT_EQ(chances, (std::vector<int>{100, 50, 25, 10, 5, 0, 0}));
    // A new auction gives it its eagerness back.
    r.npc->Setup(100.0f, 200.0f);
    script(st.s, {100, 1, 120, 0.0});
    st.ask(*r.npc, 10.0f);
    EXPECT_EQ(r.npc->countBidLelang, 1);
}

TEST(NpcLelang, BidsWithinTheTimeLeftOrNotAtAllWhenTheClockRunsOut) {
    // Unscripted draws: the mark never shows later than the 2.5 s left when asked.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        RivalStage st;
        st.s.random().setSeed(seed);
        auto r = st.rival();
        st.ask(*r.npc, 2.5f);
        if (r.npc->countBidLelang == 0) continue;  // the 1 % decline
        int frames = 0;
        while (!r.fx->activeSelf() && frames < 1000) {
            st.s.step();
            ++frames;
        }
        EXPECT_LE(frames, 150 + 1);
    }
    // The clock runs out at 2.5 s, just before the rival's 2.5 s wait is over: no bid, yet
    // its count has gone up and its idle animation stays stopped.
    RivalStage st;
    auto r = st.rival();
    script(st.s, {100, 1, 120, 2.5});
    st.ask(*r.npc, 2.5f);
    st.s.runSeconds(2.45);
    st.runner->stopAllRoutines();
    st.s.runSeconds(1.0);
    EXPECT_FALSE(r.fx->activeSelf());
    EXPECT_NE(st.transisi(r), 4.0f);
    EXPECT_EQ(r.npc->countBidLelang, 1);
    EXPECT_FALSE(r.npc->isInvoking("RandomAnimasi"));
}

TEST(NpcLelang, ARivalGoneWhileWaitingIsLeftAlone) {
    RivalStage st;
    auto r = st.rival();
    script(st.s, {100, 1, 120, 1.0});
    st.ask(*r.npc, 5.0f);
    st.s.destroy(r.npc->object());
    st.s.runSeconds(2.0);
    EXPECT_FALSE(st.deciding());
}

}  // namespace
}  // namespace lapak::test
