// Poses a person of the town (the body content's person model builds) from its Animator each
// frame. Townspeople and thieves read "Speed" (standing, walking, looking about, talking; a
// thief's loot and flight); the auction's rivals and auctioneer read "Transisi" (idle variants,
// the bid, the cheer; gavel, pointing, turning back). Walking bends the knees and swings the arms against the legs at the
// pace the body really moves; the chest breathes. A new pose blends in from the last one.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/core/PersonBones.h"
#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Skin.h"

namespace lapak {

class PersonPose final : public eng::Component {
    ENG_COMPONENT(PersonPose)
public:
    enum class Role { Townsperson, Rival, Auctioneer, Thief };

    // Joint angles in degrees. Arms: pitch forward (90 points ahead, 180 straight up) and roll
    // outwards from the body; elbows and knees: bend (0 straight); hips: the thigh's pitch
    // forward; head: yaw to its left (+) and pitch up (+); body: roll and pitch (+ leans back).
    struct Joints {
        glm::vec2 armLeft{0.0f};   // pitch, roll
        glm::vec2 armRight{0.0f};
        float elbowLeft = 0.0f, elbowRight = 0.0f;
        glm::vec2 head{0.0f};      // yaw, pitch
        glm::vec2 body{0.0f};      // roll, pitch
        float twist = 0.0f;        // the upper body's yaw
        float hipLeft = 0.0f, hipRight = 0.0f;
        float kneeLeft = 0.0f, kneeRight = 0.0f;
        float bob = 0.0f;     // hips raised (metres, for a 1.7 m person)
        float breath = 0.0f;  // 0 out .. 1 in
        float mouth = 0.0f;   // 0 shut .. 1 open
    };

    Role role = Role::Townsperson;
    float blendSeconds = 0.25f;          // how long a new pose takes to take over (0..2 s)
    eng::Ref<eng::Animator> animator;    // empty: the one on this object
    eng::Ref<eng::SceneObject> held;     // a paddle (rival, shown while bidding) or gavel (auctioneer, always)
    eng::Ref<eng::Skin> skin;            // its bones in PersonBone order
    float headTop = 1.75f;               // top of the head over the feet, at rest

    // The parameter this role reads: "Transisi" or "Speed".
    static const char* parameterOf(Role role);
    // The pose for a parameter value `seconds` after it was set (walking at its usual pace);
    // `phase` (0..1) sets people apart.
    static Joints poseFor(Role role, int value, float seconds, float phase);
    // Name of the pose ("diam", "jalan", "lihat sekitar", "bicara", "lipat tangan", "bid", "sorak",
    // "palu", "tunjuk", "berbalik", "bawa barang", "lari").
    static const char* poseName(Role role, int value);

    const Joints& joints() const { return current_; }
    const std::string& pose() const { return pose_; }
    // Remembers the bones' rest places (the model builder calls it once the skin is bound).
    void wire();
    // Moves the joints one frame of `dt` towards the pose and sets the bones (the engine calls
    // it every update).
    void apply(float dt);

    void onCreate() override;
    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    void setBones();
    Joints current_, from_;
    std::string pose_;
    float fade_ = 1.0f;
    float phase_ = 0.0f;
    float clock_ = 0.0f;
    float gait_ = 0.0f;        // walk cycles so far
    float speed_ = 0.0f;       // measured ground speed, m/s
    bool hasLast_ = false;
    glm::vec3 last_{0.0f};
    float scale_ = 1.0f;       // the body's height / 1.7
    std::array<glm::vec3, kPersonBoneCount> rest_{};
    // Its own Animator, looked up again only when the scene's structure changed.
    eng::Animator* own_ = nullptr;
    std::uint64_t ownAt_ = 0;
};

}  // namespace lapak
