// Moves the hand holder and the tools from the hand animation's flags: "Hide" lowers the hands,
// "sapu" sweeps the broom's head through the floor in front of the player, "tongkat baseball"
// swings the bat across the view, "semprot" presses the can's nozzle.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"

namespace lapak {

class HandPose final : public eng::Component {
    ENG_COMPONENT(HandPose)
public:
    static constexpr float kHideSeconds = 0.3f;  // as long as a hand change takes
    static constexpr float kBroomLength = 1.45f; // grip to the bristles' tips
    static constexpr float kBroomRest = 0.3f;    // the head's height over the floor while held
    static constexpr float kBroomSweep = 0.06f;  // and while sweeping

    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::SceneObject> player;  // whose feet are the floor and whose facing is ahead
    eng::Ref<eng::SceneObject> sapu;    // grip at its origin, the head down its -Y
    eng::Ref<eng::SceneObject> bat;     // grip at its origin, the barrel up its +Y
    eng::Ref<eng::SceneObject> can;     // the air freshener

    // Readable by scripts and tests.
    float hidden = 0.0f;  // 0 up .. 1 down
    float sweep = 0.0f;   // weight of the sweep
    float swing = 0.0f;   // progress of the swing 0..1
    // Where the broom's head is, in the world.
    glm::vec3 broomHead() const;

    void onStart() override;
    void onLateUpdate() override;
    void describe(eng::Fields& f) override;

private:
    void poseBroom(float dt);
    void poseBat(float dt);
    void poseCan(float dt);
    bool flag(const char* name) const;

    bool started_ = false;
    glm::vec3 rest_{0.0f};
    glm::quat restRot_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 batRest_{0.0f};
    glm::quat batRestRot_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 canRest_{0.0f};
    float sweepTime_ = 0.0f;
    float swingWeight_ = 0.0f;
    float press_ = 0.0f;
    bool swinging_ = false;
};

}  // namespace lapak
