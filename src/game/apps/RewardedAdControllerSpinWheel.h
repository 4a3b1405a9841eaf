// The reward wheel's ad: the spin key loads a rewarded ad and shows it; when it closes the
// wheel spins. Every failure shows a short message and gives the spin key back.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ads/Ads.h"
#include "engine/ui/Widgets.h"
#include "game/apps/FortuneSpinWheel.h"

namespace lapak {

class RewardedAdControllerSpinWheel final : public eng::Component {
    ENG_COMPONENT(RewardedAdControllerSpinWheel)
public:
    eng::Ref<eng::SceneObject> AdLoadedStatus;  // the "loading" overlay
    eng::Ref<eng::SceneObject> buttonPutar;     // the spin key
    eng::Ref<FortuneSpinWheel> fortuneSpinWheel;
    eng::Ref<eng::Text> textLoad;
    bool test = true;
    std::string realId = "lapak-rewarded-roda";
    std::string testId = "lapak-test-rewarded";
    eng::ads::RewardedAdPtr _rewardedAd;
    std::string _adUnitId;
    eng::Ref<eng::ads::AdsProvider> ads;

    void LoadAd();
    void ShowAd();
    void DestroyAd();

    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    void loaded(int load, eng::ads::RewardedAdPtr ad, const eng::ads::AdError* error);
    void subscribe(eng::ads::RewardedAd& ad);
    void fail();
    eng::Routine failure();
    int loadNumber_ = 0;  // the latest LoadAd; an ad from an older one is destroyed
};

}  // namespace lapak
