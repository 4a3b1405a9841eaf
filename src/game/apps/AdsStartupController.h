// The one-time start-up of the ads SDK on a phone build: the pause and main-thread options,
// the test devices, the player's consent, then the initialisation. A desktop build (android
// off) leaves the SDK alone entirely.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ads/Ads.h"
#include "game/core/GameVariable.h"

namespace lapak {

class AdsStartupController final : public eng::Component {
    ENG_COMPONENT(AdsStartupController)
public:
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::ads::AdsProvider> ads;
    // Devices the SDK serves test ads to: the simulator and our own test phone.
    static std::vector<std::string> TestDeviceIds;
    // Set once the SDK reports its initialisation complete; a fresh scene starts it again.
    static bool _isInitialized;
    eng::Ref<eng::ads::ConsentProvider> _consentController;

    void onCreate() override;
    void onStart() override;
    void describe(eng::Fields& f) override;

    // Initialisations asked of the SDK by this controller (at most one).
    int initializeCalls() const { return initializeCalls_; }

private:
    void consentGathered(const eng::ads::AdError* error);
    void InitializeAds();
    int initializeCalls_ = 0;
};

}  // namespace lapak
