// Puts the hand item of a loaded save back into the hand, two seconds after the start, so the
// hand model and the tool in hand come back with it.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "game/core/GameVariable.h"

namespace lapak {

class PickupItem;

class LoadHandItem final : public eng::Component {
    ENG_COMPONENT(LoadHandItem)
public:
    static constexpr float kDelaySeconds = 2.0f;

    eng::Ref<GameVariable> gameVariable;
    eng::Ref<PickupItem> pickupItem;

    void Load();
    // The hand item the save gave, as it stood at the start: one the player has taken up since
    // is theirs, not the save's.
    eng::Ref<eng::SceneObject> saved;

    void onStart() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
