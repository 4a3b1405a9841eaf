// A cardboard box of a warehouse lot: opened where it lies, it lifts, shakes, bursts in the
// opening effect and releases one or two catalogue items drawn with its warehouse's weights.
#pragma once

#include "game/items/Wadah.h"

namespace lapak {

class ItemKardus final : public Wadah {
    ENG_COMPONENT(ItemKardus)
public:
    eng::Routine SpawnItem() override;

    void onCreate() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
