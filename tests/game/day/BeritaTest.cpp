// The market news: how many entries each rarity gets, no item twice in a group, the price
// moved by the listed change (and the moves of several days adding up), the entry's texts and
// colours, the same day's news restored without moving a price, and the news window's pages.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/TownFixture.h"
#include "game/core/UangConverter.h"
#include "game/day/BeritaApp.h"
#include "game/day/ContentBerita.h"
#include "game/day/JendelaBerita.h"
#include "game/items/ItemList.h"

namespace lapak::test {
namespace {

const glm::vec4 kUp{0, 1, 0, 1}, kDown{1, 0, 0, 1};

// A bare scene: a catalogue made by hand, the news app and an entry template with its texts.
struct News {
    eng::Scene s;
    GameVariable* gv = nullptr;
    ItemList* list = nullptr;
    BeritaApp* app = nullptr;

    // Builds the scene but runs nothing: a test first adds its items and, where it needs them,
    // fixed draws, then flushes and steps, or calls the app itself.
    News() {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        auto& sistem = s.create("Sistem");
        gv = &sistem.add<GameVariable>();
        list = &s.create("ItemList").add<ItemList>();
        auto& parent = s.create("Daftar");
        app = &sistem.add<BeritaApp>();
        app->gameVariable = gv;
        app->itemList = list;
        app->parentSpawn = &parent;
        app->prefabContentBerita = {"Berita"};
        s.addTemplate("Berita", [](eng::Scene& sc) -> eng::SceneObject& {
            auto& o = sc.create("Berita");
            auto& c = o.add<ContentBerita>();
            c.colorIncrease = kUp;
            c.colorDecrease = kDown;
            c.spriteNaik = "naik";
            c.spriteTurun = "turun";
            // One letter per rarity in enum order, Common to Legendary, so the border's sprite
            // tells which rarity it was picked for: a Rare item must show "r".
            c.spriteRarity = {"c", "u", "r", "e", "l"};
            c.textNama = &sc.create("Nama", &o).add<eng::Text>();
            c.textHarga = &sc.create("Harga", &o).add<eng::Text>();
            c.textPersentase = &sc.create("Persen", &o).add<eng::Text>();
            c.imageArrow = &sc.create("Panah", &o).add<eng::Image>();
            c.imageBorder = &sc.create("Bingkai", &o).add<eng::Image>();
            c.imageItem = &sc.create("Gambar", &o).add<eng::Image>();
            return o;
        });
    }
    // The decimal comma is a global setting that outlives the scene; resetting it here also covers
    // a test that leaves early through a failed ASSERT.
    ~News() { UangConverter::setDecimalComma(false); }

    Items& item(const std::string& nama, ItemRarity r, float harga) {
        auto& it = s.create("Katalog " + nama, &list->object()).add<Items>();
        it.namaItem = nama;
        it.itemRarity = r;
        it.harga = harga;
        it.gambar = "Icon " + nama;
        list->add(it);
        return it;
    }
    void fill(ItemRarity r, int n) {
        // Numbered from 0, so a drawn index of 1 in the Common group is the item named "Common 1".
        for (int i = 0; i < n; ++i) item(std::string(rarityName(r)) + " " + std::to_string(i), r, 100.0f);
    }
    // One entry's three draws, as the news makes them: which item, up or down, how much.
    void queue(int index, int naikTurun, float persen) {
        s.random().queue(index);
        s.random().queue(naikTurun);
        s.random().queue(persen);
    }
    // The flush brings in the objects made so far and the step runs the app's start, which makes
    // news or restores it depending on whether saveDay equals hari.
    void start() {
        s.flushCreated();
        s.step();
    }
    int count(ItemRarity r) {
        int n = 0;
        for (ContentBerita* c : app->entries()) n += c->items && c->items->itemRarity == r;
        return n;
    }
};

// No draws are queued, so the checks must hold for every outcome: a group lists the smaller of its
// size and its limit, here 8 of 14 Common items, all 3 Uncommon, all 8 Epic and 4 of 9 Legendary,
// and a group without items adds nothing.
TEST(BeritaApp, EachRarityGetsItsCountOrOneEntryPerItemAndNoItemTwice) {
    News n;
    n.fill(ItemRarity::Common, 14);
    n.fill(ItemRarity::Uncommon, 3);
    n.fill(ItemRarity::Epic, 8);
    n.fill(ItemRarity::Legendary, 9);
    n.start();  // day 1, no news yet: made now
    EXPECT_EQ(n.app->saveDay, 1);
    EXPECT_EQ(n.count(ItemRarity::Common), 8);
    EXPECT_EQ(n.count(ItemRarity::Uncommon), 3);
    EXPECT_EQ(n.count(ItemRarity::Rare), 0);
    EXPECT_EQ(n.count(ItemRarity::Epic), 8);
    EXPECT_EQ(n.count(ItemRarity::Legendary), 4);
    std::set<const Items*> seen;
    ItemRarity last = ItemRarity::Common;
    for (ContentBerita* c : n.app->entries()) {
        EXPECT_TRUE(seen.insert(c->items.get()).second) << c->items->namaItem << " listed twice";
        EXPECT_GE(static_cast<int>(c->items->itemRarity), static_cast<int>(last));  // grouped in rarity order
        last = c->items->itemRarity;
        EXPECT_GE(c->persentase, 1.0f);
        EXPECT_LE(c->persentase, 20.0f);
    }
}

TEST(BeritaApp, ADrawOfAnItemAlreadyListedIsDrawnAgain) {
    News n;
    n.fill(ItemRarity::Common, 3);
    // Flushed but not stepped: the app has not started, so no news of its own uses up the queued
    // draws.
    n.s.flushCreated();
    n.queue(1, 0, 5.0f);
    n.s.random().queue(1);  // again the second: drawn once more
    n.s.random().queue(1);
    // Index 0 is still free and is accepted, and only now come its direction and percentage. If a
    // refused index also drew those two, the rest of the queue would shift and the entries below
    // would differ.
    n.s.random().queue(0);
    n.s.random().queue(0);
    n.s.random().queue(5.0f);
    n.queue(2, 1, 5.0f);
    n.app->BuatBerita(n.list->itemsCommon, 3);
    const auto e = n.app->entries();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]->items->namaItem, "Common 1");
    EXPECT_EQ(e[1]->items->namaItem, "Common 0");
    EXPECT_EQ(e[2]->items->namaItem, "Common 2");
}

// The second change works on the moved price, not on the first one: 1000 plus 10% is 1100, and
// 1100 less 10% is 1100 - 110 = 990, not 1000.
TEST(BeritaApp, AnItemAtAThousandRisingTenPercentReads1100AndFallingTheNextDay990) {
    News n;
    Items& radio = n.item("Radio", ItemRarity::Rare, 1000.0f);
    n.s.flushCreated();
    n.queue(0, ContentBerita::kNaik, 10.0f);
    n.app->ResetHari();
    ASSERT_EQ(n.app->entries().size(), 1u);
    ContentBerita& up = *n.app->entries()[0];
    EXPECT_FLOAT_EQ(radio.harga, 1100.0f);
    EXPECT_EQ(up.textNama->text, "Radio");
    EXPECT_EQ(up.textHarga->text, "1,100 Rz");
    EXPECT_EQ(up.textPersentase->text, "+10.0%");
    EXPECT_EQ(up.textHarga->color, kUp);
    EXPECT_EQ(up.textPersentase->color, kUp);
    EXPECT_EQ(up.imageArrow->sprite, "naik");
    EXPECT_EQ(up.imageBorder->sprite, "r");
    EXPECT_EQ(up.imageItem->sprite, "Icon Radio");

    n.gv->hari = 2;
    n.queue(0, ContentBerita::kTurun, 10.0f);
    n.app->ResetHari();
    // This is also the scene's first step, so the app starts here; it finds saveDay equal to hari
    // and makes no second news, which would move the price off 990.
    n.s.step();  // yesterday's entry goes at the end of the frame
    ASSERT_EQ(n.app->entries().size(), 1u);
    ContentBerita& down = *n.app->entries()[0];
    EXPECT_EQ(n.app->saveDay, 2);
    EXPECT_FLOAT_EQ(radio.harga, 990.0f);
    EXPECT_EQ(down.textHarga->text, "990 Rz");
    EXPECT_EQ(down.textPersentase->text, "-10.0%");
    EXPECT_EQ(down.textPersentase->color, kDown);
    EXPECT_EQ(down.imageArrow->sprite, "turun");
}

// Rounded to one decimal: 19.96 reads 20.0 and 1.04 reads 1.0, with the sign taken from the
// direction, 0 for up and 1 for down.
TEST(BeritaApp, ThePercentageFollowsTheDeviceNumberFormat) {
    EXPECT_EQ(ContentBerita::persentaseText(0, 19.96f), "+20.0%");
    EXPECT_EQ(ContentBerita::persentaseText(1, 1.04f), "-1.0%");
    UangConverter::setDecimalComma(true);
    EXPECT_EQ(ContentBerita::persentaseText(0, 10.0f), "+10,0%");
    // No News object exists here to reset the global flag, so the test does it itself.
    UangConverter::setDecimalComma(false);
}

TEST(BeritaApp, TheSameDaysRestoredNewsIsShownAgainAndNoPriceMoves) {
    // As a load of the same day leaves it: saveDay is today and the entries are back under the
    // list with their saved values, their texts not drawn yet.
    News n;
    Items& radio = n.item("Radio", ItemRarity::Rare, 1100.0f);
    // Kipas has no saved entry. News made afresh would list it too, giving a second entry and a
    // moved price, so it shows that nothing was drawn.
    Items& kipas = n.item("Kipas", ItemRarity::Common, 50.0f);
    n.gv->hari = 3;
    n.app->saveDay = 3;
    auto* o = n.s.instantiate("Berita", n.app->parentSpawn.get());
    auto& c = *o->get<ContentBerita>();
    c.items = &radio;
    c.naikTurun = 1;
    c.persentase = 12.5f;
    n.start();
    EXPECT_FLOAT_EQ(radio.harga, 1100.0f);
    EXPECT_FLOAT_EQ(kipas.harga, 50.0f);
    ASSERT_EQ(n.app->entries().size(), 1u);
    EXPECT_EQ(c.textHarga->text, "1,100 Rz");
    EXPECT_EQ(c.textPersentase->text, "-12.5%");
    EXPECT_EQ(c.textPersentase->color, kDown);
}

TEST(BeritaApp, AStartOnAnotherDayThanTheSavedOneMakesNewNews) {
    News n;
    Items& radio = n.item("Radio", ItemRarity::Rare, 1000.0f);
    n.gv->hari = 4;
    n.app->saveDay = 3;
    n.s.flushCreated();
    // Queued after the flush and still in time, since the news is made in the step: 1000 plus 20%
    // is 1200.
    n.queue(0, 0, 20.0f);
    n.s.step();
    EXPECT_EQ(n.app->saveDay, 4);
    EXPECT_FLOAT_EQ(radio.harga, 1200.0f);
}

TEST(BeritaApp, WithoutATemplatePricesStillMoveAndTheLogSaysWhy) {
    News n;
    Items& radio = n.item("Radio", ItemRarity::Rare, 1000.0f);
    // No template has this name, so no entry object can be made; the price change, 1000 less 10%
    // to 900, must not depend on it.
    n.app->prefabContentBerita = {"Tidak Ada"};
    n.s.flushCreated();
    n.queue(0, 1, 10.0f);
    n.app->SetBerita();
    EXPECT_FLOAT_EQ(radio.harga, 900.0f);
    EXPECT_TRUE(n.app->entries().empty());
    EXPECT_TRUE(eng::devlog().contains("prices move but the news is not shown"));
}

// Each rarity is limited as in the bare scene, at 8 entries and for Legendary at 4, so 43 items
// give 34 entries: at 12 a page, two full pages and one of 10.
TEST(BeritaTown, TheFirstStartMakesTheWholeCataloguesNewsInAWindowOfPages) {
    Town t;
    auto& app = t.one<BeritaApp>();
    const auto entries = app.entries();
    // The shipped catalogue: 14, 10, 8, 6 and 5 entries.
    EXPECT_EQ(entries.size(), 8u + 8u + 8u + 6u + 4u);
    for (ContentBerita* c : entries) {
        ASSERT_TRUE(c->items);
        EXPECT_EQ(c->textHarga->text, UangConverter::ConvertUang(c->items->harga));
        EXPECT_FALSE(c->imageBorder->sprite.empty());
        EXPECT_EQ(c->imageItem->sprite, c->items->gambar);
    }
    auto& window = t.one<JendelaBerita>();
    window.Buka();
    t.s.step();
    EXPECT_TRUE(t.at("/Canvas/PanelBerita").activeInHierarchy());
    EXPECT_EQ(window.jumlahHalaman(), 3);
    EXPECT_EQ(window.textHalaman->text, "1 / 3");
    EXPECT_FALSE(window.buttonSebelumnya->interactable);
    int onPage = 0;
    for (ContentBerita* c : entries) onPage += c->object().activeSelf();
    EXPECT_EQ(onPage, 12);
    // Two calls reach page 3; the third goes past the end and must leave the page where it is. The
    // method is called directly, so the button's interactable flag does not stop it.
    window.Berikutnya();
    window.Berikutnya();
    window.Berikutnya();
    EXPECT_EQ(window.textHalaman->text, "3 / 3");
    EXPECT_FALSE(window.buttonBerikutnya->interactable);
    onPage = 0;
    for (ContentBerita* c : entries) onPage += c->object().activeSelf();
    EXPECT_EQ(onPage, 10);
    ASSERT_TRUE(window.buttonTutup->click());
    EXPECT_FALSE(t.at("/Canvas/PanelBerita").activeInHierarchy());
    EXPECT_TRUE(t.gv->waktu);
}

}  // namespace
}  // namespace lapak::test
