// A warehouse's auctioneer: turns to face each bidder at once and, `returnDelay` seconds
// after the last bid, turns back to the room.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"

namespace lapak {

class TukangLelang final : public eng::Component {
    ENG_COMPONENT(TukangLelang)
public:
    float rotationSpeed = 5.0f;
    float returnDelay = 3.0f;
    glm::quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    eng::RoutineId returnRotationCoroutine = 0;  // 0: none running
    eng::Ref<eng::Animator> animator;
    static constexpr const char* Transisi = "Transisi";

    void RotasiTukangLelang(glm::vec3 arah);
    eng::Routine ReturnToOriginalRotation();

    void onStart() override;
    // Hidden mid-turn (the auction closed): it stands facing the room when next shown.
    void onDisable() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
