/*
 * Turns a person's head, body and arms according to the animator's "Transisi" number and the
 * person's role. Each update picks target angles for that state from the rival or auctioneer
 * table, eases the current angles towards them, and writes the result to the nodes found in
 * onCreate. Idle motion runs on a clock kept by the component, while one-off gestures run on the
 * time since the state last changed. The tables are free functions without state, so poseFor can
 * answer for any moment without a person.
 */
#include "content/PersonPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/TownKit.h"
#include "engine/Scene.h"

namespace lapak {

namespace {

constexpr float kTau = 6.2831853f;

// Eases a gesture in over `rise` seconds.
float rise(float seconds, float rise) { return std::clamp(seconds / rise, 0.0f, 1.0f); }

// Angles are in degrees, and the pairs differ by joint: arms are forward pitch and outward roll,
// the head is yaw and pitch, the body is sideways roll and pitch.
PersonPose::Joints standing(float t, float phase) {
    // Weight on one foot then the other; the arms follow the sway a little.
    PersonPose::Joints j;
    // One sway lasts 2 * pi / 0.8, about 7.9 s, and a phase of 0 to 1 shifts it by up to a full
    // cycle.
    const float sway = std::sin(t * 0.8f + phase * kTau);
    j.body = {3.0f * sway, 0.0f};
    j.armLeft = {4.0f, 5.0f - 2.0f * sway};
    j.armRight = {4.0f, 5.0f + 2.0f * sway};
    j.head = {6.0f * std::sin(t * 0.35f + phase * 3.0f), -2.0f};
    return j;
}

// Starts from the standing pose, so a case sets only what differs. `seconds` counts from the
// change of state; `t` keeps running across changes.
PersonPose::Joints rival(int transisi, float seconds, float t, float phase) {
    PersonPose::Joints j = standing(t, phase);
    switch (transisi) {
        case 1:  // arms crossed over the chest
            // Both arms can share one pair because limb mirrors the roll; a negative roll brings
            // each arm inward.
            j.armLeft = j.armRight = {72.0f, -38.0f};
            j.body.y = -2.0f;
            break;
        case 2:  // looking about the yard
            j.head = {40.0f * std::sin(t * 0.9f + phase * kTau), 4.0f * std::sin(t * 0.5f)};
            break;
        case 3:  // hands behind the back, chest out
            j.armLeft = j.armRight = {-28.0f, -14.0f};
            j.body.y = 3.0f;
            j.head.y = 4.0f;
            break;
        case 4: {  // the bid: the paddle goes up and waves a little
            const float up = rise(seconds, 0.25f);
            // The wave is scaled by `up`, so it grows with the lift: 0.125 s in, up is 0.5 and the
            // arm is at 82.5 degrees.
            j.armRight = {165.0f * up, 12.0f + 6.0f * up * std::sin(t * 9.0f)};
            j.armLeft = {6.0f, 6.0f};
            j.head = {0.0f, 8.0f * up};
            j.body = {-4.0f * up, 0.0f};
            break;
        }
        case 7: {  // the player won: clapping, head up
            // Swings between 0 and 1 two and a half times a second, moving the arms 8 to 24
            // degrees inward.
            const float clap = 0.5f + 0.5f * std::sin(t * kTau * 2.5f + phase * kTau);
            j.armLeft = j.armRight = {68.0f, -(8.0f + 16.0f * clap)};
            j.head = {0.0f, 10.0f};
            j.body = {0.0f, 2.0f + 2.0f * clap};
            break;
        }
        default: break;  // 0 and anything unknown: standing
    }
    return j;
}

PersonPose::Joints auctioneer(int transisi, float seconds, float t, float phase) {
    PersonPose::Joints j = standing(t, phase);
    switch (transisi) {
        case 4:  // gavel ready at the chest, eyes over the room
            j.armRight = {62.0f, 8.0f};
            j.armLeft = {18.0f, 6.0f};
            j.head = {15.0f * std::sin(t * 0.7f), 0.0f};
            break;
        case 6: {  // pointing at the bidder, gavel up
            const float up = rise(seconds, 0.2f);
            j.armLeft = {88.0f * up, 6.0f};
            // Begins at 62, the pitch of the ready pose in case 4, and climbs to 130, so the gavel
            // arm does not dip first.
            j.armRight = {62.0f + 68.0f * up, 10.0f};
            j.head = {0.0f, 2.0f};
            j.body = {0.0f, -3.0f * up};
            break;
        }
        case 5:  // turning back to the room
            j.armRight = {45.0f, 8.0f};
            j.armLeft = {10.0f, 5.0f};
            j.head = {-12.0f, 0.0f};
            break;
        default: break;
    }
    return j;
}

// Pitch is applied first, then roll about the parent's Z. A hanging arm at pitch 90 points along
// -Z, forward; `outward` is -1 for the left arm so that positive roll moves either arm away from
// the body.
glm::quat limb(glm::vec2 pitchRoll, float outward) {
    return glm::angleAxis(glm::radians(pitchRoll.y * outward), glm::vec3(0, 0, 1)) *
           glm::angleAxis(glm::radians(pitchRoll.x), glm::vec3(1, 0, 0));
}

glm::vec2 ease(glm::vec2 current, glm::vec2 target, float k) { return current + (target - current) * k; }

// One count for the whole process, never reset, so a person's phase depends on how many were
// created before.
int nextPhaseSeed() {
    static int n = 0;
    return n++;
}

}  // namespace

PersonPose::Joints PersonPose::poseFor(Role r, int transisi, float seconds, float phase) {
    // The idle motions run on the pose's own clock; `seconds` doubles as it for a pure query.
    return r == Role::Auctioneer ? auctioneer(transisi, seconds, seconds, phase) : rival(transisi, seconds, seconds, phase);
}

// These cases mirror the switches in rival and auctioneer; a state added there needs its name
// here, or it reports "diam".
const char* PersonPose::poseName(Role r, int transisi) {
    if (r == Role::Auctioneer) {
        switch (transisi) {
            case 4: return "palu";
            case 5: return "berbalik";
            case 6: return "tunjuk";
            default: return "diam";
        }
    }
    switch (transisi) {
        case 1: return "lipat tangan";
        case 2: return "lihat sekitar";
        case 3: return "tangan di belakang";
        case 4: return "bid";
        case 7: return "sorak";
        default: return "diam";
    }
}

void PersonPose::apply(float dt) {
    // An assigned animator wins over the one on this object. With neither, the state is 0 and the
    // gesture time is at its 1e4 cap.
    eng::Animator* anim = animator ? animator.get() : object().get<eng::Animator>();
    const int transisi = anim ? static_cast<int>(std::lround(anim->getFloat("Transisi"))) : 0;
    const float since = anim ? std::min(anim->sinceChange("Transisi"), 1e4f) : 1e4f;
    clock_ += dt;
    const Joints target = role == Role::Auctioneer ? auctioneer(transisi, since, clock_, phase_)
                                                   : rival(transisi, since, clock_, phase_);
    // Exponential easing, independent of frame rate for a fixed target: with blendRate 8, one step
    // of 0.1 s covers 1 - e^-0.8 = 0.55 of the way, the same as two steps of 0.05 s. A negative
    // rate or dt gives 0 and holds the pose.
    const float k = 1.0f - std::exp(-std::max(blendRate, 0.0f) * std::max(dt, 0.0f));
    // Easing starts from the current angles, so a state change halfway through a gesture carries
    // on without a jump.
    current_.armLeft = ease(current_.armLeft, target.armLeft, k);
    current_.armRight = ease(current_.armRight, target.armRight, k);
    current_.head = ease(current_.head, target.head, k);
    current_.body = ease(current_.body, target.body, k);
    pose_ = poseName(role, transisi);

    if (armLeft_) armLeft_->transform.localRotation = limb(current_.armLeft, -1.0f);
    if (armRight_) armRight_->transform.localRotation = limb(current_.armRight, 1.0f);
    if (head_)
        head_->transform.localRotation = glm::angleAxis(glm::radians(current_.head.x), glm::vec3(0, 1, 0)) *
                                         glm::angleAxis(glm::radians(current_.head.y), glm::vec3(1, 0, 0));
    if (body_)
        body_->transform.localRotation = glm::angleAxis(glm::radians(current_.body.x), glm::vec3(0, 0, 1)) *
                                         glm::angleAxis(glm::radians(current_.body.y), glm::vec3(1, 0, 0));
    if (held) {
        // The auctioneer's item is shown in each state, a rival's only while bidding.
        const bool show = role == Role::Auctioneer || transisi == 4;
        if (held->activeSelf() != show) held->setActive(show);
    }
}

// The first four phases come out near 0, 0.618, 0.236 and 0.854, spread out instead of bunched.
void PersonPose::onCreate() {
    body_ = object().child(town::kPersonBadan);
    if (body_) {
        head_ = body_->child(town::kPersonKepala);
        armLeft_ = body_->child(town::kPersonLenganKiri);
        armRight_ = body_->child(town::kPersonLenganKanan);
    }
    // Golden-ratio steps keep neighbours out of step with each other.
    phase_ = std::fmod(static_cast<float>(nextPhaseSeed()) * 0.618034f, 1.0f);
}

void PersonPose::onUpdate() { apply(scene().time().deltaTime); }

// The getters capture `this`, so the fields must not be read after the component is gone.
void PersonPose::describe(eng::Fields& f) {
    f.prop<std::string>("role", [this] { return std::string(role == Role::Auctioneer ? "Auctioneer" : "Rival"); });
    f.value("blendRate", blendRate);
    f.value("animator", animator);
    f.value("held", held);
    f.prop<std::string>("pose", [this] { return pose_; });
}

}  // namespace lapak
