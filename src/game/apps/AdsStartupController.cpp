/*
 * Configures an ads provider at start, then asks for consent and initialises the provider once
 * that consent allows it. Initialisation can be reached from onStart, through consent already
 * held, or from consentGathered; initializeCalls_ lets only the first through. The outcome arrives
 * in a callback, which sets the static flag on success.
 */
#include "game/apps/AdsStartupController.h"

#include "engine/Life.h"
#include "engine/Log.h"

namespace lapak {

std::vector<std::string> AdsStartupController::TestDeviceIds = {"SIMULATOR", "5ABBF2EFABE39451CDF6F6FBC5922459"};
bool AdsStartupController::_isInitialized = false;

void AdsStartupController::onCreate() {
    // A new scene has a new SDK stand-in that has not been initialised yet.
    _isInitialized = false;
}

void AdsStartupController::onStart() {
    // A missing gameVariable counts the same as android being off.
    if (!gameVariable || !gameVariable->android) return;
    eng::ads::AdsProvider* sdk = ads.get();
    if (!sdk) {
        eng::devlog().warn("AdsStartupController: no ads provider; ads stay off");
        return;
    }
    sdk->setPauseAppWhileAdShows(true);
    sdk->setEventsOnMainThread(true);
    eng::ads::RequestConfiguration config;
    config.testDeviceIds = TestDeviceIds;
    // The options and test devices are handed over before either path to InitializeAds can run.
    sdk->setRequestConfiguration(config);

    // An answer from an earlier run: no need to wait for the flow.
    if (_consentController && _consentController->canRequestAds()) InitializeAds();
    if (!_consentController) {
        eng::devlog().warn("AdsStartupController: no consent module; ads are not requested");
        return;
    }
    eng::devlog().info("Gathering consent.");
    // whileAlive ties the callback to this component, since the lambda holds a bare this.
    _consentController->gatherConsent(
        eng::whileAlive(*this, [this](const eng::ads::AdError* error) { consentGathered(error); }));
}

void AdsStartupController::consentGathered(const eng::ads::AdError* error) {
    if (error) eng::devlog().info("Consent could not be gathered: " + error->toString());
    // The consent state decides, not the error: a failed gathering still starts the ads if
    // requests are already allowed.
    if (_consentController && _consentController->canRequestAds()) {
        eng::devlog().info("Consent gathered: ads may be requested.");
        InitializeAds();
    } else {
        eng::devlog().info("Consent gathered: ads may not be requested.");
    }
}

void AdsStartupController::InitializeAds() {
    // Asked for by the remembered consent and again when the flow ends: the SDK starts once.
    if (initializeCalls_ > 0 || !ads) return;
    // Counted before the call, so a request made while the first is still pending is turned away.
    // The count is not taken back on failure, so this controller does not try again.
    ++initializeCalls_;
    eng::devlog().info("Initializing the mobile ads SDK.");
    ads->initialize(eng::whileAlive(*this, [](const eng::ads::InitializationStatus& status) {
        if (status.ok) {
            eng::devlog().info("Mobile ads SDK initialized.");
            _isInitialized = true;
        } else {
            eng::devlog().info("Mobile ads SDK failed to initialize: " + status.message);
        }
    }));
}

void AdsStartupController::describe(eng::Fields& f) {
    f.wired("gameVariable", gameVariable);
    f.wired("ads", ads);
    f.value("TestDeviceIds", TestDeviceIds);
    f.prop<bool>("_isInitialized", [] { return _isInitialized; });
    f.wired("_consentController", _consentController);
    f.prop<int>("initializeCalls", [this] { return initializeCalls(); });
}

}  // namespace lapak
