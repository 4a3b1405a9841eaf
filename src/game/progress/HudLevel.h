#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"

namespace lapak {

// Draws the experience slider as a rounded amber fill in the HUD's look: the slider itself is
// switched off so it is neither drawn with a knob nor dragged while a panel frees the cursor.
class HudLevel final : public eng::Component {
    ENG_COMPONENT(HudLevel)
public:
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Image> fill;
    void onLateUpdate() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
