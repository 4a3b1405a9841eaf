// The desktop build's consent step: a card that asks the player once whether ads may be shown,
// the answer kept in the preferences store, so neither a restart nor a new game asks again.
// A script answers through the card's buttons or `Jawab`.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Preferences.h"
#include "engine/SceneObject.h"
#include "engine/ads/Ads.h"
#include "engine/ui/Widgets.h"

namespace eng::ads {

class LocalConsent final : public ConsentProvider {
    ENG_COMPONENT(LocalConsent)
public:
    // The stored answer: 1 ads allowed, 0 refused; no key means never asked.
    static constexpr const char* kKey = "iklanPersetujuan";

    std::shared_ptr<Preferences> preferences = std::make_shared<Preferences>();
    Ref<SceneObject> card;  // hidden until the question is asked
    Ref<Button> buttonSetuju;
    Ref<Button> buttonTolak;

    bool canRequestAds() const override;
    void gatherConsent(ConsentCallback done) override;

    // The player's answer, as the card's buttons give it.
    void Jawab(bool setuju);

    bool answered() const;
    bool asking() const { return asking_; }
    // How many times the card has been put up (a second gather while it is up does not count).
    int timesAsked() const { return timesAsked_; }

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void describe(Fields& f) override;

private:
    ConsentCallback pending_;
    bool deliver_ = false;  // an answer is in: call `pending_` at the next update
    bool asking_ = false;
    bool wired_ = false;
    int timesAsked_ = 0;
};

}  // namespace eng::ads
