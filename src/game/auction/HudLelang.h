#pragma once

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"

namespace lapak {

// Draws the time slider as a rounded fill that turns red in the last seconds of a cycle; the
// slider itself is off, so it shows no knob and the player cannot drag the clock.
class HudLelang final : public eng::Component {
    ENG_COMPONENT(HudLelang)
public:
    static constexpr float kHampirHabis = 3.0f;  // seconds left when the bar turns red
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Image> fill;
    eng::Ref<eng::Text> textWaktu;
    // The HUD's colours, given by whoever builds it.
    glm::vec4 colorFill{1.0f}, colorHampir{1.0f}, colorText{1.0f};
    void onLateUpdate() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
