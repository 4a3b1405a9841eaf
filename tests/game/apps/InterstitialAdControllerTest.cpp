/*
 * Drives the interstitial controller against the local provider on a bare scene, with no town and
 * no settings file. A test picks the provider's mode, calls LoadAd, ShowAd or DestroyAd, and steps
 * the scene so that the provider's answers arrive. Results are read from the exact log lines and
 * from the provider's counts of live ads, started loads and pending loads. Those counts show that
 * a replaced, late or orphaned ad is destroyed and not left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ads/LocalAds.h"
#include "game/apps/InterstitialAdController.h"

namespace lapak::test {
namespace {

using eng::ads::LocalAdsMode;

struct Interstitial : ::testing::Test {
    eng::Scene s;
    eng::ads::LocalAds* ads = nullptr;
    InterstitialAdController* c = nullptr;

    void SetUp() override {
        eng::devlog().setEcho(false);
        auto& o = s.create("Sistem");
        ads = &o.add<eng::ads::LocalAds>();
        c = &o.add<InterstitialAdController>();
        // Wired by hand, since this scene is not put together by the town builder.
        c->ads = ads;
        s.flushCreated();
        s.step();
        // Cleared last, so lines logged while the components start up do not show in a test's
        // first comparison.
        eng::devlog().clear();
    }
    // The developer log since the last call.
    std::vector<std::string> log() {
        // A copy, so clearing the log does not empty the result. Each call therefore consumes the
        // lines, and some tests call it only to throw earlier ones away.
        auto lines = eng::devlog().lines();
        eng::devlog().clear();
        return lines;
    }
    void loadAndWait() {
        c->LoadAd();
        s.step();
    }
};

// Lines carry their level in front, so comparing whole lines checks the level too: this one is an
// error, while a failed load is logged as info.
const std::string kNotReady = "error: Interstitial ad is not ready yet.";

TEST_F(Interstitial, WholeCycleLogsEachStepInOrderAndClosingLoadsNothing) {
    c->LoadAd();
    EXPECT_EQ(log(), std::vector<std::string>{"info: Loading interstitial ad."});
    // The ad never arrives inside LoadAd itself, even in Ok mode; it takes a step.
    EXPECT_FALSE(c->_interstitialAd);
    s.step();
    ASSERT_TRUE(c->_interstitialAd);
    EXPECT_EQ(log(), std::vector<std::string>{"info: Interstitial ad loaded with response : " +
                                              c->_interstitialAd->responseInfo()});

    c->ShowAd();
    EXPECT_EQ(log(), std::vector<std::string>{"info: Showing interstitial ad."});
    s.step();
    ads->clickShown();
    ads->closeShown();
    // Read once after the step, the click and the close, so the order of all five lines is checked
    // together.
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "info: Interstitial ad full screen content opened.",
                         "info: Interstitial ad recorded an impression.",
                         "info: Interstitial ad paid 1000 USD.",
                         "info: Interstitial ad was clicked.",
                         "info: Interstitial ad full screen content closed.",
                     }));
    s.run(30);
    // Still the one load from the start of the test: neither closing nor the steps after it began
    // another.
    EXPECT_EQ(ads->loadsStarted(), 1);
    // The used ad is still held, and cannot be shown again.
    EXPECT_TRUE(c->_interstitialAd);
    c->ShowAd();
    EXPECT_EQ(log(), std::vector<std::string>{kNotReady});

    c->DestroyAd();
    EXPECT_EQ(log(), std::vector<std::string>{"info: Destroying interstitial ad."});
    EXPECT_FALSE(c->_interstitialAd);
    EXPECT_EQ(ads->liveAds(), 0);
    c->DestroyAd();  // nothing held: silent
    EXPECT_TRUE(log().empty());
}

TEST_F(Interstitial, TestSwitchPicksTheAdUnitId) {
    c->realId = "asli";
    c->testId = "uji";
    for (bool useTest : {true, false}) {
        c->test = useTest;
        c->LoadAd();
        // The id is chosen when LoadAd runs, so flipping the switch takes effect with the next
        // load.
        EXPECT_EQ(c->_adUnitId, useTest ? "uji" : "asli");
        s.step();
        EXPECT_NE(c->_interstitialAd->responseInfo().find(c->_adUnitId), std::string::npos);
    }
}

TEST_F(Interstitial, ShowBeforeTheLoadCompletesLogsAndTheLateAdStaysHeldUntilTheNextLoad) {
    ads->mode = LocalAdsMode::Slow;
    // The 1 second delay is still running after run(30) and over after the further run(60), which
    // puts ShowAd in the middle of the load.
    ads->delay = 1.0f;
    c->LoadAd();
    s.run(30);
    log();
    c->ShowAd();
    EXPECT_EQ(log(), std::vector<std::string>{kNotReady});
    s.run(60);
    ASSERT_TRUE(c->_interstitialAd);
    EXPECT_FALSE(ads->showing());  // nothing waited to show it
    s.run(600);
    EXPECT_TRUE(c->_interstitialAd);
    EXPECT_TRUE(c->_interstitialAd->canShowAd());

    log();
    c->LoadAd();
    EXPECT_EQ(log(), (std::vector<std::string>{"info: Destroying interstitial ad.", "info: Loading interstitial ad."}));
    // The held ad went at once, and its replacement is another slow load that has not arrived.
    EXPECT_EQ(ads->liveAds(), 0);
}

TEST_F(Interstitial, TwoLoadsInARowDestroyTheFirstAdBeforeTheSecondLoadStarts) {
    loadAndWait();
    const std::string first = c->_interstitialAd->responseInfo();
    log();
    c->LoadAd();
    c->LoadAd();  // the second finds nothing held yet
    EXPECT_EQ(log(), (std::vector<std::string>{"info: Destroying interstitial ad.", "info: Loading interstitial ad.",
                                               "info: Loading interstitial ad."}));
    EXPECT_EQ(ads->liveAds(), 0);
    s.step();
    // Both loads answered; only the latest keeps its ad, the other is destroyed, not leaked.
    ASSERT_TRUE(c->_interstitialAd);
    EXPECT_NE(c->_interstitialAd->responseInfo(), first);
    EXPECT_EQ(ads->liveAds(), 1);
    // One load from loadAndWait and two from the calls in a row.
    EXPECT_EQ(ads->loadsStarted(), 3);
}

TEST_F(Interstitial, AnOlderSlowLoadArrivingAfterTheNewerDoesNotReplaceIt) {
    ads->mode = LocalAdsMode::Slow;
    ads->delay = 1.0f;
    c->LoadAd();
    // Switching modes between the calls lets the second load overtake the first: it answers on the
    // next step, while the first has its 1 second delay to wait out.
    ads->mode = LocalAdsMode::Ok;
    c->LoadAd();
    s.step();
    ASSERT_TRUE(c->_interstitialAd);
    const std::string fresh = c->_interstitialAd->responseInfo();
    s.run(70);
    EXPECT_EQ(c->_interstitialAd->responseInfo(), fresh);
    // A count of 1 after the delay has passed means the late ad was destroyed, not just left
    // unheld.
    EXPECT_EQ(ads->liveAds(), 1);
    EXPECT_TRUE(c->_interstitialAd->canShowAd());
}

TEST_F(Interstitial, LoadFailuresAreLoggedAndShowStaysNotReady) {
    struct Case {
        LocalAdsMode mode;
        std::string line;
    };
    const Case cases[] = {
        {LocalAdsMode::Fail,
         "info: Interstitial ad failed to load an ad with error : Code: 3, Domain: lapak.localads, Message: No fill "
         "(local test provider set to fail)."},
        {LocalAdsMode::Empty, "info: Unexpected error: Interstitial load event fired with null ad and null error."},
    };
    for (const Case& k : cases) {
        ads->mode = k.mode;
        c->LoadAd();
        // Drops the loading line, so the comparison after the step sees the provider's answer
        // alone.
        log();
        s.step();
        EXPECT_EQ(log(), std::vector<std::string>{k.line});
        EXPECT_FALSE(c->_interstitialAd);
        c->ShowAd();
        EXPECT_EQ(log(), std::vector<std::string>{kNotReady});
    }
}

TEST_F(Interstitial, ShowFailureIsLoggedByItsHandler) {
    ads->mode = LocalAdsMode::ShowFail;
    loadAndWait();
    c->ShowAd();
    // Drops the lines of loading and showing; the failure is reported in the step that follows,
    // not inside ShowAd.
    log();
    s.step();
    EXPECT_EQ(log(), std::vector<std::string>{
                         "info: Interstitial ad failed to open full screen content with error : Code: 1, Domain: "
                         "lapak.localads, Message: Full screen content failed (local test provider set to showfail)."});
}

TEST_F(Interstitial, ControllerGoneReleasesItsAdAndALateLoadIsDestroyed) {
    loadAndWait();
    ads->mode = LocalAdsMode::Slow;
    ads->delay = 0.5f;
    auto& other = s.create("Lain").add<InterstitialAdController>();
    other.ads = ads;
    s.flushCreated();
    other.LoadAd();  // arrives after its controller is gone
    // The cast destroys the component alone. Its object must live on, because it also carries the
    // provider that the last checks read.
    s.destroy(static_cast<eng::Component&>(*c));
    s.destroy(other.object());
    s.run(60);
    EXPECT_EQ(ads->liveAds(), 0);
    // With no load pending, the zero live ads above cannot come from an answer that is still on
    // its way.
    EXPECT_EQ(ads->pendingLoads(), 0);
}

TEST_F(Interstitial, ScriptsReachTheFieldsAndOperations) {
    for (const char* op : {"LoadAd", "ShowAd", "DestroyAd"}) EXPECT_TRUE(eng::findOp(*c, op)) << op;
    auto held = eng::findField(*c, "_interstitialAd");
    ASSERT_TRUE(held);
    // The same handle is formatted again after the load and then shows the new ad, so it reads the
    // field's current value and not a snapshot.
    EXPECT_EQ(eng::formatField(*held), "");
    eng::findOp(*c, "LoadAd")->fn(eng::Args{});
    s.step();
    EXPECT_NE(eng::formatField(*held).find("local-"), std::string::npos);
    for (const char* f : {"test", "realId", "testId", "_adUnitId"}) EXPECT_TRUE(eng::findField(*c, f)) << f;
}

}  // namespace
}  // namespace lapak::test
