// Catches a player who has left the world (past the fence, through a gap in the level): below
// killHeight the screen fades to black, the player is put back on the last ground it stood on
// (at the shop door when there is none to trust) and the screen fades in again.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Widgets.h"

namespace lapak {

class PlayerController;

class FallRecovery final : public eng::Component {
    ENG_COMPONENT(FallRecovery)
public:
    static constexpr float kFadeSeconds = 0.25f;
    // killHeight is kept between these: never above the lowest floor, never a fall of minutes.
    static constexpr float kKillHeightMin = -1000.0f;
    static constexpr float kKillHeightMax = -1.0f;

    eng::Ref<PlayerController> playerController;
    eng::Ref<eng::CharacterController> characterController;
    eng::Ref<eng::SceneObject> pintuToko;  // where a new game starts, facing the shop door
    eng::Ref<eng::SceneObject> panelFade;  // the full-screen black panel
    eng::Ref<eng::CanvasGroup> canvasGroupFade;
    float killHeight = -10.0f;
    bool jatuh = false;         // a recovery is under way
    bool adaPijakan = false;    // lastGround holds a place stood on since the last recovery
    glm::vec3 lastGround{0.0f};  // the player's position there

    void onStart() override;
    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    glm::vec3 startPos_{0.0f};
    glm::quat startRot_{1, 0, 0, 0};

    bool standingOnGround() const;
    void putBack();
    eng::Routine recover();
};

}  // namespace lapak
