/*
 * Chains a rewarded ad to a spin of the wheel. LoadAd asks the provider for an ad, loaded keeps it
 * and shows it at once, and the ad's closed event starts the wheel. A missing provider, a failed
 * load and an ad that cannot be shown all end in fail, whose routine shows a message for three
 * seconds and then switches the spin key on. loadNumber_ ties each answer to its LoadAd, so an ad
 * from a superseded load is destroyed.
 */
#include "game/apps/RewardedAdControllerSpinWheel.h"

#include "engine/Inspect.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace lapak {

void RewardedAdControllerSpinWheel::LoadAd() {
    // DestroyAd also hides the overlay, so it has to come before the lines that put it up.
    if (_rewardedAd) DestroyAd();
    // Set on each load, because a failure leaves its own message in the same text.
    if (textLoad) textLoad->text = "tunggu sebentar...";
    if (AdLoadedStatus) AdLoadedStatus->setActive(true);
    _adUnitId = test ? testId : realId;
    const int load = ++loadNumber_;
    eng::devlog().info("Loading rewarded ad.");
    if (!ads) {
        eng::devlog().warn("RewardedAdControllerSpinWheel: no ads provider");
        fail();
        return;
    }
    // The answer may come after this component is gone, so the callback holds a Ref it can test
    // and not a bare `this`.
    eng::Ref<RewardedAdControllerSpinWheel> self(this);
    ads->loadRewarded(_adUnitId, eng::ads::AdRequest{},
                      [self, load](eng::ads::RewardedAdPtr ad, const eng::ads::AdError* error) {
                          if (self) self->loaded(load, std::move(ad), error);
                          else if (ad) ad->destroy();
                      });
}

void RewardedAdControllerSpinWheel::loaded(int load, eng::ads::RewardedAdPtr ad, const eng::ads::AdError* error) {
    // Checked before the error, so a superseded load that failed stays silent and does not put its
    // message over the newer load's waiting text.
    if (load != loadNumber_) {
        if (ad) ad->destroy();
        return;
    }
    if (error || !ad) {
        eng::devlog().info(error ? "Rewarded ad failed to load an ad with error : " + error->toString()
                                 : "Unexpected error: Rewarded load event fired with null ad and null error.");
        fail();
        return;
    }
    eng::devlog().info("Rewarded ad loaded with response : " + ad->responseInfo());
    _rewardedAd = std::move(ad);
    // The handlers must be in place before the show, since the closed event is what starts the
    // wheel.
    subscribe(*_rewardedAd);
    ShowAd();
}

void RewardedAdControllerSpinWheel::subscribe(eng::ads::RewardedAd& ad) {
    ad.onAdPaid = eng::whileAlive(*this, [](const eng::ads::AdValue& v) {
        eng::devlog().info("Rewarded ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
    });
    ad.onAdImpressionRecorded = eng::whileAlive(*this, [] { eng::devlog().info("Rewarded ad recorded an impression."); });
    ad.onAdClicked = eng::whileAlive(*this, [] { eng::devlog().info("Rewarded ad was clicked."); });
    ad.onAdFullScreenContentOpened =
        eng::whileAlive(*this, [] { eng::devlog().info("Rewarded ad full screen content opened."); });
    // The wheel spins whenever the ad closes, whether or not the reward was reported earned.
    ad.onAdFullScreenContentClosed = eng::whileAlive(*this, [this] {
        eng::devlog().info("Rewarded ad full screen content closed.");
        if (fortuneSpinWheel) fortuneSpinWheel->StartSpin();
    });
    ad.onAdFullScreenContentFailed = eng::whileAlive(*this, [this](const eng::ads::AdError& e) {
        eng::devlog().info("Rewarded ad failed to open full screen content with error : " + e.toString());
        fail();
    });
}

void RewardedAdControllerSpinWheel::ShowAd() {
    // The overlay comes down only when there is an ad to show; with none held, or one not ready,
    // the call ends in the failure message.
    if (_rewardedAd && _rewardedAd->canShowAd()) {
        if (AdLoadedStatus) AdLoadedStatus->setActive(false);
        _rewardedAd->show(eng::whileAlive(*this, [](const eng::ads::AdReward& r) {
            eng::devlog().info("Rewarded ad granted a reward: " + std::to_string(r.amount) + " " + r.type);
        }));
        return;
    }
    fail();
}

// The overlay is hidden even when no ad is held. A load in flight keeps its number, so its ad is
// still shown when it arrives.
void RewardedAdControllerSpinWheel::DestroyAd() {
    if (_rewardedAd) {
        _rewardedAd->destroy();
        _rewardedAd.reset();
    }
    if (AdLoadedStatus) AdLoadedStatus->setActive(false);
}

// Returns at once; the message plays out in the routine.
void RewardedAdControllerSpinWheel::fail() { startRoutine(failure()); }

eng::Routine RewardedAdControllerSpinWheel::failure() {
    if (textLoad) textLoad->text = "gagal memutar iklan\ncoba lagi nanti";
    // A show that fails comes after the cover went: put it back, or the message is never seen.
    if (AdLoadedStatus) AdLoadedStatus->setActive(true);
    // Leaves the message up long enough to read; the key comes back only after the overlay has
    // gone.
    co_await eng::wait(3.0f);
    if (AdLoadedStatus) AdLoadedStatus->setActive(false);
    if (buttonPutar) buttonPutar->setActive(true);
}

// Releases the ad directly, because DestroyAd would also switch the overlay.
void RewardedAdControllerSpinWheel::onDestroy() {
    if (_rewardedAd) _rewardedAd->destroy();
    _rewardedAd.reset();
}

void RewardedAdControllerSpinWheel::describe(eng::Fields& f) {
    f.value("AdLoadedStatus", AdLoadedStatus);
    f.value("buttonPutar", buttonPutar);
    f.wired("fortuneSpinWheel", fortuneSpinWheel);
    f.value("textLoad", textLoad);
    f.value("test", test);
    f.value("realId", realId);
    f.value("testId", testId);
    f.value("_adUnitId", _adUnitId).runtime();
    f.wired("ads", ads);
    f.op("LoadAd", this, &RewardedAdControllerSpinWheel::LoadAd);
    f.op("ShowAd", this, &RewardedAdControllerSpinWheel::ShowAd);
    f.op("DestroyAd", this, &RewardedAdControllerSpinWheel::DestroyAd);
}

}  // namespace lapak
