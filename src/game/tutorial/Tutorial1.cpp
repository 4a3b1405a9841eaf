/*
 * Lights the mesh renderers under one scene object when the step is set up and puts them out when
 * it completes; an unset object is simply skipped.
 */
#include "game/tutorial/Tutorial1.h"

#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace lapak {

namespace {
void outline(eng::SceneObject* o, bool on) {
    if (!o) return;
    for (auto* r : o->getAllInChildren<eng::MeshRenderer>(true)) r->outline = on;
}
}  // namespace

void Tutorial1::onSetup() { outline(outlineHalte.get(), true); }
void Tutorial1::onCompleted() { outline(outlineHalte.get(), false); }

void Tutorial1::describe(eng::Fields& f) {
    TutorialStep::describe(f);
    f.value("outlineHalte", outlineHalte).runtime();
}

}  // namespace lapak
