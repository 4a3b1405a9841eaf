// The money pop-up's own motion over its short life: it rises from where it appears and fades
// out in its second half.
#pragma once

#include "engine/Component.h"

namespace lapak {

class PopUpMotion final : public eng::Component {
    ENG_COMPONENT(PopUpMotion)
public:
    float rise = 30.0f;  // canvas units upwards
    float seconds = 1.0f;
    float fadeFrom = 0.45f;  // fraction of the life before the fade starts

    void onCreate() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
