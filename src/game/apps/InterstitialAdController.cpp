/*
 * Loads, holds and shows one full-screen ad at a time. LoadAd numbers each request and gives the
 * provider a callback that leads to loaded, which keeps the ad only if its number is still the
 * latest and then attaches the event handlers. ShowAd is a separate step that shows the held ad if
 * it is ready and otherwise logs an error, so the load has to finish before the show is asked for.
 * A held ad is released through destroy before its pointer is dropped.
 */
#include "game/apps/InterstitialAdController.h"

#include "engine/Log.h"

namespace lapak {

void InterstitialAdController::LoadAd() {
    // The old ad goes when the load starts, not when the new one arrives, so a load that fails
    // leaves nothing to show.
    if (_interstitialAd) DestroyAd();
    eng::devlog().info("Loading interstitial ad.");
    eng::ads::AdRequest request;
    _adUnitId = test ? testId : realId;
    // Counted before the provider check, so each call supersedes a load still in flight: with load
    // 1 pending, this call takes number 2 and ad 1 is destroyed on arrival.
    const int load = ++loadNumber_;
    if (!ads) {
        eng::devlog().warn("InterstitialAdController: no ads provider; the load goes nowhere");
        return;
    }
    // An ad that arrives after the controller went has nobody to destroy it but this.
    eng::Ref<InterstitialAdController> controller(this);
    ads->loadInterstitial(_adUnitId, request,
                          [controller, load](eng::ads::InterstitialAdPtr ad, const eng::ads::AdError* error) {
                              if (controller) controller->loaded(load, std::move(ad), error);
                              else if (ad) ad->destroy();
                          });
}

void InterstitialAdController::loaded(int load, eng::ads::InterstitialAdPtr ad, const eng::ads::AdError* error) {
    // Looked at before the load number, so a superseded load's failure is logged too; it changes
    // no state.
    if (error) {
        eng::devlog().info("Interstitial ad failed to load an ad with error : " + error->toString());
        return;
    }
    if (!ad) {
        eng::devlog().info("Unexpected error: Interstitial load event fired with null ad and null error.");
        return;
    }
    // Two loads in flight: only the latest may hold its ad, or the earlier one would be
    // dropped without being destroyed (or the later one overwritten by a stale one).
    if (load != loadNumber_) {
        eng::devlog().info("Interstitial ad from a superseded load arrived; destroyed.");
        ad->destroy();
        return;
    }
    eng::devlog().info("Interstitial ad loaded with response : " + ad->responseInfo());
    // The move comes after the last use of `ad`; from here on the member is the one to read.
    _interstitialAd = std::move(ad);
    subscribe(*_interstitialAd);
}

// The ad calls back later and the lambdas hold a bare `this`, so each one is tied to the
// controller's life with whileAlive.
void InterstitialAdController::subscribe(eng::ads::InterstitialAd& ad) {
    ad.onAdPaid = eng::whileAlive(*this, [this](const eng::ads::AdValue& v) { OnAdPaid(v); });
    ad.onAdImpressionRecorded = eng::whileAlive(*this, [this] { OnAdImpressionRecorded(); });
    ad.onAdClicked = eng::whileAlive(*this, [this] { OnAdClicked(); });
    ad.onAdFullScreenContentOpened = eng::whileAlive(*this, [this] { OnAdFullScreenContentOpened(); });
    ad.onAdFullScreenContentClosed = eng::whileAlive(*this, [this] { OnAdFullScreenContentClosed(); });
    ad.onAdFullScreenContentFailed =
        eng::whileAlive(*this, [this](const eng::ads::AdError& e) { OnAdFullScreenContentFailed(e); });
}

void InterstitialAdController::ShowAd() {
    // Showing does not release the ad: it stays held until LoadAd, DestroyAd or onDestroy destroys
    // it, and canShowAd decides whether it may be shown.
    if (_interstitialAd && _interstitialAd->canShowAd()) {
        eng::devlog().info("Showing interstitial ad.");
        _interstitialAd->show();
    } else {
        eng::devlog().error("Interstitial ad is not ready yet.");
    }
}

// Releases the held ad only. loadNumber_ stays as it is, so an ad still on its way is kept when it
// arrives.
void InterstitialAdController::DestroyAd() {
    if (!_interstitialAd) return;
    eng::devlog().info("Destroying interstitial ad.");
    _interstitialAd->destroy();
    _interstitialAd.reset();
}

// The amount is logged raw, in millionths of the currency unit: 1250000 stands for 1.25.
void InterstitialAdController::OnAdPaid(const eng::ads::AdValue& value) {
    eng::devlog().info("Interstitial ad paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
}
void InterstitialAdController::OnAdImpressionRecorded() { eng::devlog().info("Interstitial ad recorded an impression."); }
void InterstitialAdController::OnAdClicked() { eng::devlog().info("Interstitial ad was clicked."); }
void InterstitialAdController::OnAdFullScreenContentOpened() {
    eng::devlog().info("Interstitial ad full screen content opened.");
}
void InterstitialAdController::OnAdFullScreenContentClosed() {
    eng::devlog().info("Interstitial ad full screen content closed.");
}
void InterstitialAdController::OnAdFullScreenContentFailed(const eng::ads::AdError& error) {
    eng::devlog().info("Interstitial ad failed to open full screen content with error : " + error.toString());
}

void InterstitialAdController::onDestroy() {
    // The ad goes with its controller, quietly: nothing asked for it.
    if (_interstitialAd) _interstitialAd->destroy();
    _interstitialAd.reset();
}

void InterstitialAdController::describe(eng::Fields& f) {
    f.value("test", test);
    f.value("realId", realId);
    f.value("testId", testId);
    // The held ad by its response (empty: none held).
    f.prop<std::string>("_interstitialAd",
                        [this] { return _interstitialAd ? _interstitialAd->responseInfo() : std::string(); });
    f.value("_adUnitId", _adUnitId).runtime();  // picked from the two ids when an ad loads
    f.value("ads", ads).runtime();
    f.op("LoadAd", this, &InterstitialAdController::LoadAd);
    f.op("ShowAd", this, &InterstitialAdController::ShowAd);
    f.op("DestroyAd", this, &InterstitialAdController::DestroyAd);
}

}  // namespace lapak
