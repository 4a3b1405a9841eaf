// The day's news across a save and a restart: the same day's entries come back as they were,
// the restart moves no price, and waking the next day makes new news again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/TownFixture.h"
#include "game/day/BeritaApp.h"
#include "game/day/ContentBerita.h"
#include "game/day/Tidur.h"
#include "game/items/ItemList.h"
#include "game/save/SaveSistem.h"

namespace lapak::test {
namespace {

namespace fs = std::filesystem;

using Entry = std::tuple<std::string, int, float>;

std::vector<Entry> news(Town& t) {
    std::vector<Entry> out;
    for (ContentBerita* c : t.one<BeritaApp>().entries())
        out.emplace_back(c->items ? c->items->namaItem : "-", c->naikTurun, c->persentase);
    return out;
}

std::map<std::string, float> prices(Town& t) {
    std::map<std::string, float> out;
    for (Items* i : t.one<ItemList>().all()) out[i->namaItem] = i->harga;
    return out;
}

TEST(BeritaSave, TheSameDaysNewsComesBackAfterARestartAndNoPriceMoves) {
    const std::string dir = (fs::temp_directory_path() / ("lapak_berita_" + std::to_string(getpid()))).string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    SceneOptions o;
    o.saveDir = dir;

    // The catalogue as a fresh start has it, before any news moves it.
    const std::map<std::string, float> shipped = prices(*std::make_unique<Town>(false));

    std::vector<Entry> dayTwo;
    {
        Town t(true, o);
        ASSERT_EQ(t.one<BeritaApp>().saveDay, 1);
        Tidur& bed = t.one<Tidur>();
        bed.Interact();
        t.seconds(0.6);
        ASSERT_TRUE(bed.buttonClose->click());
        t.seconds(4.2);
        ASSERT_EQ(t.one<BeritaApp>().saveDay, 2);
        dayTwo = news(t);
        ASSERT_EQ(dayTwo.size(), 34u);
        EXPECT_NE(prices(t), shipped);  // two days of news moved them
        ASSERT_TRUE(t.one<SaveSistem>().SaveAll());
    }

    Town again(true, o);
    EXPECT_EQ(again.gv->hari, 2);
    EXPECT_EQ(again.one<BeritaApp>().saveDay, 2);
    EXPECT_EQ(news(again), dayTwo);
    // Prices are catalogue data, not saved: the restart starts from the shipped ones and the
    // restored news moves none of them.
    EXPECT_EQ(prices(again), shipped);
    for (ContentBerita* c : again.one<BeritaApp>().entries()) {
        ASSERT_TRUE(c->items);
        EXPECT_EQ(c->textNama->text, c->items->namaItem);
        EXPECT_EQ(c->textPersentase->text, ContentBerita::persentaseText(c->naikTurun, c->persentase));
    }

    // The next morning is new news again, on top of the prices as they stand.
    Tidur& bed = again.one<Tidur>();
    bed.Interact();
    again.seconds(0.6);
    ASSERT_TRUE(bed.buttonClose->click());
    again.seconds(4.2);
    EXPECT_EQ(again.one<BeritaApp>().saveDay, 3);
    EXPECT_NE(news(again), dayTwo);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lapak::test
