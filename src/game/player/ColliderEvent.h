// A trigger volume that fires what the designer bound to it when an object with the given tag
// walks in: listeners added in code, and optionally one named operation of a scene component.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Event.h"

namespace lapak {

class ColliderEvent final : public eng::Component {
    ENG_COMPONENT(ColliderEvent)
public:
    std::string tagName = "GameController";
    eng::Event<> Event;
    // The named call: `operation` of `target`, with `arguments` as a script line would give them.
    eng::Ref<eng::Component> target;
    std::string operation;
    std::vector<std::string> arguments;

    void onTriggerEnter(eng::SceneObject& other) override;
    void describe(eng::Fields& f) override;

private:
    void callOperation();
};

}  // namespace lapak
