/*
 * Swaps the wall's first material according to the player's distance, using a cached position for
 * the wall.
 */
#include "game/player/InvisibleWall.h"

#include <glm/geometric.hpp>

#include "engine/SceneObject.h"

namespace lapak {

glm::vec3 InvisibleWall::position() {
    // The kept chain and at_ are renewed together; a new chain beside an old position would make
    // the stale value look current.
    if (!eng::sameChain(object(), chain_)) {
        eng::keepChain(object(), chain_);
        at_ = transform().position();
    }
    return at_;
}

void InvisibleWall::onUpdate() {
    if (!player || !meshRenderer) return;
    const float distance = glm::distance(player->transform.position(), position());
    // The distance runs to the wall object's origin, not its surface, and the limit is inclusive:
    // 3.0 gives red, 3.1 the normal material.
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
