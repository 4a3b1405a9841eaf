/*
 * Turns the volume's enter and exit events into one flag: an object tagged "Player" sets it coming
 * in and clears it going out, and other objects change nothing.
 */
#include "game/shop/TriggerToko.h"

#include "engine/SceneObject.h"

namespace lapak {

namespace {
bool isPlayer(const eng::SceneObject& o) { return o.tag == "Player"; }
}  // namespace

void TriggerToko::onTriggerEnter(eng::SceneObject& other) {
    if (GameVariable* gv = gameVariable.get(); gv && isPlayer(other)) gv->ditoko = true;
}

void TriggerToko::onTriggerExit(eng::SceneObject& other) {
    if (GameVariable* gv = gameVariable.get(); gv && isPlayer(other)) gv->ditoko = false;
}

void TriggerToko::describe(eng::Fields& f) { f.wired("gameVariable", gameVariable); }

}  // namespace lapak
