// The shop zone: a trigger volume over the whole shop that keeps `ditoko` (the player is
// inside), which the air freshener reads.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "game/core/GameVariable.h"

namespace lapak {

class TriggerToko final : public eng::Component {
    ENG_COMPONENT(TriggerToko)
public:
    eng::Ref<GameVariable> gameVariable;

    void onTriggerEnter(eng::SceneObject& other) override;
    void onTriggerExit(eng::SceneObject& other) override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
