/*
 * Copies each cursor line's text to its shadow in the late update, writing only when the two
 * differ and skipping a pair with either half unset.
 */
#include "game/player/HudRay.h"

namespace lapak {

void HudRay::onLateUpdate() {
    if (shadow && textCursor && shadow->text != textCursor->text) shadow->text = textCursor->text;
    if (shadow2 && textCursor2 && shadow2->text != textCursor2->text) shadow2->text = textCursor2->text;
}

void HudRay::describe(eng::Fields& f) {
    f.value("textCursor", textCursor);
    f.value("textCursor2", textCursor2);
    f.value("shadow", shadow);
    f.value("shadow2", shadow2);
}

}  // namespace lapak
