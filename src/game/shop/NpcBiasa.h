// A passer-by: walks the street from one random waypoint to the next for a minute and then
// leaves the world, freeing its place with the spawner. A leg that makes no progress (LegWatch)
// is given up for another waypoint, so nobody stands frozen on the pavement.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "game/core/LegWatch.h"

namespace lapak {

class NpcSpawner;

class NpcBiasa final : public eng::Component {
    ENG_COMPONENT(NpcBiasa)
public:
    eng::RefList<eng::SceneObject> listTujuan;
    glm::vec3 tujuan{0.0f};
    eng::Ref<eng::NavAgent> agent;
    eng::Ref<eng::Animator> animator;
    bool nyampe = false;
    eng::Ref<NpcSpawner> spawner;  // told when this one leaves

    static constexpr float kDetikHidup = 60.0f;

    void Setup(const eng::RefList<eng::SceneObject>& waypoints);
    void KeLokasi();
    void WaitDestroy();
    int legGagal() const { return legsGivenUp_; }
    int legSelesai() const { return legsDone_; }

    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    LegWatch watch_;
    bool walking_ = false;
    bool gone_ = false;
    int legsGivenUp_ = 0;
    int legsDone_ = 0;
};

}  // namespace lapak
