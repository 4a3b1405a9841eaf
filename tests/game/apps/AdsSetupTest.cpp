/*
 * Feeds ad settings files to loadAdsData and checks what reaches the provider and the controller,
 * first on a bare scene and then in the built town. The file tests load a JSON file and compare
 * the returned count with the values that applied, and the log with the expected number of
 * warnings. The log is shared between tests, so the fixture clears it before each one. The town
 * test goes on to load, show and close an ad through its button.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "content/AdsSetup.h"
#include "content/DataDir.h"
#include "content/TownScene.h"
#include "../core/DeclaredRanges.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/apps/InterstitialAdController.h"

namespace lapak::test {
namespace {

std::string writeFixture(const std::string& name, const std::string& body) {
    const std::string path = ::testing::TempDir() + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the caller loads the path.
    std::ofstream(path) << body;
    return path;
}

struct AdsData : ::testing::Test {
    eng::Scene s;
    eng::ads::LocalAds* ads = nullptr;
    InterstitialAdController* c = nullptr;
    void SetUp() override {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        auto& o = s.create("Sistem");
        ads = &o.add<eng::ads::LocalAds>();
        c = &o.add<InterstitialAdController>();
    }
    int warnings() {
        int n = 0;
        // With start position 0, rfind matches only at the front of the line, so a "warn" further
        // in does not count.
        for (auto& l : eng::devlog().lines()) n += l.rfind("warn", 0) == 0;
        return n;
    }
};

TEST_F(AdsData, ShippedFileAppliesCleanly) {
    EXPECT_EQ(loadAdsData(*c, *ads, dataDir() + "/ads.json"), 6);
    EXPECT_EQ(warnings(), 0);
    EXPECT_TRUE(c->test);
    EXPECT_FALSE(c->realId.empty());
    EXPECT_FALSE(c->testId.empty());
    EXPECT_NE(c->realId, c->testId);
    EXPECT_EQ(ads->mode, eng::ads::LocalAdsMode::Ok);
}

TEST_F(AdsData, BadFilesAndSectionsWarnAndKeepTheBuiltInValues) {
    const std::string realId = c->realId;
    struct Case {
        const char* name;
        const char* body;
        int applied;
        int warns;
    };
    const Case cases[] = {
        {"ads_missing.json", nullptr, 0, 1},
        {"ads_broken.json", "{\"interstitial\": {", 0, 1},
        {"ads_list.json", "[1, 2]", 0, 1},
        {"ads_section.json", "{\"interstitial\": 5, \"localProvider\": {\"mode\": \"slow\"}}", 1, 1},
        {"ads_types.json", "{\"interstitial\": {\"realId\": 7, \"test\": false}, \"localProvider\": {\"mode\": \"x\"}}",
         2, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        eng::devlog().clear();
        // The cases share one pair of components, so both values are put back each time. The check
        // after the loop relies on this, and on the case with "test": false staying last.
        c->test = true;
        ads->mode = eng::ads::LocalAdsMode::Ok;
        // A null body writes nothing, so the path names a file that was not created here.
        const std::string path = k.body ? writeFixture(k.name, k.body) : ::testing::TempDir() + "/" + k.name;
        EXPECT_EQ(loadAdsData(*c, *ads, path), k.applied);
        EXPECT_EQ(warnings(), k.warns);
        EXPECT_EQ(c->realId, realId);
    }
    EXPECT_FALSE(c->test);  // the good value beside a bad one still applies
}

TEST_F(AdsData, HostileFileIsClampedOrRefused) {
    EXPECT_EQ(numbersWithoutRange(*ads), std::vector<std::string>{});
    EXPECT_EQ(numbersWithoutRange(*c), std::vector<std::string>{});
    const std::string path = writeFixture("ads_hostile.json", R"({"iklan": 1, "about": "a note",
        "interstitial": {"_adUnitId": "diam-diam", "ads": "Sistem", "test": false},
        "localProvider": {"delay": 1e9, "showSeconds": -4, "card": "Sistem", "mode": "slow"}})");
    // Clamped numbers still count as applied: test, delay, showSeconds and mode make 4. The 6
    // warnings are the two clamps plus iklan, _adUnitId, ads and card; "about" is passed over
    // without one.
    EXPECT_EQ(loadAdsData(*c, *ads, path), 4);
    EXPECT_EQ(ads->delay, 600.0f);
    EXPECT_EQ(ads->showSeconds, 0.0f);
    EXPECT_EQ(ads->card, nullptr);
    EXPECT_TRUE(c->_adUnitId.empty());
    for (const char* part : {"unknown key \"iklan\"; ignored", "'delay' 1000000000 is above its maximum 600",
                             "'showSeconds' -4 is below its minimum 0", "'card' is runtime state",
                             "'_adUnitId' is runtime state", "'ads' is runtime state"})
        EXPECT_TRUE(eng::devlog().contains(part)) << part;
    EXPECT_EQ(warnings(), 6);
}

TEST(AdsTown, ControllerOnSistemOnTheLocalProviderWithItsCardOverEverything) {
    eng::devlog().setEcho(false);
    setAdsModeOverride(eng::ads::LocalAdsMode::Slow);
    eng::Scene s;
    buildTownScene(s, {});
    // Cleared straight after the build, before an ASSERT can leave the test early, so the override
    // does not reach later tests.
    setAdsModeOverride(std::nullopt);
    s.step();

    auto* c = s.findObjectOfType<InterstitialAdController>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->object().name, "Sistem");
    auto* ads = c->object().get<eng::ads::LocalAds>();
    ASSERT_TRUE(ads);
    EXPECT_EQ(c->ads.get(), ads);
    EXPECT_EQ(ads->mode, eng::ads::LocalAdsMode::Slow);  // the flag beat the file

    auto* card = s.findPath("/CanvasIklan/Iklan");
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->activeSelf());
    const auto* adCanvas = s.findPath("/CanvasIklan")->get<eng::Canvas>();
    for (auto* canvas : s.findObjectsOfType<eng::Canvas>(true)) {
        if (canvas == adCanvas) continue;
        EXPECT_LT(canvas->sortOrder, adCanvas->sortOrder) << canvas->object().name;
    }

    // Back to Ok so that a single step is enough for the load to arrive; the next step opens the
    // ad.
    ads->mode = eng::ads::LocalAdsMode::Ok;
    c->LoadAd();
    s.step();
    c->ShowAd();
    s.step();
    EXPECT_TRUE(card->activeSelf());
    ASSERT_TRUE(ads->closeButton);
    EXPECT_TRUE(ads->closeButton->click());
    EXPECT_FALSE(card->activeSelf());
    EXPECT_TRUE(eng::devlog().contains("Interstitial ad full screen content closed."));
}

}  // namespace
}  // namespace lapak::test
