/*
 * Compares an entering object's tag with tagName, exactly, and invokes Event on a match; describe
 * shows the listener count.
 */
#include "game/player/ColliderEvent.h"

#include "engine/SceneObject.h"

namespace lapak {

void ColliderEvent::onTriggerEnter(eng::SceneObject& other) {
    if (other.tag == tagName) Event.invoke();
}

void ColliderEvent::describe(eng::Fields& f) {
    f.value("tagName", tagName);
    f.prop<int>("listeners", [this] { return static_cast<int>(Event.size()); });
}

}  // namespace lapak
