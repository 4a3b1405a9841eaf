// A warehouse on its own: the entry checks in their order, the lot placed a second after it
// accepts, the lot's counts and where it lands, the tutorial radio, and the won, lost and
// new-day states.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/Life.h"
#include "game/auction/GudangFixture.h"
#include "game/core/DeclaredRanges.h"
#include "game/items/SelectRarity.h"

namespace lapak {
namespace {

constexpr const char* kLevel = "level kamu kurang untuk mengikuti lelang gudang ini";
constexpr const char* kSudah = "gudang ini sudah di lelang, coba kembali lagi esok hari";
constexpr const char* kUang = "Uang kamu kurang untuk mengikuti lelang gudang ini";
constexpr const char* kJam = "kamu berada diluar jam lelang untuk gudang ini !";

struct EntryCase {
    const char* name;
    int level;
    float money;
    float jam;
    bool auctioned;
    const char* message;  // nullptr: accepted
};

// A level 3 warehouse, 300 Rz to start, open from 10 up to (not at) 14.
const EntryCase kEntryCases[] = {
    {"every value at its edge gets in", 3, 300.0f, 10.0f, false, nullptr},
    {"the last open hour gets in", 3, 300.0f, 13.0f, false, nullptr},
    {"closing hour is outside", 3, 300.0f, 14.0f, false, kJam},
    {"before opening is outside", 3, 300.0f, 9.0f, false, kJam},
    {"one unit short of the price", 3, 299.0f, 10.0f, false, kUang},
    {"below the level and broke hears only the level", 2, 0.0f, 20.0f, true, kLevel},
    {"auctioned today, broke and late hears only that", 5, 0.0f, 20.0f, true, kSudah},
    {"money short and late hears only the money", 3, 10.0f, 20.0f, false, kUang},
};

TEST(GudangEntry, ChecksLevelAuctionedMoneyHoursInOrder) {
    for (const auto& c : kEntryCases) {
        SCOPED_TRACE(c.name);
        test::GudangScene w;
        w.g->levelGudang = 3;
        w.g->hargaMulai = 300.0f;
        w.g->jamBuka = 10;
        w.g->jamTutup = 14;
        w.g->sudahDiLelang = c.auctioned;
        w.gv->levelPemain = c.level;
        w.gv->uangPemain = c.money;
        w.gv->jam = c.jam;

        w.g->InteraksiGudang();
        w.s.runSeconds(1.5);

        if (c.message) {
            EXPECT_EQ(w.sent(), std::vector<std::string>{c.message});
            EXPECT_EQ(w.g->sudahDiLelang, c.auctioned);
            EXPECT_FALSE(w.box->isTrigger);
            EXPECT_EQ(w.shed->layer, eng::layers::kInteract);
            EXPECT_EQ(w.lotSize(), 0);
        } else {
            EXPECT_TRUE(w.sent().empty());
            EXPECT_TRUE(w.g->sudahDiLelang);
            EXPECT_TRUE(w.box->isTrigger);
            EXPECT_EQ(w.shed->layer, eng::layers::kDefault);
            EXPECT_GT(w.lotSize(), 0);
        }
        EXPECT_FLOAT_EQ(w.gv->uangPemain, c.money);  // nothing is paid at the start
    }
}

TEST(GudangEntry, LotComesOneSecondAfterAcceptance) {
    test::GudangScene w;
    w.g->InteraksiGudang();
    w.s.run(58);
    EXPECT_EQ(w.lotSize(), 0);
    w.s.run(3);
    // Items 3..5 plus the skill's one, the one trash bag of skill 1, no box, the radio.
    const auto items = w.g->listSpawnItem.size();
    EXPECT_GE(items, 5u);
    EXPECT_LE(items, 7u);
    EXPECT_EQ(w.g->listSpawnKardus.size(), 0u);
    EXPECT_EQ(w.g->listSpawnSampah.size(), 1u);
}

TEST(GudangLot, CountsFollowRangeAndSkills) {
    test::GudangScene w;
    w.g->tutorRusak = false;
    w.g->chanceJumlahItem = {3, 6};
    w.gv->jumlahSpawnBarang = 1;
    w.gv->jumlahSpawnKardus = 1;
    w.gv->jumlahSpawnSampah = 3;
    // Common only: every draw comes from the pool (a rarer roll would fall back on all the
    // Common entries, which may repeat one).
    *w.g->chanceRarity = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::set<std::size_t> items, boxes, bags;
    for (int fill = 0; fill < 60; ++fill) {
        w.g->SpawnSemua();
        items.insert(w.g->listSpawnItem.size());
        boxes.insert(w.g->listSpawnKardus.size());
        bags.insert(w.g->listSpawnSampah.size());
        // Each catalogue entry at most once in a fill.
        std::set<std::string> names;
        for (std::size_t i = 0; i < w.g->listSpawnItem.size(); ++i) names.insert(w.g->listSpawnItem[i]->name);
        EXPECT_EQ(names.size(), w.g->listSpawnItem.size());
        w.g->KalahGudang();
        w.s.step();
    }
    EXPECT_EQ(items, (std::set<std::size_t>{4, 5, 6}));
    EXPECT_EQ(boxes, (std::set<std::size_t>{0}));
    EXPECT_EQ(bags, (std::set<std::size_t>{1, 2}));
    EXPECT_EQ(w.g->chanceJumlahItem, (std::vector<int>{3, 6}));  // the stored range is left as it was
}

TEST(GudangLot, EqualBoundsGiveThatNumberAndSmallSkillsOneBag) {
    test::GudangScene w;
    w.g->tutorRusak = false;
    w.g->chanceJumlahItem = {2, 2};
    w.gv->jumlahSpawnBarang = 0;
    for (int skill : {1, 2}) {
        w.gv->jumlahSpawnSampah = skill;
        w.g->SpawnSemua();
        EXPECT_EQ(w.g->listSpawnItem.size(), 2u);
        EXPECT_EQ(w.g->listSpawnSampah.size(), 1u) << "skill " << skill;
    }
}

TEST(GudangLot, TheTownFilesValuesDeclareTheirRanges) {
    test::GudangScene w;
    EXPECT_EQ(test::numbersWithoutRange(*w.g), std::vector<std::string>{});
    EXPECT_EQ(test::numbersWithoutRange(*w.radio), std::vector<std::string>{});
}

TEST(GudangLot, HugeCountsStayWithinTheLotsBound) {
    // What a hostile town file or a script line could put there: the fill still ends at once.
    test::GudangScene w;
    w.g->tutorRusak = false;
    w.g->chanceJumlahItem = {2000000, 2147483647};
    w.gv->jumlahSpawnBarang = 2147483647;
    w.gv->jumlahSpawnKardus = 2147483647;
    w.gv->jumlahSpawnSampah = 2147483647;
    w.g->SpawnSemua();
    EXPECT_EQ(static_cast<int>(w.g->listSpawnItem.size()), kMaxLotItems);
    EXPECT_LE(static_cast<int>(w.g->listSpawnKardus.size()), kMaxLotContainers);
    EXPECT_LE(static_cast<int>(w.g->listSpawnSampah.size()), kMaxLotContainers);
    EXPECT_TRUE(eng::devlog().contains("cut to 40"));
    w.g->KalahGudang();
    w.s.step();
    // Negative bounds give an empty lot of loose items, not a wrapped-around huge one.
    w.g->chanceJumlahItem = {-5, -1};
    w.gv->jumlahSpawnBarang = -2147483647;
    w.g->SpawnItems();
    EXPECT_EQ(w.g->listSpawnItem.size(), 0u);
}

TEST(GudangLot, PositionsStayInsideTheShedAtHeightOneUnturned) {
    test::GudangScene w;
    // The shed spans x 35..45 and z -18..-6 in the world; a tenth of each kept clear.
    const eng::Bounds b = w.g->worldBounds();
    EXPECT_NEAR(b.min.x, 35.0f, 1e-4f);
    EXPECT_NEAR(b.max.z, -6.0f, 1e-4f);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 p = w.g->GetRandomPositionInBounds(b);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Within x 36..44 and z -16.8..-7.2, and reaching out to near both ends.
    EXPECT_GE(lo.x, 36.0f - 1e-4f);
    EXPECT_LT(lo.x, 36.1f);
    EXPECT_LE(hi.x, 44.0f + 1e-4f);
    EXPECT_GT(hi.x, 43.9f);
    EXPECT_GE(lo.z, -16.8f - 1e-4f);
    EXPECT_LT(lo.z, -16.7f);
    EXPECT_LE(hi.z, -7.2f + 1e-4f);
    EXPECT_GT(hi.z, -7.3f);
    EXPECT_FLOAT_EQ(lo.y, 1.0f);
    EXPECT_FLOAT_EQ(hi.y, 1.0f);

    w.gv->jumlahSpawnKardus = 3;
    w.gv->jumlahSpawnSampah = 3;
    w.shed->transform.localRotation = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));  // the shed itself may turn
    for (int fill = 0; fill < 10; ++fill) w.g->SpawnSemua();
    const eng::Bounds turned = w.g->worldBounds();
    for (eng::SceneObject* o : w.lot()) {
        SCOPED_TRACE(o->name);
        const glm::vec3 p = o->transform.position();
        EXPECT_GE(p.x, turned.min.x + 0.1f * turned.size().x - 1e-3f);
        EXPECT_LE(p.x, turned.max.x - 0.1f * turned.size().x + 1e-3f);
        EXPECT_GE(p.z, turned.min.z + 0.1f * turned.size().z - 1e-3f);
        EXPECT_LE(p.z, turned.max.z - 0.1f * turned.size().z + 1e-3f);
        EXPECT_NEAR(p.y, 1.0f, 1e-4f);
        EXPECT_EQ(o->parent(), w.shed);
        const glm::quat q = o->transform.rotation();
        EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f);
    }
}

TEST(GudangLot, TutorialRadioUntilTheRepairStepIsDone) {
    struct Case {
        bool tutorRusak;
        bool repairDone;
        bool radio;
    };
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.tutorRusak) + std::to_string(c.repairDone));
        test::GudangScene w;
        w.g->tutorRusak = c.tutorRusak;
        w.tutorial->progressTutorial[6] = c.repairDone;
        w.g->SpawnSemua();
        w.s.runSeconds(0.2);
        int radios = 0;
        for (std::size_t i = 0; i < w.g->listSpawnItem.size(); ++i) {
            auto* item = w.g->listSpawnItem[i]->get<ItemPrefab>();
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(item->items);  // every placed item was set up
            if (item->items.get() == w.radio) {
                ++radios;
                EXPECT_TRUE(item->rusak);
            }
        }
        EXPECT_EQ(radios, c.radio ? 1 : 0);
    }
}

TEST(GudangLot, NoItemListStillGivesTheContainers) {
    test::GudangScene w;
    w.g->itemList = nullptr;
    w.g->tutorRusak = false;
    w.g->SpawnSemua();
    EXPECT_EQ(w.g->listSpawnItem.size(), 0u);
    EXPECT_EQ(w.g->listSpawnSampah.size(), 1u);
    EXPECT_TRUE(eng::devlog().contains("itemList is not valid"));
}

TEST(GudangStates, LostRemovesTheWholeLotAndBlocksAgain) {
    test::GudangScene w;
    w.gv->jumlahSpawnKardus = 3;
    w.gv->jumlahSpawnSampah = 3;
    w.accept();
    std::vector<eng::Ref<eng::SceneObject>> placed;
    for (auto* o : w.lot()) placed.emplace_back(o);
    ASSERT_FALSE(placed.empty());

    w.g->KalahGudang();
    w.s.step();
    for (auto& o : placed) EXPECT_FALSE(o) << "a lot object survived the loss";
    EXPECT_FALSE(w.box->isTrigger);
    EXPECT_EQ(w.shed->layer, eng::layers::kInteract);
    EXPECT_FALSE(w.grill->getBool(Gudang::Open));
    EXPECT_TRUE(w.g->sudahDiLelang);
}

TEST(GudangStates, LostWithinTheFirstSecondNeverGetsItsLot) {
    test::GudangScene w;
    w.g->InteraksiGudang();
    w.s.run(10);
    w.g->KalahGudang();
    w.s.runSeconds(2.0);
    EXPECT_EQ(w.lotSize(), 0);
    // A lot removed before its items finished their set-up leaves nothing behind to wake.
    w.g->SpawnSemua();
    w.g->KalahGudang();
    w.s.runSeconds(0.5);
    EXPECT_EQ(w.s.findObjectsOfType<ItemPrefab>().size(), 0u);
}

TEST(GudangStates, WonOpensTheGrillWithSolidWalls) {
    test::GudangScene w;
    w.accept();
    w.g->MenangGudang();
    w.g->MenangGudang();  // a second call adds no second collider
    const auto colliders = w.shed->getAllInChildren<eng::MeshCollider>();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->mesh, w.shed->get<eng::MeshRenderer>()->mesh);
    EXPECT_TRUE(w.box->isTrigger);
    EXPECT_EQ(w.shed->layer, eng::layers::kDefault);
    EXPECT_TRUE(w.grill->getBool(Gudang::Open));
}

TEST(GudangStates, AuctionedTodayRefusesWonOrLostUntilTheReset) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        test::GudangScene w;
        w.accept();
        std::vector<eng::Ref<eng::SceneObject>> placed;
        for (auto* o : w.lot()) placed.emplace_back(o);
        won ? w.g->MenangGudang() : w.g->KalahGudang();
        w.s.step();
        w.g->InteraksiGudang();
        EXPECT_EQ(w.sent(), std::vector<std::string>{kSudah});

        w.g->ResetGudang();
        EXPECT_FALSE(w.g->sudahDiLelang);
        EXPECT_FALSE(w.box->isTrigger);
        EXPECT_EQ(w.shed->layer, eng::layers::kInteract);
        EXPECT_FALSE(w.grill->getBool(Gudang::Open));
        // What the player left of a won lot stays where it is.
        if (won) {
            for (auto& o : placed) EXPECT_TRUE(o);
        }
        w.s.runSeconds(2.5);
        w.g->InteraksiGudang();
        EXPECT_TRUE(w.g->sudahDiLelang);
        EXPECT_TRUE(w.box->isTrigger);
    }
}

TEST(GudangCardHover, HoverShowsTheWarehouseOnTheCard) {
    test::GudangScene w;
    w.g->levelGudang = 4;
    w.g->jamBuka = 12;
    w.g->jamTutup = 16;
    w.g->hargaMulai = 1000.0f;
    w.g->Hover();
    EXPECT_TRUE(w.card->showing());
    EXPECT_EQ(w.card->textLevel->text, "Gudang Level 4");
    EXPECT_EQ(w.card->textJam->text, "jam lelang : 12.0-16.0");
    EXPECT_EQ(w.card->textHarga->text, "1,000 Rz");
}

}  // namespace
}  // namespace lapak
