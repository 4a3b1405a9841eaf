// Small builders for physics tests: boxes, bodies and a component that records trigger calls.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace phystest {

// pos is the centre and size the full edge lengths, so a box 1 high at y = -0.5 has its top at y =
// 0. Tests that add one after flushCreated() call sync() before querying.
inline eng::SceneObject& box(eng::Scene& s, const std::string& name, glm::vec3 pos, glm::vec3 size, int layer = 0,
                             bool trigger = false) {
    eng::SceneObject& o = s.create(name);
    o.transform.localPosition = pos;
    o.layer = layer;
    auto& b = o.add<eng::BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    return o;
}

// Turns a static box into a body that falls unless kinematic; the returned reference allows
// further setup, such as useGravity = false.
inline eng::Rigidbody& body(eng::SceneObject& o, bool kinematic = false) {
    auto& rb = o.add<eng::Rigidbody>();
    rb.isKinematic = kinematic;
    return rb;
}

// Records every trigger call as "enter:Other", "stay:Other", "exit:Other".
class TriggerLog final : public eng::Component {
    ENG_COMPONENT(TriggerLog)
public:
    // Kept in call order and never cleared here, so counts run over the object's whole life.
    std::vector<std::string> calls;
    void onTriggerEnter(eng::SceneObject& o) override { calls.push_back("enter:" + o.name); }
    void onTriggerStay(eng::SceneObject& o) override { calls.push_back("stay:" + o.name); }
    void onTriggerExit(eng::SceneObject& o) override { calls.push_back("exit:" + o.name); }
    // Matches whole entries: "enter:Item" counts neither "stay:Item" nor "enter:Item2".
    int count(const std::string& what) const {
        int n = 0;
        for (auto& c : calls) n += c == what;
        return n;
    }
};

}  // namespace phystest
