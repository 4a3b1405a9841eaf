// Full-screen ads around an auction, a manual save and sleep: a caller asks for a load and,
// after its own steps, for the show. Everything goes through the ads layer; failures are
// only logged and play goes on.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ads/Ads.h"

namespace lapak {

class InterstitialAdController final : public eng::Component {
    ENG_COMPONENT(InterstitialAdController)
public:
    bool test = true;
    std::string realId = "lapak-interstitial-main";
    std::string testId = "lapak-test-interstitial";
    eng::ads::InterstitialAdPtr _interstitialAd;
    std::string _adUnitId;
    eng::Ref<eng::ads::AdsProvider> ads;

    void LoadAd();
    void ShowAd();
    void DestroyAd();

    // The ad's events; they only log.
    void OnAdPaid(const eng::ads::AdValue& value);
    void OnAdImpressionRecorded();
    void OnAdClicked();
    void OnAdFullScreenContentOpened();
    void OnAdFullScreenContentClosed();
    void OnAdFullScreenContentFailed(const eng::ads::AdError& error);

    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    void loaded(int load, eng::ads::InterstitialAdPtr ad, const eng::ads::AdError* error);
    void subscribe(eng::ads::InterstitialAd& ad);
    int loadNumber_ = 0;  // the latest LoadAd; a load it superseded does not get to keep its ad
};

}  // namespace lapak
