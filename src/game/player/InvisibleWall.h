// A boundary wall the player cannot see until close: within 3 units it shows its red material
// so the edge of the town reads as a wall and not as a stuck controller.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/LocalCompare.h"
#include "engine/Life.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace lapak {

class InvisibleWall final : public eng::Component {
    ENG_COMPONENT(InvisibleWall)
public:
    static constexpr float kRedDistance = 3.0f;

    eng::Ref<eng::SceneObject> player;
    eng::Ref<eng::MeshRenderer> meshRenderer;
    eng::MaterialPtr materialNormal;
    eng::MaterialPtr materialMerah;

    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    // The wall's world position, worked out again only when a local transform on the way up
    // changed: a town's fence of walls otherwise multiplies its parents' matrices every frame.
    glm::vec3 position();
    eng::KeptChain chain_;  // empty: nothing kept
    glm::vec3 at_{0.0f};
};

}  // namespace lapak
