#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "content/DesignerData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Widgets.h"
#include "game/core/UangConverter.h"
#include "BuyersFixture.h"

namespace lapak::test {
namespace {

// The haggle in the real town, with no buyers coming (each talk is opened for a stand
// directly) and the random draws scripted where a test needs an edge.
struct Haggle : ::testing::Test {
    BuyersShop s{true, 0};
    DialogPembeliHandler& h = s.handler;
    eng::Random& rnd = s.t.s.random();

    // Opens the talk for stand 0 and runs until the choices are up or a banner shows.
    void open(eng::Ref<NpcPembeli> buyer = nullptr) {
        h.startRoutine(h.MulaiObrolan(&s.stand(0), buyer));
        s.until([&] { return h.bisaMemilih() || h.gagalJual->activeSelf(); }, 5.0);
    }
    std::string lastBubble() {
        eng::SceneObject* b = h.listChat.size() ? h.listChat[h.listChat.size() - 1] : nullptr;
        eng::Text* t = b ? b->getInChildren<eng::Text>(true) : nullptr;
        return t ? t->text : std::string();
    }
    static bool startsWithOneOf(const std::string& text, const std::vector<std::string>& lines) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return text.rfind(l, 0) == 0; });
    }
    std::string price(float v) { return h.warnaHarga + " " + UangConverter::ConvertUang(v); }
};

// Exactly batasHarga x maxMultipleHarga still gets an offer; one unit more, the too-expensive
// line, no choices and, three seconds later, the failure banner.
TEST_F(Haggle, TheLimitIsTheCataloguePriceTimesTheMultipleAndOneUnitMoreIsTooExpensive) {
    Items& e = s.entry(ItemRarity::Common);
    const float limit = e.harga * s.t.gv->maxMultipleHarga;
    s.seat(0, e, limit);
    open();
    ASSERT_TRUE(h.bisaMemilih());
    EXPECT_TRUE(startsWithOneOf(lastBubble(), h.listKataPembuka)) << lastBubble();
    EXPECT_TRUE(h.buttonChoose->activeSelf());
    EXPECT_FLOAT_EQ(h.hargaBarang, limit);
    EXPECT_EQ(h.textBarang->text, e.namaItem + "  \xC2\xB7  harga " + UangConverter::ConvertUang(limit));
    h.AnimasiClose();
    s.t.seconds(1.2);
    h.GagalNego();

    s.stand(0).hargaBarang = limit + 1.0f;
    h.startRoutine(h.MulaiObrolan(&s.stand(0), nullptr));
    s.t.seconds(0.8);
    EXPECT_TRUE(std::find(h.listKataKemahalan.begin(), h.listKataKemahalan.end(), lastBubble()) != h.listKataKemahalan.end())
        << lastBubble();
    EXPECT_FALSE(h.buttonChoose->activeSelf());
    EXPECT_FALSE(h.gagalJual->activeSelf());
    s.t.seconds(3.1);
    EXPECT_TRUE(h.gagalJual->activeSelf());
}

// The first offer: a clean item 49 % to 80 % of the asking price, a dirty or broken one at most
// half, at the very ends of the draw and over many seeds.
TEST_F(Haggle, TheFirstOfferOfADirtyOrBrokenItemIsAtMostHalf) {
    struct Case {
        bool kotor, rusak;
        float low, high;
    };
    for (const Case c : {Case{false, false, 0.49f, 0.8f}, Case{true, false, 0.19f, 0.5f}, Case{false, true, 0.19f, 0.5f},
                         Case{true, true, 0.19f, 0.5f}}) {
        SCOPED_TRACE(std::string(c.kotor ? "kotor " : "") + (c.rusak ? "rusak" : ""));
        Items& e = s.entry(ItemRarity::Uncommon);
        ItemPrefab& item = s.seat(0, e, 200.0f, c.kotor, c.rusak);
        h.displayBarang = &s.stand(0);
        for (int seed = 0; seed < 40; ++seed) {
            rnd.setSeed(static_cast<std::uint64_t>(seed) + 1);
            const float offer = h.TawarHarga();  // reads the stand of the last talk
            EXPECT_GE(offer, 200.0f * c.low - 0.01f);
            EXPECT_LE(offer, 200.0f * c.high + 0.01f);
        }
        // The ends of the draw.
        rnd.queue(c.kotor || c.rusak ? 0.5 : 0.2);
        EXPECT_FLOAT_EQ(h.TawarHarga(), 200.0f * (c.kotor || c.rusak ? 0.5f : 0.8f));
        s.t.s.destroy(item.object());
        s.t.s.step();
    }
}

// Three raises, then a certain refusal; a raise that would pass the asking price offers the
// asking price itself; no sale leaves the item and costs 2 food and 5 drink.
TEST_F(Haggle, ThreeRaisesThenACertainRefusalAndNoRaisePassesTheAskingPrice) {
    Items& e = s.entry(ItemRarity::Common);
    const float p = e.harga;  // asked at the catalogue price, inside the limit
    s.seat(0, e, p);
    rnd.queue(0);     // the opening line
    rnd.queue(0.5);   // r: the offer is half the asking price
    open();
    ASSERT_TRUE(h.bisaMemilih());
    EXPECT_FLOAT_EQ(h.hargaDitawar, p * 0.5f);
    EXPECT_EQ(lastBubble(), h.listKataPembuka[0] + price(p * 0.5f));
    const float raises[] = {0.1f, 0.2f, 0.51f};  // the last reaches 0.5 x 1.1 x 1.2 x 1.51 = 0.9966 of the asking price
    float expected = p * 0.5f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(h.chanceToReject, 0.2f + 0.3f * static_cast<float>(i), 1e-5f);
        rnd.queue(1.0);  // u: never under the odds so far
        rnd.queue(raises[i]);
        rnd.queue(0);    // the line
        h.AnimasiNaikan();
        expected *= 1.0f + raises[i];
        EXPECT_NEAR(h.hargaDitawar, expected, 0.01f);
        EXPECT_TRUE(h.bisaMemilih());
    }
    EXPECT_EQ(lastBubble(), h.listKataMenawar[0] + price(h.hargaDitawar));
    EXPECT_NEAR(h.chanceToReject, 1.1f, 1e-5f);
    // A raise from here would pass the asking price: back one step and try it.
    h.chanceToReject = 0.0f;
    rnd.queue(1.0);
    rnd.queue(0.51);
    h.AnimasiNaikan();
    EXPECT_FLOAT_EQ(h.hargaDitawar, p);
    h.chanceToReject = 1.1f;
    for (int seed = 1; seed <= 20; ++seed) {  // any draw at all is under 1.1
        rnd.setSeed(static_cast<std::uint64_t>(seed));
        EXPECT_LT(rnd.value(), 1.1f);
    }
    rnd.queue(1.0);  // the highest draw there is
    h.AnimasiNaikan();
    EXPECT_FALSE(h.bisaMemilih());
    EXPECT_TRUE(std::find(h.listKataMenolak.begin(), h.listKataMenolak.end(), lastBubble()) != h.listKataMenolak.end());
    EXPECT_FALSE(h.buttonChoose->activeSelf());
    s.t.seconds(0.9);
    EXPECT_FALSE(h.gagalJual->activeSelf());
    s.t.seconds(0.2);
    EXPECT_TRUE(h.gagalJual->activeSelf());
    const float makan = s.t.gv->progressMakanan, minum = s.t.gv->progressMinuman;
    h.GagalNego();
    EXPECT_FALSE(h.sedangNego());
    EXPECT_EQ(h.listChat.size(), 0u);
    EXPECT_FLOAT_EQ(s.t.gv->progressMakanan, makan - 2.0f);
    EXPECT_FLOAT_EQ(s.t.gv->progressMinuman, minum - 5.0f);
    EXPECT_TRUE(s.stand(0).adaBarang());
    EXPECT_FLOAT_EQ(s.stand(0).hargaBarang, p);
}

// Accepting: the payment line on the player's side, two seconds, then the money, cash into the
// wallet (and the day's income), a transfer into the bank only; the experience by rarity on
// the banner, and on dismissal in the level, 4 food and 7 drink, the stand empty.
TEST_F(Haggle, ASaleIsPaidInCashOrByTransferWithExperienceByRarity) {
    struct Case {
        int mode;
        ItemRarity rarity;
        bool crown;
        int exp;
        float progress;
    };
    for (const Case c : {Case{0, ItemRarity::Common, false, 2, 2}, Case{1, ItemRarity::Rare, false, 5, 5},
                         Case{2, ItemRarity::Epic, false, 10, 10}, Case{0, ItemRarity::Legendary, false, 20, 20},
                         Case{2, ItemRarity::Legendary, true, 20, 40}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " exp " + std::to_string(c.exp));
        s.t.gv->crown = c.crown;
        Items& e = s.entry(c.rarity);
        ASSERT_EQ(e.itemRarity, c.rarity);
        s.seat(0, e, e.harga);
        open();
        ASSERT_TRUE(h.bisaMemilih());
        const float offer = h.hargaDitawar;
        const float wallet = s.t.gv->uangPemain, bank = s.t.gv->saldoBank, income = s.t.gv->pendapatanHarian;
        const float progress = s.t.gv->progressLevel, makan = s.t.gv->progressMakanan, minum = s.t.gv->progressMinuman;
        rnd.queue(c.mode);
        h.Terima();
        EXPECT_FALSE(h.buttonChoose->activeSelf());
        EXPECT_EQ(lastBubble(), c.mode == 2 ? "saya akan bayar dengan transfer bank " : "saya akan bayar dengan cash ");
        EXPECT_TRUE(h.bubblePemain(h.listChat.size() - 1));
        EXPECT_FALSE(h.bubblePemain(0));
        s.t.seconds(1.9);
        EXPECT_FALSE(h.berhasilJual->activeSelf());
        EXPECT_FLOAT_EQ(s.t.gv->uangPemain, wallet);
        s.t.seconds(0.2);
        EXPECT_TRUE(h.berhasilJual->activeSelf());
        EXPECT_EQ(h.textGainExp->text, "+" + std::to_string(c.exp) + " Exp");
        EXPECT_EQ(h.textGainUang->text, "+" + UangConverter::ConvertUang(offer));
        if (c.mode == 2) {
            EXPECT_FLOAT_EQ(s.t.gv->saldoBank, bank + offer);
            EXPECT_FLOAT_EQ(s.t.gv->uangPemain, wallet);
            EXPECT_FLOAT_EQ(s.t.gv->pendapatanHarian, income);
        } else {
            EXPECT_FLOAT_EQ(s.t.gv->saldoBank, bank);
            EXPECT_FLOAT_EQ(s.t.gv->uangPemain, wallet + offer);
            EXPECT_FLOAT_EQ(s.t.gv->pendapatanHarian, income + offer);
        }
        EXPECT_FLOAT_EQ(s.t.gv->progressLevel, progress);  // only once the panel is closed
        s.t.seconds(1.0);
        EXPECT_FLOAT_EQ(h.imageBerhasil->fillAmount, 1.0f);
        h.BerhasilNego();
        h.BerhasilNego();  // a second press pays and gives nothing more
        EXPECT_FLOAT_EQ(s.t.gv->progressLevel, progress + c.progress);
        EXPECT_TRUE(s.t.one<TutorialManager>().stepDone(10));
        EXPECT_FLOAT_EQ(s.t.gv->progressMakanan, makan - 4.0f);
        EXPECT_FLOAT_EQ(s.t.gv->progressMinuman, minum - 7.0f);
        EXPECT_FALSE(s.t.at("/Canvas/Chat").activeSelf());
        s.t.seconds(0.3);
        EXPECT_FALSE(s.stand(0).adaBarang());
        EXPECT_FLOAT_EQ(s.stand(0).hargaBarang, 0.0f);
    }
}

// An asking price of 0 is offered 0, and accepting it still gives the experience.
TEST_F(Haggle, AGiftStillGivesTheExperience) {
    s.seat(0, s.entry(ItemRarity::Common), 0.0f);
    open();
    ASSERT_TRUE(h.bisaMemilih());
    EXPECT_FLOAT_EQ(h.hargaDitawar, 0.0f);
    const float progress = s.t.gv->progressLevel;
    h.Terima();
    s.t.seconds(2.2);
    h.BerhasilNego();
    EXPECT_FLOAT_EQ(s.t.gv->progressLevel, progress + 2.0f);
}

// The item taken from the stand while the chat is open: accepting pays nothing and the talk
// ends as a failure; the buyer, already on its way home, is counted out once.
TEST_F(Haggle, AnItemGoneMidChatIsNotPaidForAndTheTalkFails) {
    s.t.gv->maxNpcPembeli = 1;
    s.t.gv->bukaToko = true;
    ItemPrefab& item = s.seat(0, s.entry(ItemRarity::Rare));
    ASSERT_TRUE(s.until([&] { return s.waiting() != nullptr; }, 30.0));
    s.t.gv->maxNpcPembeli = 0;
    NpcPembeli& buyer = *s.waiting();
    buyer.Interact();
    EXPECT_FLOAT_EQ(buyer.animator->getFloat(NpcPembeli::Speed), 3.0f);
    s.until([&] { return h.bisaMemilih(); }, 5.0);
    ASSERT_TRUE(h.bisaMemilih());
    const float wallet = s.t.gv->uangPemain, bank = s.t.gv->saldoBank, progress = s.t.gv->progressLevel;
    h.Terima();
    s.t.s.destroy(item.object());  // a thief, later
    s.t.seconds(2.2);
    EXPECT_TRUE(buyer.kembali);  // the watchdog sent it home
    EXPECT_EQ(s.spawner.jumlahSpawn, 0);
    EXPECT_FALSE(h.berhasilJual->activeSelf());
    EXPECT_TRUE(h.gagalJual->activeSelf());
    h.BerhasilNego();  // not the banner shown: nothing
    h.GagalNego();
    EXPECT_FALSE(h.sedangNego());
    EXPECT_FLOAT_EQ(s.t.gv->uangPemain, wallet);
    EXPECT_FLOAT_EQ(s.t.gv->saldoBank, bank);
    EXPECT_FLOAT_EQ(s.t.gv->progressLevel, progress);
    EXPECT_EQ(s.spawner.jumlahSpawn, 0);
}

// The choice buttons bounce in, and the three of them are wired.
TEST_F(Haggle, TheChoicesBounceInAndTheirButtonsAnswer) {
    s.seat(0, s.entry(ItemRarity::Common));
    h.startRoutine(h.MulaiObrolan(&s.stand(0), nullptr));
    s.until([&] { return h.bisaMemilih(); }, 5.0);
    ASSERT_TRUE(h.bisaMemilih());
    s.t.s.step();
    EXPECT_LT(h.buttonChoose->transform.localScale.x, 0.5f);
    s.t.seconds(1.05);
    EXPECT_FLOAT_EQ(h.buttonChoose->transform.localScale.x, 1.0f);
    rnd.queue(0.0);  // refused on the spot
    ASSERT_TRUE(h.buttonNaikan->click());
    EXPECT_FALSE(h.bisaMemilih());
    s.t.seconds(1.1);
    ASSERT_TRUE(h.gagalJual->activeSelf());
    eng::Button* lanjut = h.gagalJual->getInChildren<eng::Button>();
    ASSERT_NE(lanjut, nullptr);
    ASSERT_TRUE(lanjut->click());
    EXPECT_FALSE(h.sedangNego());

    h.startRoutine(h.MulaiObrolan(&s.stand(0), nullptr));
    s.until([&] { return h.bisaMemilih(); }, 5.0);
    ASSERT_TRUE(h.buttonTolak->click());
    EXPECT_TRUE(h.gagalJual->activeSelf());
    h.GagalNego();
    h.startRoutine(h.MulaiObrolan(&s.stand(0), nullptr));
    s.until([&] { return h.bisaMemilih(); }, 5.0);
    ASSERT_TRUE(h.buttonTerima->click());
    s.t.seconds(2.1);
    EXPECT_TRUE(h.berhasilJual->activeSelf());
}

// data/chat.json: the shipped lists (six or more lines each), and what a bad file falls back on.
TEST_F(Haggle, ChatLinesComeFromDataAndFallBackOnBuiltInLines) {
    for (const auto* list : {&h.listKataPembuka, &h.listKataMenawar, &h.listKataMenolak, &h.listKataKemahalan})
        EXPECT_GE(list->size(), 6u);
    EXPECT_EQ(h.warnaHarga.front(), '<');

    const std::string path = ::testing::TempDir() + "lapak_chat_test.json";
    struct Case {
        const char* file;  // null: no file
        const char* logged;
    };
    for (const Case c : {Case{nullptr, "the buyers speak their built-in lines"},
                         Case{"{\"listKataPembuka\": [], \"warnaHarga\": \"merah\"}", "listKataPembuka has no lines"},
                         Case{"{\"listKataMenolak\": [\"\"], \"listKataPembuka\": 7}", "listKataMenolak has no lines"},
                         Case{"{\"listKataPembuka\": [\"Saya taw", "the buyers speak their built-in lines"}}) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        std::remove(path.c_str());
        if (c.file) std::ofstream(path) << c.file;
        eng::devlog().clear();
        h.listKataPembuka.clear();
        h.listKataMenolak.clear();
        loadChatLines(h, path);
        EXPECT_TRUE(eng::devlog().contains(c.logged));
        EXPECT_EQ(h.listKataPembuka, DialogPembeliHandler::kataBawaan(DialogPembeliHandler::Kata::Pembuka));
        EXPECT_FALSE(h.listKataMenolak.empty());
        EXPECT_EQ(h.warnaHarga.front(), '<');
    }
    std::remove(path.c_str());
}

}  // namespace
}  // namespace lapak::test
