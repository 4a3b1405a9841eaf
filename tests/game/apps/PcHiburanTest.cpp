// The computer's pastime apps in the real town: the reward wheel and its rewarded ad, the
// wallpaper draw, and the three free-money offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../core/TownFixture.h"
#include "content/TownBuilders.h"
#include "engine/Links.h"
#include "engine/Random.h"
#include "engine/ads/LocalAds.h"
#include "engine/render/MeshRenderer.h"
#include "game/apps/FortuneSpinWheel.h"
#include "game/apps/Pc.h"
#include "game/apps/RewardedAdControllerSpinWheel.h"
#include "game/apps/UangGratis.h"
#include "game/apps/WallpaperApp.h"

namespace lapak::test {
namespace {

// A segment is 60 degrees wide and whole turns drop out: 360 * 3 + 120 = 1200 leaves 120, and 120
// / 60 is segment 2. A start edge belongs to its own segment, so 59.9 is still 0 and 60.0 is 1. A
// negative angle wraps backwards: -1 counts as 359, in segment 5.
TEST(RodaHadiah, TheFinalAngleNamesTheSegment) {
    struct Case {
        float angle;
        int segment;
    };
    const Case cases[] = {{0.0f, 0}, {59.9f, 0}, {60.0f, 1}, {359.9f, 5}, {360.0f * 3 + 60.0f * 2, 2},
                          {360.0f * 7 + 60.0f * 5, 5}, {360.0f * 2 + 60.0f * 4 + 59.0f, 4}, {-1.0f, 5}};
    for (const Case& c : cases) EXPECT_EQ(FortuneSpinWheel::segmentAt(c.angle), c.segment) << c.angle;
}

// The town must stay the first member: members are initialised in the order they are declared, and
// the references below look their components up in it.
struct Roda : ::testing::Test {
    Town t;
    FortuneSpinWheel& roda = t.one<FortuneSpinWheel>();
    RewardedAdControllerSpinWheel& iklan = t.one<RewardedAdControllerSpinWheel>();
    eng::ads::LocalAds& ads = t.one<eng::ads::LocalAds>();

    // Lets the wheel come to rest just past `angle` on the next frame (its last step runs a
    // hair backwards, at the speed just below 0).
    void stopAt(float angle) {
        // The half degree keeps that backward step from crossing into the segment before: asked
        // for 60, the wheel rests near 60.5, not just under 60.
        angle += 0.5f;
        // The spin state is written straight into the wheel, past StartSpin, so no random speed is
        // drawn and the test alone decides the segment.
        roda.m_IsSpinning = true;
        roda.m_SpinSpeed = 1e-6f;
        roda.m_Rotation = angle;
        t.s.step();
    }
    float uang() const { return t.gv->uangPemain; }
};

TEST_F(Roda, ASpinSlowsFastThenCoastsAndStopsInAboutItsTime) {
    // The queued value is the next random draw, which fixes the starting speed at 4 and makes the
    // times below predictable.
    t.s.random().queue(4.0);
    roda.StartSpin();
    EXPECT_FLOAT_EQ(roda.m_SpinSpeed, 4.0f);
    EXPECT_FALSE(roda.m_SpinButton->object().activeSelf());
    // A second press while it turns changes nothing.
    t.s.random().queue(14.0);
    roda.StartSpin();
    EXPECT_FLOAT_EQ(roda.m_SpinSpeed, 4.0f);
    t.seconds(0.6);
    EXPECT_LE(roda.m_SpinSpeed, 2.0f);  // (4 - 2) / 4 s of fast slowing
    // This makes 6.9 s in all, short of the 0.5 + 6.7 = 7.2 s that the whole spin takes; the
    // further half second reaches 7.4 and is past it.
    t.seconds(6.3);
    EXPECT_TRUE(roda.m_IsSpinning);     // coasting: about 6.7 s from 2
    t.seconds(0.5);
    EXPECT_FALSE(roda.m_IsSpinning);
    EXPECT_EQ(roda.m_RewardNumber, FortuneSpinWheel::segmentAt(roda.m_Rotation));
}

TEST_F(Roda, EachKindOfPrizePaysAndShowsAsItShould) {
    roda.m_RewardData[1] = {"koin", "coin", 10, ""};
    roda.m_RewardData[2] = {"permata", "gem", 5, ""};
    roda.m_RewardData[3] = {"zonk", "nothing", 0, ""};

    const float before = uang();
    t.gv->clover = true;
    // 1440 + 60 + 0.5 is 60.5 after four whole turns, so segment 1. The one frame inside stopAt
    // both stops the wheel and pays the coin.
    stopAt(360.0f * 4 + 60.0f);  // exactly the start of segment 1
    EXPECT_EQ(roda.m_RewardNumber, 1);
    EXPECT_FLOAT_EQ(uang(), before + 20.0f);  // a coin of 10 under the clover
    t.seconds(1.2);
    EXPECT_TRUE(roda.m_RewardPanel->activeSelf());
    // The panel shows the prize as it stands in the table, not the doubled 20 that was paid.
    EXPECT_EQ(roda.m_RewardFinalText->text, "10 Rz");
    t.seconds(2.2);
    EXPECT_FALSE(roda.m_RewardPanel->activeSelf());  // reset: idle again, key back
    EXPECT_EQ(roda.m_RewardNumber, -1);
    EXPECT_FLOAT_EQ(roda.m_Rotation, 0.0f);
    EXPECT_TRUE(roda.m_SpinButton->object().activeSelf());

    t.gv->clover = false;
    stopAt(120.0f + 30.0f);
    t.seconds(1.2);
    EXPECT_TRUE(roda.m_RewardPanel->activeSelf());  // the gem shows its win
    EXPECT_FLOAT_EQ(uang(), before + 20.0f);        // and pays nothing
    t.seconds(2.2);

    stopAt(180.0f + 1.0f);
    EXPECT_EQ(roda.m_RewardNumber, 3);
    // Just past the second after which the other prizes had their panel up.
    t.seconds(1.05);
    EXPECT_FALSE(roda.m_RewardPanel->activeSelf());  // nothing: no panel at all
    // With no panel to show, the reset comes within 1.25 s of the stop, where a win is only
    // checked for it after 3.4 s.
    t.seconds(0.2);
    EXPECT_EQ(roda.m_RewardNumber, -1);
    EXPECT_FLOAT_EQ(uang(), before + 20.0f);
}

TEST_F(Roda, AClosedAdAlwaysSpinsTheWheel) {
    iklan.LoadAd();
    EXPECT_TRUE(iklan.AdLoadedStatus->activeSelf());
    EXPECT_EQ(iklan.textLoad->text, "tunggu sebentar...");
    EXPECT_EQ(iklan._adUnitId, iklan.testId);
    // Two frames are enough for the local ad to load and come on show, which also takes the
    // waiting text down.
    t.s.step();
    t.s.step();
    ASSERT_TRUE(ads.showing());
    EXPECT_FALSE(iklan.AdLoadedStatus->activeSelf());
    EXPECT_FALSE(roda.m_IsSpinning);
    // The close call itself starts the wheel: no frame runs between it and the check.
    ads.closeShown();
    EXPECT_TRUE(roda.m_IsSpinning);
}

TEST_F(Roda, EveryAdFailureSaysSoForThreeSecondsAndGivesTheKeyBack) {
    // The three modes run in one town, so each pass relies on the one before having put the status
    // away and the key back.
    for (auto mode : {eng::ads::LocalAdsMode::Fail, eng::ads::LocalAdsMode::Empty, eng::ads::LocalAdsMode::ShowFail}) {
        ads.mode = mode;
        iklan.buttonPutar->setActive(false);  // as the key's press does
        iklan.LoadAd();
        // The message is up at 0.2 s and gone at 3.2 s, on either side of its three seconds.
        t.seconds(0.2);
        EXPECT_EQ(iklan.textLoad->text, "gagal memutar iklan\ncoba lagi nanti") << localAdsModeName(mode);
        EXPECT_TRUE(iklan.AdLoadedStatus->activeSelf());
        EXPECT_FALSE(iklan.buttonPutar->activeSelf());
        t.seconds(3.0);
        EXPECT_FALSE(iklan.AdLoadedStatus->activeSelf());
        EXPECT_TRUE(iklan.buttonPutar->activeSelf());
        EXPECT_FALSE(roda.m_IsSpinning);
    }
    EXPECT_LE(ads.liveAds(), 1);  // the one that failed to show, until the next load
}

TEST(RodaData, BadPrizesAreLoggedAndKeptInBounds) {
    Town t;
    FortuneSpinWheel& roda = t.one<FortuneSpinWheel>();
    // A copy taken before loading, since the load writes into the same table.
    const RewardData third = roda.m_RewardData[2];
    const std::string path = ::testing::TempDir() + "roda_bad.json";
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before the loader reads it.
    std::ofstream(path) << R"({"segmen": [
        {"jenis": "coin", "jumlah": -5},
        {"jenis": "berlian", "jumlah": 1.6, "warna": "merah"}
    ]})";
    // Emptied so that the count at the end holds only what the loader logged.
    eng::devlog().clear();
    // The result is the number of segments the file gave; bad values in them still count, after
    // being corrected: -5 becomes 0 and 1.6 rounds to 2.
    EXPECT_EQ(loadRodaData(roda, path), 2);
    EXPECT_EQ(roda.m_RewardData[0].m_Count, 0);
    EXPECT_EQ(roda.m_RewardData[1].m_Count, 2);
    EXPECT_NE(roda.m_RewardData[1].m_Type, "berlian");
    EXPECT_EQ(roda.m_RewardData[2].m_Count, third.m_Count);  // past the list's end: the built-in prize
    EXPECT_EQ(eng::devlog().lines().size(), 5u);  // the short list, -5, the type, 1.6, the unknown key
    std::remove(path.c_str());
}

// The computer open on one app, as its icon opens it.
void openApp(Town& t, const std::string& icon) {
    t.one<Pc>().Interact();
    // A failed ASSERT returns from this function only, which therefore has to be void. Called from
    // SetUp, it still makes gtest skip the test body.
    ASSERT_TRUE(t.at("/Canvas/PanelPc/Monitor/Layar/" + icon).get<eng::Button>()->click());
}

struct Wallpaper : ::testing::Test {
    Town t;
    WallpaperApp& app = t.one<WallpaperApp>();
    void SetUp() override {
        t.gv->uangPemain = 100.0f;
        openApp(t, "IkonWallpaper");
    }
};

TEST_F(Wallpaper, BrowsingWrapsBothWaysAndLabelsEachWallpaper) {
    const int last = static_cast<int>(app.spriteWallpaper.size()) - 1;
    // At least eight wallpapers, so the indexes 3 and 5 used in these tests exist and are not the
    // last one.
    ASSERT_GE(last, 7);
    EXPECT_EQ(app.textButton->text, "Used");
    app.Previous();
    EXPECT_EQ(app.selected, last);
    EXPECT_EQ(app.textButton->text, "Locked");
    EXPECT_FALSE(app.buttonUse->interactable);
    EXPECT_TRUE(app.btnGacha->activeSelf());
    app.Next();
    EXPECT_EQ(app.selected, 0);
    EXPECT_EQ(app.textButton->text, "Used");
    EXPECT_FALSE(app.btnGacha->activeSelf());

    // Unlocked directly in the game state; the label follows when browsing reaches it, three steps
    // on from 0.
    t.gv->wallpaper[3] = true;
    for (int i = 0; i < 3; ++i) app.Next();
    EXPECT_EQ(app.textButton->text, "Use");
    EXPECT_TRUE(app.buttonUse->interactable);
    ASSERT_TRUE(app.buttonUse->click());
    EXPECT_EQ(t.gv->selectWallpaper, 3);
    EXPECT_EQ(app.textButton->text, "Used");
    // Applying a wallpaper changes two places, the tablet's image and the texture of the
    // renderer's first material.
    EXPECT_EQ(app.imageTabletWallpaper->sprite, app.spriteWallpaper[3]);
    ASSERT_TRUE(app.spriteRenderer);
    EXPECT_EQ(app.spriteRenderer->materials[0]->texture, app.spriteWallpaper[3]);
}

TEST_F(Wallpaper, ADrawCostsEvenForOneOwnedAndLocksItselfForThreeSeconds) {
    t.gv->wallpaper[5] = true;
    app.Previous();  // a locked one, so the draw is on show
    // Exactly the price: an equal purse is enough and ends at 0.
    t.gv->uangPemain = app.harga;
    // Forces the draw onto the wallpaper already owned, which is paid for all the same.
    t.s.random().queue(5);
    ASSERT_TRUE(app.buttonGacha->click());
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 0.0f);
    EXPECT_TRUE(t.gv->wallpaper[5]);
    EXPECT_EQ(app.imageGacha->sprite, app.spriteWallpaper[5]);
    EXPECT_FLOAT_EQ(app.imageBlock->fillAmount, 1.0f);
    EXPECT_FALSE(app.buttonGacha->interactable);
    // The block's fill has run out by now, but the lock lasts until 3 s, so an empty fill does not
    // mean the draw is free again.
    t.seconds(2.2);
    EXPECT_FLOAT_EQ(app.imageBlock->fillAmount, 0.0f);
    t.gv->uangPemain = 100.0f;
    // Called directly because the button is off, so the refusal has to come from the method
    // itself.
    app.Gacha();  // still within the lock
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 100.0f);
    t.seconds(1.0);
    EXPECT_TRUE(app.buttonGacha->interactable);

    // Wallpaper 0 is never drawn: the draw is among the others only.
    for (int i = 0; i < 20; ++i) {
        t.seconds(3.1);
        app.Gacha();
    }
    EXPECT_EQ(app.imageGacha->sprite == app.spriteWallpaper[0], false);
    t.gv->uangPemain = app.harga - 0.5f;
    // These waits outlast the lock left by the last draw, so only the short purse can refuse the
    // next one.
    t.seconds(3.1);
    t.seconds(3.0);
    app.Gacha();
    EXPECT_FLOAT_EQ(t.gv->uangPemain, app.harga - 0.5f);
    const auto said = t.entries();
    EXPECT_NE(std::find(said.begin(), said.end(), "uang kurang"), said.end());
}

TEST(WallpaperSave, AShorterSavedListStartsTheNewOnesLockedAndAnAppliedOneComesBack) {
    Town t(false);
    // The saved state goes in before the step, in which the app lengthens the three flags to one
    // for each sprite and puts wallpaper 2 back.
    t.gv->wallpaper = {true, false, true};
    t.gv->selectWallpaper = 2;
    t.s.step();
    WallpaperApp& app = t.one<WallpaperApp>();
    EXPECT_EQ(t.gv->wallpaper.size(), app.spriteWallpaper.size());
    EXPECT_EQ(app.imageTabletWallpaper->sprite, app.spriteWallpaper[2]);
    EXPECT_EQ(app.spriteRenderer->materials[0]->texture, app.spriteWallpaper[2]);
}

struct Gratis : ::testing::Test {
    Town t;
    UangGratis& app = t.one<UangGratis>();
    void SetUp() override {
        // The record of opened links is shared by the whole process, so it is emptied before and
        // after each test; otherwise one test's links would show up in another.
        eng::links().clear();
        openApp(t, "IkonGratis");
    }
    void TearDown() override { eng::links().clear(); }
};

TEST_F(Gratis, EachOfferOpensItsPageAndPaysOnceHalfASecondLater) {
    const float before = t.gv->uangPemain;
    ASSERT_TRUE(app.buttonTiktok->click());
    EXPECT_EQ(eng::links().opened(), std::vector<std::string>{app.linkTiktok});
    EXPECT_FALSE(app.buttonTiktok->interactable);
    EXPECT_FLOAT_EQ(t.gv->uangPemain, before);
    // The page opens on the click, but the 50 arrives only after the half second, which 0.6 s
    // covers.
    t.seconds(0.6);
    EXPECT_FLOAT_EQ(t.gv->uangPemain, before + 50.0f);
    EXPECT_TRUE(t.gv->uangGratis[1]);
    EXPECT_FALSE(app.panel[1]->activeSelf());
    EXPECT_TRUE(t.one<TutorialManager>().stepDone(14));
    // The claimed flag, not just the disabled button, has to stop this one.
    app.Klaim(1);  // a script's second claim
    t.seconds(0.6);
    EXPECT_FLOAT_EQ(t.gv->uangPemain, before + 50.0f);
    EXPECT_TRUE(app.buttonUangGratis->activeSelf());

    // Two claims made together both wait out their delay and both pay: 50 + 50 + 50 = 150. The
    // app's icon goes only once the third flag is set.
    app.Klaim(0);
    app.Klaim(2);
    t.seconds(0.6);
    EXPECT_FLOAT_EQ(t.gv->uangPemain, before + 150.0f);
    EXPECT_FALSE(app.buttonUangGratis->activeSelf());
}

TEST(GratisSave, AllThreeClaimedHideTheAppAfterAReload) {
    Town t(false);
    t.gv->uangGratis = {true, true, true};
    // The flags are set before this step, so the app finds all three claimed and hides itself
    // without any claim being made.
    t.s.step();
    UangGratis& app = t.one<UangGratis>();
    EXPECT_FALSE(app.buttonUangGratis->activeSelf());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(app.panel[i]->activeSelf());
}

}  // namespace
}  // namespace lapak::test
