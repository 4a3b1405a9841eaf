// Moves a warehouse's grill door from its Animator's "open" bool: the shutter rolls up into
// its drum over the opening, and back down, over about a second, easing at both ends.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/anim/Animator.h"

namespace lapak {

class TralisPose final : public eng::Component {
    ENG_COMPONENT(TralisPose)
public:
    eng::Ref<eng::Animator> animator;
    float height = 4.2f;     // the closed shutter's height, from the ground up
    float seconds = 1.0f;    // a full roll
    float rolled = 0.03f;    // what still shows of the shutter when fully up (fraction of height)
    float amount = 0.0f;     // 0 closed ... 1 open; moves towards the parameter

    void onCreate() override;
    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    void apply();
};

}  // namespace lapak
