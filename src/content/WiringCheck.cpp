/*
 * Walks a scene's components, gathers a text line for each required single reference that has no
 * target, and can send those lines to the developer log. The report calls the collector itself, so
 * its count and its warnings come from the same list.
 */
#include "content/WiringCheck.h"

#include <variant>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace lapak {

std::vector<std::string> unwiredReferences(const eng::Scene& scene) {
    std::vector<std::string> out;
    scene.forEachObject(true, [&](eng::SceneObject& o) {
        for (const auto& c : o.components()) {
            if (!c) continue;
            for (const eng::Field& f : eng::allFields(*c)) {
                if (!f.required) continue;
                // get_if yields null when the field holds another kind, so a required list of
                // references is passed over here.
                const auto* ref = std::get_if<eng::RefBase*>(&f.ptr);
                if (ref && *ref && !(*ref)->target())
                    out.push_back(std::string(c->typeName()) + "." + f.name + " on " + o.path());
            }
        }
        return true;
    });
    return out;
}

int reportUnwiredReferences(const eng::Scene& scene) {
    const std::vector<std::string> lines = unwiredReferences(scene);
    for (const std::string& l : lines) eng::devlog().warn("wiring: " + l + " is not wired");
    return static_cast<int>(lines.size());
}

}  // namespace lapak
