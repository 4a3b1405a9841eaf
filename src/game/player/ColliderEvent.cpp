#include "game/player/ColliderEvent.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace lapak {

void ColliderEvent::onTriggerEnter(eng::SceneObject& other) {
    if (other.tag != tagName) return;
    Event.invoke();
    callOperation();
}

void ColliderEvent::callOperation() {
    if (operation.empty()) return;
    const std::string where = object().path() + ":ColliderEvent";
    if (!target) {
        eng::devlog().warn(where + ": operation " + operation + " has no target");
        return;
    }
    auto op = eng::findOp(*target, operation);
    if (!op) {
        eng::devlog().warn(where + ": " + target->typeName() + " has no operation " + operation);
        return;
    }
    // A bad binding is designer data: log it and carry on with the game.
    try {
        op->fn(eng::Args(arguments));
    } catch (const eng::ArgError& e) {
        eng::devlog().warn(where + ": " + operation + ": " + e.what());
    }
}

void ColliderEvent::describe(eng::Fields& f) {
    f.value("tagName", tagName);
    f.value("target", target);
    f.value("operation", operation);
    f.value("arguments", arguments);
    f.prop<int>("listeners", [this] { return static_cast<int>(Event.size()); });
}

}  // namespace lapak
