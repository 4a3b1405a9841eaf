#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"

namespace lapak {

// Draws each gauge as a plain fill bar: the sliders hold the values, their fills follow them.
class HudNeeds final : public eng::Component {
    ENG_COMPONENT(HudNeeds)
public:
    eng::Ref<eng::Slider> sliderMakanan, sliderMinuman;
    eng::Ref<eng::Image> fillMakanan, fillMinuman;
    void onLateUpdate() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
