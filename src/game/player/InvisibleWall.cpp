#include "game/player/InvisibleWall.h"

#include <glm/geometric.hpp>

#include "engine/LocalCompare.h"
#include "engine/SceneObject.h"

namespace lapak {

glm::vec3 InvisibleWall::position() {
    std::size_t n = 0;
    bool same = links_ > 0;
    for (const eng::SceneObject* o = &object(); o; o = o->parent(), ++n) {
        if (n >= kMaxLinks) {
            links_ = 0;
            return transform().position();
        }
        const eng::Transform& t = o->transform;
        const Link& l = chain_[n];
        same = same && n < links_ && l.obj == o && eng::sameLocal(l.pos, l.rot, l.scale, t.localPosition, t.localRotation, t.localScale);
    }
    if (same && n == links_) return at_;
    n = 0;
    for (const eng::SceneObject* o = &object(); o; o = o->parent(), ++n)
        chain_[n] = {o, o->transform.localPosition, o->transform.localRotation, o->transform.localScale};
    links_ = n;
    at_ = transform().position();
    return at_;
}

void InvisibleWall::onUpdate() {
    if (!player || !meshRenderer) return;
    const float distance = glm::distance(player->transform.position(), position());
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
