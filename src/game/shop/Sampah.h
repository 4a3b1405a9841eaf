// One piece of trash on the shop floor. The broom's head sweeping through it (wearing the
// broom once) or the cleaning robot reaching it takes it away and gives the cleanliness point
// back; whichever comes first counts, once.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "game/player/ItemDurability.h"
#include "game/player/PickupAction.h"
#include "game/shop/SampahDanBau.h"

namespace lapak {

class Sampah final : public eng::Component {
    ENG_COMPONENT(Sampah)
public:
    static constexpr float kSapuSeconds = 1.0f;
    static constexpr float kRobotSeconds = 3.0f;

    eng::Ref<PickupAction> pickupAction;
    bool first = false;  // hit, on its way out
    eng::Ref<ItemDurability> itemDurability;
    eng::Ref<SampahDanBau> sampahDanBau;

    void onTriggerEnter(eng::SceneObject& other) override;
    void describe(eng::Fields& f) override;

private:
    eng::Routine Bersihkan(float seconds);
};

}  // namespace lapak
