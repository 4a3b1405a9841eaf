/*
 * Checks the ad provider that runs inside the scene: how loads are answered, how an ad is shown
 * and closed, and what is left when an ad or the provider goes away. A load or a show is only
 * noted when it is called; the answer or the events come on a later scene step, so nearly every
 * test calls, steps, then looks. The fixture keeps the last ad, the last error and a list of
 * events in the order they fired. An ad opens once at most, so a test that shows again first loads
 * a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ads/LocalAds.h"
#include "engine/ui/Widgets.h"

namespace {

using eng::ads::AdError;
using eng::ads::InterstitialAdPtr;
using eng::ads::LocalAds;
using eng::ads::LocalAdsMode;

// A provider with its card and controls, and a record of what came back from it.
struct LocalAdsTest : ::testing::Test {
    // Declared first and so destroyed last: the ad held below is let go while the provider in the
    // scene still exists.
    eng::Scene s;
    LocalAds* ads = nullptr;
    eng::SceneObject* card = nullptr;
    eng::Button* close = nullptr;
    eng::Button* body = nullptr;

    int calls = 0;
    InterstitialAdPtr ad;
    bool gotError = false;
    AdError error;
    std::vector<std::string> events;

    void SetUp() override {
        eng::devlog().setEcho(false);
        // Emptied so that a search of the log finds only what this test caused.
        eng::devlog().clear();
        auto& o = s.create("Sistem");
        ads = &o.add<LocalAds>();
        card = &s.create("Iklan");
        // A child of the card, so it appears and disappears with it.
        close = &s.create("Tutup", card).add<eng::Button>();
        body = &card->add<eng::Button>();
        ads->card = card;
        ads->closeButton = close;
        ads->clickArea = body;
        // The card and both buttons are linked before this, so the provider already has them when
        // it comes to life.
        s.flushCreated();
        s.step();
    }

    void load() {
        ads->loadInterstitial("unit-1", {}, [this](InterstitialAdPtr a, const AdError* e) {
            ++calls;
            // A load without an ad puts null here and drops the one from before.
            ad = std::move(a);
            gotError = e != nullptr;
            // Copied, so a test can still read it after the callback has returned.
            if (e) error = *e;
        });
    }
    void listen() {
        // Needs a loaded ad. The handlers hold this fixture, and each newly loaded ad has to be
        // subscribed again.
        ad->onAdFullScreenContentOpened = [this] { events.push_back("opened"); };
        ad->onAdImpressionRecorded = [this] { events.push_back("impression"); };
        ad->onAdPaid = [this](const eng::ads::AdValue& v) {
            events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        };
        ad->onAdClicked = [this] { events.push_back("clicked"); };
        ad->onAdFullScreenContentClosed = [this] { events.push_back("closed"); };
        ad->onAdFullScreenContentFailed = [this](const AdError& e) { events.push_back("failed " + std::to_string(e.code)); };
    }
    // Loads in ok mode and subscribes.
    void loadReady() {
        load();
        s.step();
        // Stops here when no ad came, since listen() would reach through a null pointer.
        ASSERT_TRUE(ad);
        listen();
    }
};

TEST(LocalAdsMode, WordsRoundTripAndUnknownWordsAreRefused) {
    for (const char* word : {"ok", "fail", "slow", "empty", "showfail"}) {
        LocalAdsMode m = LocalAdsMode::Ok;
        ASSERT_TRUE(eng::ads::parseLocalAdsMode(word, m)) << word;
        // Made into a string so that the letters are compared, not two addresses.
        EXPECT_EQ(eng::ads::localAdsModeName(m), std::string(word));
    }
    LocalAdsMode m = LocalAdsMode::Slow;
    for (const char* word : {"", "OK", "gagal", "slow "}) EXPECT_FALSE(eng::ads::parseLocalAdsMode(word, m)) << word;
    // A refused word leaves the caller's value as it was, and case or a trailing space is enough
    // to be refused.
    EXPECT_EQ(m, LocalAdsMode::Slow);
}

TEST_F(LocalAdsTest, ModeSetByScriptFieldKeepsTheOldModeOnABadWord) {
    auto field = eng::findField(*ads, "mode");
    ASSERT_TRUE(field);
    std::string why;
    ASSERT_TRUE(eng::parseField(*field, "fail", &why));
    EXPECT_EQ(ads->mode, LocalAdsMode::Fail);
    eng::parseField(*field, "rusak", &why);
    EXPECT_EQ(ads->mode, LocalAdsMode::Fail);
    EXPECT_TRUE(eng::devlog().contains("unknown mode \"rusak\""));
}

TEST_F(LocalAdsTest, OkLoadArrivesOnTheNextUpdateNotInsideTheCall) {
    load();
    EXPECT_EQ(calls, 0);
    // The request is counted as pending until the step that answers it.
    EXPECT_EQ(ads->pendingLoads(), 1);
    s.step();
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(ad);
    EXPECT_FALSE(gotError);
    EXPECT_TRUE(ad->canShowAd());
    EXPECT_NE(ad->responseInfo().find("unit-1"), std::string::npos);
    EXPECT_EQ(ads->liveAds(), 1);
    s.run(5);
    EXPECT_EQ(calls, 1);  // exactly one answer per load
}

TEST_F(LocalAdsTest, FailAndEmptyLoadsHandOverNoAd) {
    ads->mode = LocalAdsMode::Fail;
    load();
    s.step();
    ASSERT_EQ(calls, 1);
    // Fail gives no ad and an error; empty, further down, gives neither. A missing error therefore
    // does not mean that an ad has come, and callers have to check the ad itself.
    EXPECT_FALSE(ad);
    ASSERT_TRUE(gotError);
    EXPECT_EQ(error.code, LocalAds::kNoFill);
    EXPECT_NE(error.toString().find("Code: 3"), std::string::npos);

    ads->mode = LocalAdsMode::Empty;
    load();
    s.step();
    ASSERT_EQ(calls, 2);
    EXPECT_FALSE(ad);
    EXPECT_FALSE(gotError);
    EXPECT_EQ(ads->liveAds(), 0);
}

TEST_F(LocalAdsTest, SlowLoadTakesItsDelayInRealTimeEvenWithGameTimePaused) {
    ads->mode = LocalAdsMode::Slow;
    ads->delay = 2.0f;
    s.time().timeScale = 0.0f;
    load();
    ads->mode = LocalAdsMode::Fail;  // the mode at the time of asking decides
    s.run(110);                      // 1.83 s
    EXPECT_EQ(calls, 0);
    // 122 steps are 2.03 s, just past the delay. Game time stands still throughout, so the wait
    // cannot be using it.
    s.run(12);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(ad);
}

TEST_F(LocalAdsTest, ALoadStartedInsideACallbackWaitsForTheNextUpdate) {
    int inner = 0;
    ads->loadInterstitial("a", {}, [&](InterstitialAdPtr, const AdError*) {
        // This adds a load while the provider is handing one out. Answered in the same pass, a
        // callback that always loads again would never let the step end.
        ads->loadInterstitial("b", {}, [&](InterstitialAdPtr, const AdError*) { ++inner; });
    });
    s.step();
    EXPECT_EQ(inner, 0);
    s.step();
    EXPECT_EQ(inner, 1);
}

TEST_F(LocalAdsTest, ShownAdPutsTheCardUpFiresItsEventsAndClosesByItself) {
    ads->showSeconds = 1.0f;
    loadReady();
    EXPECT_FALSE(card->activeSelf());
    ad->show();
    EXPECT_TRUE(events.empty());  // not inside show()
    // Used up from the moment of the call, even before the card is on screen.
    EXPECT_FALSE(ad->canShowAd());
    s.step();
    // The order is fixed, and the value is in millionths: 1000 is a tenth of a cent.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 1000 USD"}));
    EXPECT_TRUE(card->activeSelf());
    EXPECT_TRUE(ads->showing());
    // With the step above this makes 56, about 0.93 s, so the card is still up. Ten more pass the
    // full second.
    s.run(55);
    EXPECT_TRUE(ads->showing());
    s.run(10);
    EXPECT_FALSE(ads->showing());
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(events.back(), "closed");
    // Closing by itself must add one event only.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(LocalAdsTest, CardControlsClickAndClose) {
    loadReady();
    ad->show();
    s.step();
    EXPECT_TRUE(body->click());
    // A click on the body leaves the ad open, so it can still be closed afterwards.
    EXPECT_TRUE(close->click());
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 1000 USD", "clicked", "closed"}));
    EXPECT_FALSE(card->activeSelf());
    ads->clickShown();  // nothing on screen: nothing happens
    EXPECT_EQ(events.size(), 5u);

    // The keyboard close works too (the pointer may be locked to the view).
    events.clear();
    loadReady();
    ad->show();
    s.step();
    // The key is only noticed on the step that follows.
    s.input().pressKey("Return");
    s.step();
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(ads->showing());
}

TEST_F(LocalAdsTest, ShowFailuresFireFailedAndLeaveTheCardDown) {
    ads->mode = LocalAdsMode::ShowFail;
    loadReady();
    ad->show();
    s.step();
    // A show that fails must not fire opened or impression first.
    EXPECT_EQ(events, (std::vector<std::string>{"failed " + std::to_string(LocalAds::kShowFailed)}));
    EXPECT_FALSE(card->activeSelf());

    // A used ad cannot open again; a second ad cannot open over one on screen.
    ads->mode = LocalAdsMode::Ok;
    events.clear();
    // The same ad again: its failed show has already used it up, though the mode would now allow
    // it.
    ad->show();
    s.step();
    EXPECT_EQ(events, (std::vector<std::string>{"failed " + std::to_string(LocalAds::kAlreadyUsed)}));

    loadReady();
    // Keeps the ad on screen alive, because the next load puts another one in its place.
    InterstitialAdPtr first = ad;
    ad->show();
    s.step();
    loadReady();
    ad->show();
    s.step();
    EXPECT_EQ(events.back(), "failed " + std::to_string(LocalAds::kAnotherShowing));
    // The refused ad must not take down the one already showing.
    EXPECT_TRUE(ads->showing());
    first->destroy();
}

TEST_F(LocalAdsTest, DestroyedAdIsInertAndTakesItsCardDownQuietly) {
    loadReady();
    ad->show();
    s.step();
    ad->destroy();
    ad->destroy();  // twice is harmless
    // Checked without a step in between: destroy() takes the card down at once.
    EXPECT_FALSE(ads->showing());
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(ads->liveAds(), 0);
    s.run(400);
    EXPECT_EQ(events.back(), "paid 1000 USD");  // no closed event

    // Destroyed before its show is opened: nothing fires.
    events.clear();
    loadReady();
    ad->show();
    // The show is already waiting to be opened, and the step has to find the ad destroyed and pass
    // over it.
    ad->destroy();
    s.step();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ad->canShowAd());
}

TEST_F(LocalAdsTest, ProviderGoneBeforeDeliveryOrBeforeTheAdIsDone) {
    loadReady();
    ads->mode = LocalAdsMode::Slow;
    ads->delay = 0.5f;
    load();  // still pending when the provider goes
    InterstitialAdPtr held = ad;
    const int before = calls;
    s.destroy(ads->object());
    // A full second, twice the delay, so the pending load would have been answered had it outlived
    // its provider.
    s.run(60);
    EXPECT_EQ(calls, before);
    // The test's pointer keeps the ad alive beyond the provider, so calls on it must notice that
    // there is nothing left to show it.
    EXPECT_FALSE(held->canShowAd());
    held->show();
    held->destroy();
    EXPECT_TRUE(events.empty());
}

}  // namespace
