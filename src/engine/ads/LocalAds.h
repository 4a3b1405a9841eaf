// The desktop build's ads provider: no network, ads are made up on the spot. It can succeed,
// fail or be slow on request, so every path of the game's ad code can be tried by hand and in
// scripts. Callbacks and ad events come from its onUpdate, on the main thread, never inside
// the call that asked. A shown ad puts the `card` up over the game for `showSeconds` (game
// time runs on; nothing is paused) with a close control.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ads/Ads.h"
#include "engine/ui/Widgets.h"  // the card's controls are held by Ref, which needs them whole

namespace eng::ads {

// How the next loads and shows go.
enum class LocalAdsMode {
    Ok,        // loads arrive at the next update; shows open
    Fail,      // loads end in an error
    Slow,      // loads arrive after `delay` seconds
    Empty,     // loads hand over neither an ad nor an error (a broken SDK)
    ShowFail,  // loads arrive, but showing fails to open
};
// "ok", "fail", "slow", "empty", "showfail"; false when the word is none of them.
bool parseLocalAdsMode(const std::string& word, LocalAdsMode& out);
const char* localAdsModeName(LocalAdsMode mode);

class LocalAd;

class LocalAds final : public AdsProvider {
    ENG_COMPONENT(LocalAds)
public:
    // Error codes the local provider reports.
    static constexpr int kNoFill = 3;
    static constexpr int kShowFailed = 1;
    static constexpr int kAlreadyUsed = 2;
    static constexpr int kAnotherShowing = 4;

    LocalAdsMode mode = LocalAdsMode::Ok;
    float delay = 20.0f;       // real seconds a slow load takes
    float showSeconds = 5.0f;  // real seconds an ad stays up before it closes itself
    Ref<SceneObject> card;     // the stand-in picture; hidden while no ad is up
    Ref<Button> closeButton;   // closes the ad on screen
    Ref<Button> clickArea;     // the ad's body: a press is a click on the ad
    Ref<Text> countdownText;   // optional: the seconds left
    // The keyboard's close control: with the pointer locked to the view a button can't be hit.
    std::string closeKey = "Return";

    void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          InterstitialLoadCallback callback) override;
    void loadRewarded(const std::string& adUnitId, const AdRequest& request, RewardedLoadCallback callback) override;
    void setPauseAppWhileAdShows(bool on) override { pauseWhileShown_ = on; }
    void setEventsOnMainThread(bool on) override { eventsOnMainThread_ = on; }
    void setRequestConfiguration(const RequestConfiguration& config) override { config_ = config; }
    // Completes at the next update (after `delay` when slow); fails in the fail mode.
    void initialize(InitializationCallback done) override;

    bool pauseAppWhileAdShows() const { return pauseWhileShown_; }
    bool eventsOnMainThread() const { return eventsOnMainThread_; }
    const std::vector<std::string>& testDeviceIds() const { return config_.testDeviceIds; }
    int initializeCalls() const { return initializeCalls_; }
    bool initialized() const { return initialized_; }

    // The ad on screen, as its controls do: close it, or click it.
    void closeShown();
    void clickShown();

    bool showing() const { return showing_ != nullptr; }
    int pendingLoads() const { return static_cast<int>(pending_.size()); }
    // Ads handed out and not destroyed yet.
    int liveAds() const { return liveAds_; }
    int loadsStarted() const { return loadsStarted_; }

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void describe(Fields& f) override;

private:
    friend class LocalAd;
    using LoadCallback = std::function<void(std::shared_ptr<LocalAd> ad, const AdError* error)>;
    struct PendingLoad {
        double due = 0.0;
        LocalAdsMode outcome = LocalAdsMode::Ok;
        std::string adUnitId;
        LoadCallback callback;
    };

    void queueLoad(const std::string& adUnitId, LoadCallback callback);

    void deliverLoads();
    void deliverInit();
    void pauseGame(bool on);
    void openRequested();
    void finishShowing();
    void setCard(bool up);
    void requestShow(const std::shared_ptr<LocalAd>& ad);
    void adDestroyed(LocalAd& ad);

    std::vector<PendingLoad> pending_;
    std::vector<std::weak_ptr<LocalAd>> showRequests_;
    std::shared_ptr<LocalAd> showing_;
    double clock_ = 0.0;  // real seconds of this provider's updates
    double closesAt_ = 0.0;
    int nextAdNumber_ = 1;
    int liveAds_ = 0;
    int loadsStarted_ = 0;
    bool wired_ = false;

    bool pauseWhileShown_ = false;
    bool eventsOnMainThread_ = false;
    RequestConfiguration config_;
    InitializationCallback initDone_;
    double initDue_ = 0.0;
    int initializeCalls_ = 0;
    bool initialized_ = false;
    bool paused_ = false;
    float timeScaleBefore_ = 1.0f;
};

}  // namespace eng::ads
