/*
 * Plays the part of an ads SDK with made-up ads, whose outcome is set by a mode word. Loads,
 * initialization and show requests are queued and answered from onUpdate, in that order, against a
 * clock of unscaled time. A shown ad raises a card and may freeze the game's time scale until a
 * timeout, key, button or destroy() takes it down. LocalAd carries the state and listeners, while
 * LocalAds owns the queues and the ad on screen. Listeners can destroy ads or the provider, so
 * state is updated before they run and checked again afterwards.
 */
#include "engine/ads/LocalAds.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace eng::ads {

namespace {
constexpr const char* kDomain = "lapak.localads";

struct ModeName {
    LocalAdsMode mode;
    const char* word;
};
constexpr ModeName kModes[] = {
    {LocalAdsMode::Ok, "ok"},       {LocalAdsMode::Fail, "fail"},         {LocalAdsMode::Slow, "slow"},
    {LocalAdsMode::Empty, "empty"}, {LocalAdsMode::ShowFail, "showfail"},
};

AdError localError(int code, const std::string& message) { return AdError{code, kDomain, message}; }

// Runs a listener the game may or may not have set.
template <class F, class... A>
void fire(const F& fn, A&&... args) {
    if (fn) fn(std::forward<A>(args)...);
}
}  // namespace

std::string AdError::toString() const {
    return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

bool parseLocalAdsMode(const std::string& word, LocalAdsMode& out) {
    // An unknown word leaves `out` untouched; the "mode" property relies on that to keep its
    // current value.
    for (const auto& m : kModes)
        if (word == m.word) {
            out = m.mode;
            return true;
        }
    return false;
}

const char* localAdsModeName(LocalAdsMode mode) {
    for (const auto& m : kModes)
        if (m.mode == mode) return m.word;
    return "ok";
}

// One made-up ad, handed out as an interstitial or as a rewarded ad. It talks back to its
// provider through a reference that reads empty once the provider is gone, so an ad outliving
// its scene is inert rather than dangling.
class LocalAd final : public InterstitialAd, public RewardedAd, public std::enable_shared_from_this<LocalAd> {
public:
    // Runs Loaded, ShowRequested, Showing, Used; a refused show goes to Used without reaching
    // Showing. Destroyed can follow any of these and is final.
    enum class State { Loaded, ShowRequested, Showing, Used, Destroyed };

    LocalAd(LocalAds& provider, int number, std::string adUnitId)
        : provider_(&provider), number_(number), adUnitId_(std::move(adUnitId)) {}

    bool canShowAd() const override { return state == State::Loaded && provider_; }

    void show() override {
        if (state == State::Destroyed || !provider_) return;
        // Queues the request instead of opening the ad, even if it was used before; openRequested
        // reports that case as a failure. shared_from_this needs the ad to be held by a
        // shared_ptr, as deliverLoads creates it.
        provider_->requestShow(shared_from_this());
    }

    void show(std::function<void(const AdReward&)> onEarned) override {
        // Stored before the request, so that finishShowing finds it when the ad ends.
        earned = std::move(onEarned);
        show();
    }

    void destroy() override {
        // The early return makes a second call harmless: adDestroyed lowers the live count once
        // per ad.
        if (state == State::Destroyed) return;
        state = State::Destroyed;
        if (LocalAds* p = provider_.get()) p->adDestroyed(*this);
    }

    std::string responseInfo() const override {
        return "{ ResponseId: local-" + std::to_string(number_) + ", AdUnitId: " + adUnitId_ +
               ", Adapter: LocalAds (test ads, desktop) }";
    }

    State state = State::Loaded;
    std::function<void(const AdReward&)> earned;  // set by a rewarded show

private:
    Ref<LocalAds> provider_;
    int number_;
    std::string adUnitId_;
};

void LocalAds::loadInterstitial(const std::string& adUnitId, const AdRequest&, InterstitialLoadCallback callback) {
    // The wrapper converts the shared LocalAd pointer to the interface the caller asked for, so
    // both kinds of ad use one queue. It also absorbs an empty callback.
    queueLoad(adUnitId, [cb = std::move(callback)](std::shared_ptr<LocalAd> ad, const AdError* e) {
        if (cb) cb(std::move(ad), e);
    });
}

void LocalAds::loadRewarded(const std::string& adUnitId, const AdRequest&, RewardedLoadCallback callback) {
    queueLoad(adUnitId, [cb = std::move(callback)](std::shared_ptr<LocalAd> ad, const AdError* e) {
        if (cb) cb(std::move(ad), e);
    });
}

void LocalAds::queueLoad(const std::string& adUnitId, LoadCallback callback) {
    ++loadsStarted_;
    PendingLoad load;
    // The outcome is fixed at request time; changing the mode later does not affect a load already
    // waiting.
    load.outcome = mode;
    // Slow mode at clock 12 with delay 3 is due at 15. The other modes are due at once, yet still
    // wait for the next deliverLoads.
    load.due = clock_ + (mode == LocalAdsMode::Slow ? std::max(0.0f, delay) : 0.0f);
    load.adUnitId = adUnitId;
    load.callback = std::move(callback);
    pending_.push_back(std::move(load));
}

void LocalAds::initialize(InitializationCallback done) {
    ++initializeCalls_;
    initDone_ = std::move(done);
    initDue_ = clock_ + (mode == LocalAdsMode::Slow ? std::max(0.0f, delay) : 0.0f);
}

void LocalAds::deliverInit() {
    if (!initDone_ || initDue_ > clock_) return;
    // Taken out before the call so that the callback may call initialize again. A moved-from
    // std::function has an unspecified value, hence the explicit null.
    InitializationCallback done = std::move(initDone_);
    initDone_ = nullptr;
    InitializationStatus status;
    // Unlike a load, this reads the mode at delivery, not when initialize was called.
    status.ok = mode != LocalAdsMode::Fail;
    if (!status.ok) status.message = "the network cannot be reached (local test provider set to fail)";
    // Stays true after one success, even if a later initialization fails.
    initialized_ = initialized_ || status.ok;
    done(status);
}

void LocalAds::pauseGame(bool on) {
    // Without this check a second pause would save the frozen 0 as the scale to restore, and the
    // game would stay stopped.
    if (on == paused_) return;
    Time& t = scene().time();
    if (on) {
        timeScaleBefore_ = t.timeScale;
        t.timeScale = 0.0f;
    } else {
        t.timeScale = timeScaleBefore_;
    }
    paused_ = on;
}

void LocalAds::onStart() {
    // Guards against adding the button listeners twice, which would make one click count double.
    if (wired_) return;
    wired_ = true;
    if (Button* b = closeButton.get()) b->onClick.add(*this, [this] { closeShown(); });
    if (Button* b = clickArea.get()) b->onClick.add(*this, [this] { clickShown(); });
    setCard(false);
}

void LocalAds::onUpdate() {
    // Unscaled time keeps running while pauseGame holds the time scale at 0; with scaled time a
    // shown ad would never reach closesAt_.
    clock_ += scene().time().unscaledDeltaTime;
    deliverInit();
    // The initialization callback may have destroyed this component.
    if (!alive()) return;
    deliverLoads();
    // Runs after the loads, so an ad shown from its own load callback opens in the same update.
    openRequested();
    // An empty closeKey turns the key off and leaves the timeout and the button.
    if (showing_ && (clock_ >= closesAt_ || (!closeKey.empty() && scene().input().keyDown(closeKey)))) finishShowing();
    if (showing_ && countdownText) {
        // Rounds up, so 2.1 seconds left reads 3 and the text does not show 0 while time remains.
        const int left = static_cast<int>(std::ceil(std::max(0.0, closesAt_ - clock_)));
        countdownText->text = "tutup otomatis dalam " + std::to_string(left) + " detik";
    }
}

void LocalAds::deliverLoads() {
    // Callbacks may start new loads: take the due ones out before calling any.
    std::vector<PendingLoad> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= clock_) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : due) {
        if (!load.callback) continue;
        switch (load.outcome) {
            case LocalAdsMode::Fail: {
                // The error lives on the stack: the pointer is good only during the callback, so a
                // listener that keeps the error must copy it.
                const AdError e = localError(kNoFill, "No fill (local test provider set to fail).");
                load.callback(nullptr, &e);
                break;
            }
            case LocalAdsMode::Empty:
                load.callback(nullptr, nullptr);
                break;
            // Ok, Slow and ShowFail all deliver an ad; ShowFail takes effect when the ad is
            // opened.
            default: {
                auto ad = std::make_shared<LocalAd>(*this, nextAdNumber_++, load.adUnitId);
                // Counts ads until destroy() is called, not until the last pointer goes, so an ad
                // dropped without destroy() stays in the number.
                ++liveAds_;
                load.callback(ad, nullptr);
                break;
            }
        }
        // A callback may have ended the provider; the remaining due loads are then dropped
        // unanswered.
        if (!alive()) return;
    }
}

void LocalAds::requestShow(const std::shared_ptr<LocalAd>& ad) {
    // Two shows before an update queue two requests: the first is handled normally, the second
    // finds another state and gets the already-shown error.
    if (ad->state == LocalAd::State::Loaded) ad->state = LocalAd::State::ShowRequested;
    showRequests_.push_back(ad);
}

void LocalAds::openRequested() {
    // Taken out first, so a show requested by a listener waits for the next update instead of
    // changing the list being walked.
    auto requests = std::move(showRequests_);
    showRequests_.clear();
    for (auto& weak : requests) {
        // The queue holds weak references: an ad the game let go of before this point is skipped
        // silently.
        auto ad = weak.lock();
        if (!ad || ad->state == LocalAd::State::Destroyed) continue;
        if (ad->state != LocalAd::State::ShowRequested) {
            fire(ad->onAdFullScreenContentFailed, localError(kAlreadyUsed, "The ad has already been shown."));
            continue;
        }
        // Marked used before the refusals below, so an ad that failed to open cannot be shown
        // again.
        ad->state = LocalAd::State::Used;
        if (showing_) {
            fire(ad->onAdFullScreenContentFailed, localError(kAnotherShowing, "Another ad is on screen."));
            continue;
        }
        if (mode == LocalAdsMode::ShowFail) {
            fire(ad->onAdFullScreenContentFailed,
                 localError(kShowFailed, "Full screen content failed (local test provider set to showfail)."));
            continue;
        }
        ad->state = LocalAd::State::Showing;
        showing_ = ad;
        closesAt_ = clock_ + std::max(0.0f, showSeconds);
        setCard(true);
        fire(ad->onAdFullScreenContentOpened);
        // The opened listener may destroy the ad, and a destroyed ad must fire nothing more. The
        // same test guards the paid event, whose 1000 micros are 0.001 USD.
        if (ad->state == LocalAd::State::Showing) fire(ad->onAdImpressionRecorded);
        if (ad->state == LocalAd::State::Showing) fire(ad->onAdPaid, AdValue{1000, "USD"});
    }
}

void LocalAds::closeShown() {
    if (showing_) finishShowing();
}

void LocalAds::clickShown() {
    if (showing_) fire(showing_->onAdClicked);
}

void LocalAds::finishShowing() {
    // Off screen before any listener runs: the card is hidden and the time scale restored, and a
    // destroy() from a listener finds nothing left to take down.
    auto ad = std::move(showing_);
    showing_.reset();
    setCard(false);
    if (ad->state != LocalAd::State::Showing) return;
    ad->state = LocalAd::State::Used;
    // A local ad always counts as watched to the end.
    if (ad->earned) {
        auto earned = std::move(ad->earned);
        earned(AdReward{1.0, "Reward"});
        // The reward listener may destroy the ad or the provider, in which case the closed event
        // is not sent.
        if (ad->state == LocalAd::State::Destroyed || !alive()) return;
    }
    fire(ad->onAdFullScreenContentClosed);
}

void LocalAds::adDestroyed(LocalAd& ad) {
    --liveAds_;
    // Destroying the ad on screen takes it down without a closed event.
    if (showing_.get() == &ad) {
        showing_.reset();
        setCard(false);
    }
}

void LocalAds::setCard(bool up) {
    if (SceneObject* c = card.get()) c->setActive(up);
    // Hiding the card always asks for a resume, which pauseGame ignores unless it had paused.
    pauseGame(up && pauseWhileShown_);
}

void LocalAds::onDestroy() {
    // Gives the game its time scale back if the provider goes while an ad is up. Waiting callbacks
    // are then dropped without being called.
    pauseGame(false);
    initDone_ = nullptr;
    pending_.clear();
    showRequests_.clear();
    showing_.reset();
}

void LocalAds::describe(Fields& f) {
    f.prop<std::string>(
        "mode", [this] { return std::string(localAdsModeName(mode)); },
        [this](std::string word) {
            if (!parseLocalAdsMode(word, mode))
                devlog().warn("LocalAds: unknown mode \"" + word + "\" (ok, fail, slow, empty, showfail); keeps " +
                              localAdsModeName(mode));
        });
    // Real seconds: a slow load or a shown ad of up to ten minutes.
    f.value("delay", delay).range(0, 600);
    f.value("showSeconds", showSeconds).range(0, 600);
    // The card is built in code and wired by the content.
    f.value("card", card).runtime();
    f.value("closeButton", closeButton).runtime();
    f.value("clickArea", clickArea).runtime();
    f.value("countdownText", countdownText).runtime();
    f.value("closeKey", closeKey);
    f.prop<bool>("showing", [this] { return showing(); });
    f.prop<int>("pendingLoads", [this] { return pendingLoads(); });
    f.prop<int>("liveAds", [this] { return liveAds(); });
    f.prop<int>("loadsStarted", [this] { return loadsStarted(); });
    f.prop<bool>("pauseAppWhileAdShows", [this] { return pauseAppWhileAdShows(); });
    f.prop<bool>("eventsOnMainThread", [this] { return eventsOnMainThread(); });
    f.prop<std::string>("testDeviceIds", [this] {
        std::string all;
        for (const std::string& id : config_.testDeviceIds) all += (all.empty() ? "" : ",") + id;
        return all;
    });
    f.prop<int>("initializeCalls", [this] { return initializeCalls(); });
    f.prop<bool>("initialized", [this] { return initialized(); });
    // Both operations call the same methods as the card's buttons and do nothing when no ad is
    // showing.
    f.op("Tutup", this, &LocalAds::closeShown);
    f.op("Klik", this, &LocalAds::clickShown);
}

}  // namespace eng::ads
