// The ads layer: the few operations of a mobile ads SDK the game uses, behind one interface.
// The desktop build ships a local test provider (LocalAds); a phone build plugs its SDK in
// here. Every callback arrives on the main thread from the scene's update, never inside the
// call that asked for it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng::ads {

struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
    // One line for the developer log.
    std::string toString() const;
};

// What an ad earned, in micro-units of the currency.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

// Targeting of a load; the game sends empty ones.
struct AdRequest {};

// A loaded full-screen ad. Its events fire from the provider's update after it is shown.
// Virtual so that one provider object can be both kinds below.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    // Loaded, not yet shown, not destroyed.
    virtual bool canShowAd() const = 0;
    // Releases the ad; it fires no further events. Safe to call twice.
    virtual void destroy() = 0;
    // Which network and response served it.
    virtual std::string responseInfo() const = 0;

    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;
};

class InterstitialAd : public virtual FullScreenAd {
public:
    virtual void show() = 0;
};

// What a rewarded ad says the viewer earned.
struct AdReward {
    double amount = 0.0;
    std::string type;
};

class RewardedAd : public virtual FullScreenAd {
public:
    // `earned` is called once the viewer has earned the reward, before the closed event.
    virtual void show(std::function<void(const AdReward&)> earned) = 0;
};

using InterstitialAdPtr = std::shared_ptr<InterstitialAd>;
using RewardedAdPtr = std::shared_ptr<RewardedAd>;
// Exactly one call per load: an ad, or an error. A provider may in principle hand over
// neither; callers must cope with that too.
using InterstitialLoadCallback = std::function<void(InterstitialAdPtr ad, const AdError* error)>;
using RewardedLoadCallback = std::function<void(RewardedAdPtr ad, const AdError* error)>;

// Settings every later request carries.
struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;  // devices that are served test ads only
};

struct InitializationStatus {
    bool ok = false;
    std::string message;  // why it failed
};
using InitializationCallback = std::function<void(const InitializationStatus&)>;

// The SDK seen from the game: one component in the scene, referenced by the ad controllers.
class AdsProvider : public Component {
public:
    virtual void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  InterstitialLoadCallback callback) = 0;
    virtual void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                              RewardedLoadCallback callback) = 0;

    // Start-up, done once on a phone before anything else is asked.
    // The game stands still while an ad covers it.
    virtual void setPauseAppWhileAdShows(bool on) = 0;
    // Callbacks and ad events arrive on the game's main thread.
    virtual void setEventsOnMainThread(bool on) = 0;
    virtual void setRequestConfiguration(const RequestConfiguration& config) = 0;
    // `done` is called once, from a later update.
    virtual void initialize(InitializationCallback done) = 0;
};

// The SDK's consent module: whether the player lets ads be requested, asked when unknown.
using ConsentCallback = std::function<void(const AdError* error)>;
class ConsentProvider : public Component {
public:
    virtual bool canRequestAds() const = 0;
    // Ends (from a later update) once the player's answer is known: asked now, or stored.
    virtual void gatherConsent(ConsentCallback done) = 0;
};

}  // namespace eng::ads
