// Poses a town person (see town::person) from its Animator's "Transisi" each frame: the rivals'
// idle variants, their bidding gesture and their cheer when the player wins, the auctioneer's
// gavel, pointing and turning back. Joints ease towards the pose so a new value blends in.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"

namespace lapak {

class PersonPose final : public eng::Component {
    ENG_COMPONENT(PersonPose)
public:
    enum class Role { Rival, Auctioneer };

    // Joint angles in degrees. Arms: pitch forward (90 points ahead, 180 straight up) and roll
    // outwards from the body; head: yaw to its left (+) and pitch up (+); body: roll and pitch.
    struct Joints {
        glm::vec2 armLeft{0.0f};   // pitch, roll
        glm::vec2 armRight{0.0f};
        glm::vec2 head{0.0f};      // yaw, pitch
        glm::vec2 body{0.0f};      // roll, pitch
    };

    Role role = Role::Rival;
    float blendRate = 10.0f;  // how fast the joints close on the pose (1/s)
    eng::Ref<eng::Animator> animator;  // empty: the one on this object
    eng::Ref<eng::SceneObject> held;   // a paddle (rival, shown while bidding) or gavel (auctioneer, always)

    // The pose for a "Transisi" value `seconds` after it was set; `phase` varies people apart.
    static Joints poseFor(Role role, int transisi, float seconds, float phase);
    // Name of the pose showing now ("diam", "lipat tangan", "bid", "sorak", "palu", "tunjuk"...).
    static const char* poseName(Role role, int transisi);

    const Joints& joints() const { return current_; }
    const std::string& pose() const { return pose_; }
    // Moves the joints one frame of `dt` towards the pose (the engine calls it every update).
    void apply(float dt);

    void onCreate() override;
    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    eng::Ref<eng::SceneObject> body_, head_, armLeft_, armRight_;
    Joints current_;
    std::string pose_;
    float phase_ = 0.0f;
    float clock_ = 0.0f;
};

}  // namespace lapak
