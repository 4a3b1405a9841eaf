// A trigger volume that fires what content bound to it when an object with the given tag walks
// in: the listeners of `Event`, each a typed call wired in code.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ui/Event.h"

namespace lapak {

class ColliderEvent final : public eng::Component {
    ENG_COMPONENT(ColliderEvent)
public:
    std::string tagName = "GameController";
    eng::Event<> Event;

    void onTriggerEnter(eng::SceneObject& other) override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
