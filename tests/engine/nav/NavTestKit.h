// Small levels for the navigation tests: a floor with its top at y = 0 and solid boxes on it.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"

namespace navtest {

inline eng::SceneObject& solid(eng::Scene& s, const std::string& name, glm::vec3 center, glm::vec3 size,
                               int layer = 0) {
    eng::SceneObject& o = s.create(name);
    o.layer = layer;
    o.transform.localPosition = center;
    o.add<eng::BoxCollider>().size = size;
    return o;
}

inline eng::SceneObject& floor20(eng::Scene& s) { return solid(s, "Floor", {0, -0.5f, 0}, {20, 1, 20}); }

inline eng::NavAgent& walker(eng::Scene& s, glm::vec3 at, const std::string& name = "Walker") {
    eng::SceneObject& o = s.create(name);
    o.transform.localPosition = at;
    return o.add<eng::NavAgent>();
}

// Steps until pred holds or `seconds` of game time pass; true when it held.
template <class P>
bool runUntil(eng::Scene& s, double seconds, P pred) {
    const int frames = static_cast<int>(seconds / eng::Time::kFrame);
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        s.step();
    }
    return pred();
}

}  // namespace navtest
