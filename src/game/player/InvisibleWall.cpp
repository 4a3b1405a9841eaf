#include "game/player/InvisibleWall.h"

#include <glm/geometric.hpp>

#include "engine/SceneObject.h"

namespace lapak {

void InvisibleWall::onUpdate() {
    if (!player || !meshRenderer) return;
    const float distance = glm::distance(player->transform.position(), transform().position());
    const eng::MaterialPtr& want = distance <= kRedDistance ? materialMerah : materialNormal;
    auto& mats = meshRenderer->materials;
    if (mats.empty()) mats.push_back(want);
    else if (mats.front() != want) mats.front() = want;  // unchanged most frames: spare the count
}

void InvisibleWall::describe(eng::Fields& f) {
    f.value("player", player);
    f.value("meshRenderer", meshRenderer);
    f.value("materialNormal", materialNormal);
    f.value("materialMerah", materialMerah);
}

}  // namespace lapak
