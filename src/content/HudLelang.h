// The auction screen on the HUD canvas ("/Canvas/Lelang"): the countdown, the bidding part with
// the time bar, the price and leader, the bid and give-up buttons, the won and lost panels;
// and the auction mechanic on "Sistem" with every reference wired.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct TownWiring;

// Draws the time slider as a rounded fill that turns red in the last seconds of a cycle; the
// slider itself is off, so it shows no knob and the player cannot drag the clock.
class HudLelang final : public eng::Component {
    ENG_COMPONENT(HudLelang)
public:
    static constexpr float kHampirHabis = 3.0f;  // seconds left when the bar turns red
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Image> fill;
    eng::Ref<eng::Text> textWaktu;
    void onLateUpdate() override;
    void describe(eng::Fields& f) override;
};

void buildHudLelang(eng::Scene& scene, TownWiring& w);

}  // namespace lapak
