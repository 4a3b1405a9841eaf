/*
 * Both describe methods hand their component's members to Fields under fixed names.
 */
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

void Light::describe(Fields& f) {
    f.value("intensity", intensity);
    f.value("color", color);
    f.value("range", range);
}

void MeshRenderer::describe(Fields& f) {
    f.value("materials", materials);
    // Worked out by a function, not bound to a member: the name of what material() returns, or an
    // empty string when there is none.
    f.prop<std::string>("material", [this] {
        auto m = material();
        return m ? m->name : std::string();
    });
    f.value("castShadows", castShadows);
    f.value("skin", skin);
    f.value("isSky", isSky);
    f.value("viewModel", viewModel);
    f.value("backdrop", backdrop);
    f.value("outline", outline);
    f.value("outlineColor", outlineColor);
}

}  // namespace eng
