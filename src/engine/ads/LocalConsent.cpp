/*
 * Asks the player once through a card and reports the outcome by callback. A gather parks its
 * callback in `pending_`; with a stored answer it sets `deliver_` at once, otherwise the card goes
 * up and `Jawab` sets it later. `onUpdate` makes the call, so a caller does not get its callback
 * inside its own gather.
 */
#include "engine/ads/LocalConsent.h"

#include "engine/Log.h"

namespace eng::ads {

bool LocalConsent::answered() const { return preferences && preferences->has(kKey); }

// With no answer stored the default 0 is read, so ads count as refused until the player agrees.
bool LocalConsent::canRequestAds() const { return preferences && preferences->getInt(kKey, 0) == 1; }

void LocalConsent::gatherConsent(ConsentCallback done) {
    pending_ = std::move(done);
    if (answered()) {
        // Asked before: the flow ends at once, on the next frame as an SDK's would.
        deliver_ = true;
        return;
    }
    // A second gather while the card is up replaces the waiting callback without counting as a new
    // question.
    if (!asking_) ++timesAsked_;
    asking_ = true;
    if (SceneObject* c = card.get()) c->setActive(true);
}

void LocalConsent::Jawab(bool setuju) {
    if (!asking_) {
        devlog().info("LocalConsent: an answer with no question open; ignored");
        return;
    }
    asking_ = false;
    if (SceneObject* c = card.get()) c->setActive(false);
    // A store that cannot be written keeps the answer for this run; it says so in the log.
    if (preferences) preferences->setInt(kKey, setuju ? 1 : 0);
    deliver_ = true;
}

void LocalConsent::onStart() {
    if (wired_) return;
    wired_ = true;
    if (Button* b = buttonSetuju.get()) b->onClick.add(*this, [this] { Jawab(true); });
    if (Button* b = buttonTolak.get()) b->onClick.add(*this, [this] { Jawab(false); });
    // A gather can come before this start; the card it put up must then stay visible.
    if (!asking_)
        if (SceneObject* c = card.get()) c->setActive(false);
}

void LocalConsent::onUpdate() {
    if (!deliver_) return;
    deliver_ = false;
    // The callback is moved out and the flag cleared before the call, so a callback that gathers
    // again sets up a fresh delivery instead of having it wiped.
    ConsentCallback done = std::move(pending_);
    pending_ = nullptr;
    if (done) done(nullptr);
}

void LocalConsent::onDestroy() { pending_ = nullptr; }

void LocalConsent::describe(Fields& f) {
    f.value("card", card).runtime();
    f.value("buttonSetuju", buttonSetuju).runtime();
    f.value("buttonTolak", buttonTolak).runtime();
    f.prop<bool>("canRequestAds", [this] { return canRequestAds(); });
    f.prop<bool>("answered", [this] { return answered(); });
    f.prop<bool>("asking", [this] { return asking(); });
    f.prop<int>("timesAsked", [this] { return timesAsked(); });
    f.op("Jawab", this, &LocalConsent::Jawab);
}

}  // namespace eng::ads
