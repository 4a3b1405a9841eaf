/*
 * Runs the ads startup flow in whole towns: consent is asked for on the phone, the answer decides
 * whether the SDK is initialised, and a preferences file carries it to the next town. Tests play a
 * first run in an inner scope, then build a second town on the same file to see what was
 * remembered. The desktop town must leave all of this untouched. A last test, on a plain town,
 * checks how a shown ad affects game time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../core/TownFixture.h"
#include "engine/ads/LocalAds.h"
#include "engine/ads/LocalConsent.h"
#include "game/apps/AdsStartupController.h"
#include "game/apps/InterstitialAdController.h"

namespace lapak::test {
namespace {

// A phone or desktop town whose preferences live in a file, so a second town is a restart.
struct AdsTown : Town {
    AdsStartupController& startup;
    eng::ads::LocalAds& sdk;
    eng::ads::LocalConsent& consent;
    AdsTown(bool android, const std::string& prefs, eng::ads::LocalAdsMode mode = eng::ads::LocalAdsMode::Ok)
        : Town(false, options(android, prefs)),
          startup(one<AdsStartupController>()),
          sdk(one<eng::ads::LocalAds>()),
          consent(one<eng::ads::LocalConsent>()) {
        // Set before the step below, so startup work done in that step already meets the chosen
        // mode.
        sdk.mode = mode;
        s.step();
    }
    // Static because the base class initialiser calls it before the members of AdsTown exist.
    static SceneOptions options(bool android, const std::string& prefs) {
        SceneOptions o;
        o.android = android;
        o.preferencesFile = prefs;
        return o;
    }
    bool cardUp() { return consent.card->activeInHierarchy(); }
};

struct AdsStartup : ::testing::Test {
    std::string prefs;
    void SetUp() override {
        // The file is named after the running test, so tests do not read each other's answers.
        // Removing it first drops an answer left by an interrupted run; a file that is not there
        // is no error.
        prefs = ::testing::TempDir() + "/ads_startup_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
        std::filesystem::remove(prefs);
    }
    void TearDown() override { std::filesystem::remove(prefs); }
};

TEST_F(AdsStartup, OnTheDesktopItLeavesTheSdkAlone) {
    AdsTown t(false, prefs);
    t.seconds(2.0);
    EXPECT_FALSE(t.sdk.pauseAppWhileAdShows());
    EXPECT_FALSE(t.sdk.eventsOnMainThread());
    EXPECT_TRUE(t.sdk.testDeviceIds().empty());
    EXPECT_EQ(t.sdk.initializeCalls(), 0);
    EXPECT_FALSE(t.cardUp());
    EXPECT_EQ(t.consent.timesAsked(), 0);
    EXPECT_FALSE(AdsStartupController::_isInitialized);
    EXPECT_FALSE(eng::devlog().contains("Gathering consent"));
    // The interstitials still go to the provider.
    t.one<InterstitialAdController>().ShowAd();
    EXPECT_TRUE(eng::devlog().contains("Interstitial ad is not ready yet."));
}

TEST_F(AdsStartup, OnThePhoneItAsksOnceThenInitialisesAndRemembersTheAnswer) {
    {
        // The inner scope destroys this town before the second one is built, so the two share
        // nothing but the file and static state such as _isInitialized.
        AdsTown t(true, prefs);
        EXPECT_TRUE(t.sdk.pauseAppWhileAdShows());
        EXPECT_TRUE(t.sdk.eventsOnMainThread());
        EXPECT_EQ(t.sdk.testDeviceIds(), AdsStartupController::TestDeviceIds);
        // An ASSERT, because the next lines index both entries.
        ASSERT_EQ(AdsStartupController::TestDeviceIds.size(), 2u);
        EXPECT_EQ(AdsStartupController::TestDeviceIds[0], "SIMULATOR");
        EXPECT_EQ(AdsStartupController::TestDeviceIds[1].size(), 32u);
        EXPECT_TRUE(t.cardUp());
        t.seconds(3.0);  // nothing goes on until the player answers
        EXPECT_EQ(t.sdk.initializeCalls(), 0);
        EXPECT_FALSE(AdsStartupController::_isInitialized);
        t.consent.buttonSetuju->click();
        EXPECT_FALSE(t.cardUp());
        // The click only hides the card at once; initialisation is checked after a little game
        // time.
        t.seconds(0.1);
        EXPECT_EQ(t.sdk.initializeCalls(), 1);
        EXPECT_TRUE(AdsStartupController::_isInitialized);
        for (const char* line : {"Gathering consent.", "Consent gathered: ads may be requested.",
                                 "Initializing the mobile ads SDK.", "Mobile ads SDK initialized."})
            EXPECT_TRUE(eng::devlog().contains(line)) << line;
    }
    // The next start: no question, initialised once although both the remembered answer and
    // the flow's end call for it.
    AdsTown again(true, prefs);
    EXPECT_FALSE(again.cardUp());
    again.seconds(0.5);
    // Both counters belong to the new town's own components, so 0 and 1 describe this start alone
    // and not the first run.
    EXPECT_EQ(again.consent.timesAsked(), 0);
    EXPECT_EQ(again.sdk.initializeCalls(), 1);
    EXPECT_TRUE(AdsStartupController::_isInitialized);
}

TEST_F(AdsStartup, ARefusalIsRememberedAndTheSdkIsNeverStarted) {
    {
        AdsTown t(true, prefs);
        t.consent.buttonTolak->click();
        t.seconds(1.0);
        EXPECT_EQ(t.sdk.initializeCalls(), 0);
        EXPECT_TRUE(eng::devlog().contains("Consent gathered: ads may not be requested."));
        t.consent.Jawab(true);  // a stray answer with no question open changes nothing
        t.seconds(0.5);
        EXPECT_EQ(t.sdk.initializeCalls(), 0);
    }
    // The refusal must come from the file here: no card appears, and the SDK is still not started
    // after a second.
    AdsTown again(true, prefs);
    again.seconds(1.0);
    EXPECT_FALSE(again.cardUp());
    EXPECT_EQ(again.sdk.initializeCalls(), 0);
    EXPECT_FALSE(AdsStartupController::_isInitialized);
}

TEST_F(AdsStartup, AFailedInitialisationIsLoggedAndLeavesTheFlagDown) {
    AdsTown t(true, prefs, eng::ads::LocalAdsMode::Fail);
    // Answers directly instead of clicking the button. The attempt is counted even though it
    // fails, so the call count is 1 while the flag stays false.
    t.consent.Jawab(true);
    t.seconds(0.5);
    EXPECT_EQ(t.sdk.initializeCalls(), 1);
    EXPECT_FALSE(AdsStartupController::_isInitialized);
    EXPECT_TRUE(eng::devlog().contains("Mobile ads SDK failed to initialize"));
}

TEST(LocalAdsPause, AShownAdPausesGameTimeOnlyWhenAskedTo) {
    for (bool pause : {false, true}) {
        Town t;
        auto& sdk = t.one<eng::ads::LocalAds>();
        sdk.setPauseAppWhileAdShows(pause);
        auto& ads = t.one<InterstitialAdController>();
        ads.LoadAd();
        t.seconds(0.1);
        ads.ShowAd();
        t.seconds(0.1);
        // Without an ad really on screen the pause = false round would pass for nothing, as the
        // time scale is 1 then anyway.
        ASSERT_TRUE(sdk.showing());
        EXPECT_FLOAT_EQ(t.s.time().timeScale, pause ? 0.0f : 1.0f);
        // Closing brings the scale back to 1 within the call; no step is run before the check.
        sdk.closeShown();
        EXPECT_FLOAT_EQ(t.s.time().timeScale, 1.0f);
    }
}

}  // namespace
}  // namespace lapak::test
