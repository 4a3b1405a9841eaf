// A trash bag of a warehouse lot: it smells while it lies; opened, it shakes, bursts in the
// opening effect and releases none or one catalogue item drawn with its warehouse's weights.
#pragma once

#include "game/items/Wadah.h"

namespace lapak {

class ItemSampah final : public Wadah {
    ENG_COMPONENT(ItemSampah)
public:
    eng::TemplateRef partikelBau;  // the smell, a child from the start until the bag goes

    eng::Routine SpawnItem() override;

    void onCreate() override;
    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    eng::Ref<eng::SceneObject> bau_;
};

}  // namespace lapak
