// The bed in the real town: the day it moves to, the report's three lines and reset totals, the
// waking sequence with its fade, warehouses, news, tutorial step and ad, the night's food and
// drink thresholds, and the rating prompt kept in the preferences beside the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "content/TownBuilders.h"
#include "content/TownScene.h"
#include "engine/Links.h"
#include "engine/Random.h"
#include "engine/ads/LocalAds.h"
#include "engine/ui/Widgets.h"
#include "game/auction/Gudang.h"
#include "game/core/TownFixture.h"
#include "game/day/BeritaApp.h"
#include "game/day/Tidur.h"
#include "game/player/RaycastMaster.h"

namespace lapak::test {
namespace {

namespace fs = std::filesystem;

struct Bed {
    Town t;
    Tidur& tidur;
    explicit Bed(SceneOptions o = {}) : t(true, std::move(o)), tidur(t.one<Tidur>()) {}

    bool shown(const char* path) { return t.at(path).activeInHierarchy(); }
    // Into bed, read the report, close it and wake up (4 s of fade and a little more).
    void sleepThrough() {
        tidur.Interact();
        t.seconds(0.6);
        ASSERT_TRUE(tidur.buttonClose->click());
        t.seconds(4.2);
    }
    void setHour(float hour) {
        t.gv->jam = hour;
        t.gv->jamFloat = hour / 24.0f;
    }
};

TEST(Tidur, TheRayHandsTheBedToTidur) {
    Bed b;
    EXPECT_EQ(b.t.one<RaycastMaster>().tidur.component(), &b.tidur);
}

TEST(Tidur, SleepingAtTenMovesToSevenTwelveOfTheNextDayAndTheDayLabelShowsItAtOnce) {
    Bed b;
    b.setHour(10.0f);
    b.tidur.Interact();
    EXPECT_EQ(b.t.gv->hari, 2);
    EXPECT_FLOAT_EQ(b.t.gv->jamFloat, 0.3f);
    EXPECT_EQ(b.t.text("/Canvas/Hud/TextHari"), "H2");
    EXPECT_FALSE(b.t.gv->waktu);
    EXPECT_TRUE(b.shown("/Canvas/PanelHarian"));
    // The clock stands still while the report is open.
    b.t.seconds(5.0);
    EXPECT_FLOAT_EQ(b.t.gv->jamFloat, 0.3f);
}

TEST(Tidur, SleepingAtOneAfterTheClockAlreadyTurnedTheDayStillAddsOne) {
    Bed b;
    b.setHour(23.99f);
    b.t.seconds(b.t.waktu->_fSecondInAFullDay * (1.0 / 24.0) + 0.5);  // past midnight, to about 01:00
    ASSERT_EQ(b.t.gv->hari, 2);
    ASSERT_LT(b.t.gv->jam, 2.0f);
    b.tidur.Interact();
    EXPECT_EQ(b.t.gv->hari, 3);
    EXPECT_EQ(b.t.text("/Canvas/Hud/TextHari"), "H3");
}

TEST(Tidur, TheReportShowsThreeLinesWithOneMinusSignOnARedTotalAndResetsTheTotals) {
    struct Case {
        float keluar, masuk;
        const char *pengeluaran, *pendapatan, *total;
    };
    const Case cases[] = {
        {500.0f, 200.0f, "-500 Rz", "+200 Rz", "<#FE0000>-300 Rz"},
        {0.0f, 0.0f, "-0 Rz", "+0 Rz", "+0 Rz"},
        {200.0f, 1250.5f, "-200 Rz", "+1,250.5 Rz", "+1,050.5 Rz"},
        {1234.0f, 1234.0f, "-1,234 Rz", "+1,234 Rz", "+0 Rz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Bed b;
        b.t.gv->pengeluaranHarian = c.keluar;
        b.t.gv->pendapatanHarian = c.masuk;
        b.tidur.Interact();
        EXPECT_EQ(b.tidur.textPengeluaran->text, c.pengeluaran);
        EXPECT_EQ(b.tidur.textPendapatan->text, c.pendapatan);
        EXPECT_EQ(b.tidur.textTotal->text, c.total);
        EXPECT_EQ(b.t.gv->pengeluaranHarian, 0.0f);
        EXPECT_EQ(b.t.gv->pendapatanHarian, 0.0f);
    }
}

TEST(Tidur, WakingFadesTwoAndTwoSecondsRenewsTheDayAndRunsTheClockFromTheMiddle) {
    Bed b;
    auto& ads = b.t.one<eng::ads::LocalAds>();
    auto& group = *b.tidur.canvasGroupTidur;
    for (Gudang* g : b.t.s.findObjectsOfType<Gudang>(true)) g->sudahDiLelang = true;
    const int loads = ads.loadsStarted();

    b.tidur.Interact();
    EXPECT_EQ(ads.loadsStarted(), loads + 1);
    b.tidur.Interact();  // the ray still sees the bed behind the report: no second night
    EXPECT_EQ(b.t.gv->hari, 2);
    b.t.seconds(0.6);
    ASSERT_TRUE(b.tidur.buttonClose->click());
    b.tidur.buttonClose->click();  // a second press wakes no one twice
    EXPECT_EQ(b.tidur.runningRoutines(), 1);
    EXPECT_TRUE(b.shown("/Canvas/Fade"));
    b.t.seconds(1.0);
    EXPECT_GT(group.alpha, 0.2f);
    EXPECT_LT(group.alpha, 0.95f);
    EXPECT_TRUE(b.shown("/Canvas/PanelHarian"));
    EXPECT_FALSE(b.t.gv->waktu);

    b.t.seconds(1.1);  // past the middle: the report goes, the clock runs, the overlay clears
    EXPECT_FALSE(b.shown("/Canvas/PanelHarian"));
    EXPECT_TRUE(b.t.gv->waktu);
    EXPECT_GT(b.t.gv->jamFloat, 0.3f);
    EXPECT_TRUE(b.shown("/Canvas/Fade"));
    EXPECT_TRUE(ads.showing());

    b.t.seconds(1.0);  // a second after the middle: warehouses, news and the last tutorial step
    for (Gudang* g : b.t.s.findObjectsOfType<Gudang>(true)) EXPECT_FALSE(g->sudahDiLelang);
    EXPECT_EQ(b.t.one<BeritaApp>().saveDay, 2);
    EXPECT_TRUE(b.t.one<TutorialManager>().stepDone(15));
    EXPECT_FALSE(b.shown("/Canvas/PanelNilai"));  // day 2: no prompt

    b.t.seconds(1.1);
    EXPECT_FALSE(b.t.at("/Canvas/Fade").activeSelf());
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_FALSE(b.tidur.bangunBerjalan());
}

TEST(Tidur, TheNightLowersANeedOnlyWhenItsLevelIsAboveTheDrawnThreshold) {
    // A food level of 3 against every threshold a can take; drink stays out of it at 0.
    for (int a = 0; a < 10; ++a) {
        SCOPED_TRACE(a);
        Bed b;
        b.t.gv->progressMakanan = 3.0f;
        b.t.gv->progressMinuman = 0.0f;
        eng::Random& rng = b.t.s.random();
        rng.clearQueue();
        rng.queue(a);   // threshold of food
        rng.queue(19);  // threshold of drink
        rng.queue(2);   // how much food goes, when it does
        b.tidur.biayaMalam();
        EXPECT_FLOAT_EQ(b.t.gv->progressMakanan, a < 3 ? 1.0f : 3.0f);
        EXPECT_FLOAT_EQ(b.t.gv->progressMinuman, 0.0f);
    }
    // Both full: each loses 1 to 4 whole points.
    Bed b;
    b.t.gv->progressMakanan = b.t.gv->progressMinuman = 80.0f;
    b.t.s.random().clearQueue();
    for (double v : {9.0, 19.0, 4.0, 1.0}) b.t.s.random().queue(v);
    b.tidur.biayaMalam();
    EXPECT_FLOAT_EQ(b.t.gv->progressMakanan, 76.0f);
    EXPECT_FLOAT_EQ(b.t.gv->progressMinuman, 79.0f);
}

struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "lapak-tidur-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(Tidur, TheRatingPromptComesFromDayFourUntilTheLinkIsFollowedOnceAndNeverAgainInANewGame) {
    TempDir d;
    SceneOptions o;
    o.preferencesFile = (d.path / "preferences.json").string();
    {
        Bed b(o);
        EXPECT_EQ(b.tidur.feedback, 0);
        for (int day = 1; day <= 2; ++day) {  // waking on days 2 and 3
            b.sleepThrough();
            EXPECT_FALSE(b.shown("/Canvas/PanelNilai")) << "woke on day " << b.t.gv->hari;
        }
        b.sleepThrough();  // day 4
        ASSERT_TRUE(b.shown("/Canvas/PanelNilai"));
        ASSERT_TRUE(b.tidur.buttonTutup->click());  // not now: asked again after the next night
        EXPECT_FALSE(b.shown("/Canvas/PanelNilai"));
        b.sleepThrough();
        ASSERT_TRUE(b.shown("/Canvas/PanelNilai"));

        eng::links().clear();
        ASSERT_TRUE(b.tidur.buttonNilai->click());
        EXPECT_EQ(eng::links().opened(), std::vector<std::string>{b.tidur.linkNilai});
        EXPECT_EQ(b.tidur.feedback, 1);
        EXPECT_FALSE(b.shown("/Canvas/PanelNilai"));
        EXPECT_TRUE(b.t.gv->waktu);
        b.sleepThrough();
        EXPECT_FALSE(b.shown("/Canvas/PanelNilai"));
    }
    // A new game on the same device: the preferences are not part of the save.
    Bed fresh(o);
    EXPECT_EQ(fresh.t.gv->hari, 1);
    EXPECT_EQ(fresh.tidur.feedback, 1);
    fresh.t.gv->hari = 9;
    fresh.sleepThrough();
    EXPECT_FALSE(fresh.shown("/Canvas/PanelNilai"));
}

TEST(Tidur, TheStoreLinkIsASettingAndOnlyAWebLinkIsTaken) {
    TempDir d;
    const auto file = [&](const std::string& body) {
        const std::string f = (d.path / "links.json").string();
        std::ofstream(f) << body;
        return f;
    };
    Bed b;
    EXPECT_EQ(loadLinksData(b.tidur, file(R"({"tidur": {"linkNilai": "https://toko.example/lapak"}})")), 1);
    EXPECT_EQ(b.tidur.linkNilai, "https://toko.example/lapak");
    loadLinksData(b.tidur, file(R"({"tidur": {"linkNilai": "file:///etc/passwd"}})"));
    EXPECT_EQ(b.tidur.linkNilai, "https://toko.example/lapak");
    EXPECT_TRUE(eng::devlog().contains("linkNilai is no web link"));
    EXPECT_EQ(loadLinksData(b.tidur, file("{\"tidur\": ")), 0);
    EXPECT_EQ(b.tidur.linkNilai, "https://toko.example/lapak");
}

}  // namespace
}  // namespace lapak::test
