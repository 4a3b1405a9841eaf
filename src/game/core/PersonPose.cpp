/*
 * Turns one whole number read from an Animator into joint angles and writes them to the skin's
 * bones, frame by frame. apply() reads the value, advances the clocks, measures ground speed and
 * asks the pose functions for target joints; it then fades from the joints last shown to that
 * target and hands the result to setBones(). The pose functions keep no state, so what carries
 * over between frames is the clocks, the fade, the last position and the current joints. wire()
 * has to store the bones' rest places first, because bone positions are written as offsets from
 * them.
 */
#include "game/core/PersonPose.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Scene.h"

namespace lapak {

namespace {

using Joints = PersonPose::Joints;

constexpr float kTau = 6.2831853f;
constexpr float kWalkSpeed = 1.2f, kWalkStride = 1.3f;  // m/s and metres a cycle (two steps), at 1.7 m
constexpr float kRunSpeed = 3.5f, kRunStride = 2.2f;

// The clocks a motion reads: the pose's own time, the walk cycles, seconds since the
// parameter changed, and the person's phase.
struct Clock {
    float t = 0.0f;
    float gait = 0.0f;
    float since = 0.0f;
    float phase = 0.0f;
};

// Eases a gesture in over `rise` seconds.
float rise(float seconds, float rise) { return std::clamp(seconds / rise, 0.0f, 1.0f); }

Joints standing(const Clock& c) {
    // Weight on one foot then the other; the arms follow the sway a little; slow breaths.
    Joints j;
    // The phase shifts the sine by up to a full turn, so two people with different phases shift
    // their weight at different moments. One sway takes about 7.9 s, one breath 3.6 s.
    const float sway = std::sin(c.t * 0.8f + c.phase * kTau);
    j.body = {3.0f * sway, 0.0f};
    j.armLeft = {4.0f, 5.0f - 2.0f * sway};
    j.armRight = {4.0f, 5.0f + 2.0f * sway};
    j.elbowLeft = j.elbowRight = 10.0f;
    j.head = {6.0f * std::sin(c.t * 0.35f + c.phase * 3.0f), -2.0f};
    j.breath = 0.5f + 0.5f * std::sin(c.t * kTau / 3.6f + c.phase * kTau);
    return j;
}

// Legs and arms in opposition: the left arm forward with the right leg; knees bend in the
// swing, the hips dip as the legs spread so the standing foot stays down.
Joints stride(const Clock& c, float legs, float knee, float arms, float elbow, float lean, float dip) {
    Joints j = standing(c);
    const float a = c.gait * kTau;
    const float s = std::sin(a);
    j.hipLeft = legs * s;
    j.hipRight = -legs * s;
    const auto swing = [&](float at) {
        // The cosine is cut off below zero, so a knee bends during half of the cycle and rests at
        // 5 degrees for the other half. With a `knee` of 50 the peak is 55, reached 0.4 rad before
        // the thigh passes under the body on its way forward.
        const float w = std::max(0.0f, std::cos(at + 0.4f));
        return 5.0f + knee * w * w;
    };
    j.kneeLeft = swing(a);
    j.kneeRight = swing(a + kTau * 0.5f);
    j.armLeft = {-arms * s, 6.0f};
    j.armRight = {arms * s, 6.0f};
    // The extra bend goes to whichever arm is in front: the left arm's pitch is -arms * s, so it
    // swings forward while s is negative.
    j.elbowLeft = elbow + 10.0f * std::max(0.0f, -s);
    j.elbowRight = elbow + 10.0f * std::max(0.0f, s);
    // Squaring s makes the hips dip twice a cycle, once for each full spread of the legs, and
    // return to zero as the legs pass each other.
    j.bob = -dip * s * s;
    j.body = {2.0f * s, -lean};
    j.twist = -5.0f * s;
    j.head = {3.0f * s, -1.0f};
    j.breath = 0.5f + 0.5f * std::sin(c.t * kTau / 2.2f);
    return j;
}

Joints walking(const Clock& c) { return stride(c, 20.0f, 50.0f, 20.0f, 14.0f, 3.0f, 0.045f); }
Joints running(const Clock& c) {
    Joints j = stride(c, 38.0f, 85.0f, 45.0f, 80.0f, 10.0f, 0.05f);
    // Lifts the body while the legs pass each other, so a run goes between 0.03 above rest and
    // 0.05 below it.
    j.bob += 0.03f * std::abs(std::cos(c.gait * kTau));
    return j;
}

Joints lookingAbout(const Clock& c) {
    Joints j = standing(c);
    j.head = {50.0f * std::sin(c.t * 0.9f + c.phase * kTau), 4.0f * std::sin(c.t * 0.5f)};
    // The shoulders follow the head 0.4 rad later, about 0.44 s at this rate, and turn far less
    // than it does.
    j.twist = 14.0f * std::sin(c.t * 0.9f + c.phase * kTau - 0.4f);
    return j;
}

Joints talking(const Clock& c) {
    Joints j = standing(c);
    // Syllables: the mouth opens and closes in uneven beats; one hand goes with the words.
    const float beat = std::sin(c.t * 13.0f) * std::sin(c.t * 3.1f + c.phase * kTau);
    // Beats below about -0.82 would go under zero and are clamped, which keeps the mouth shut for
    // a moment between syllables.
    j.mouth = std::clamp(0.45f + 0.55f * beat, 0.0f, 1.0f);
    j.armRight = {28.0f + 10.0f * std::sin(c.t * 1.7f), 10.0f};
    j.elbowRight = 60.0f + 20.0f * std::sin(c.t * 2.3f + 0.5f);
    j.head = {4.0f * std::sin(c.t * 0.6f), 3.0f * std::sin(c.t * 2.0f)};
    return j;
}

Joints townsperson(int value, const Clock& c) {
    switch (value) {
        case 1: return walking(c);
        case 2: return lookingAbout(c);
        case 3:
        case 5: return talking(c);
        default: return standing(c);
    }
}

Joints thief(int value, const Clock& c) {
    switch (value) {
        case 1: return walking(c);
        case 2: {  // walking off with the loot held in front
            Joints j = walking(c);
            // Replaces the arm swing that walking() set; legs, hips and head keep the walk.
            j.armLeft = j.armRight = {50.0f, -10.0f};
            j.elbowLeft = j.elbowRight = 55.0f;
            return j;
        }
        case 3: return running(c);
        default: return standing(c);
    }
}

// Each case changes just the joints its pose needs, and the rest go on swaying and breathing from
// standing(). A negative arm roll brings the arm in across the body.
Joints rival(int transisi, const Clock& c) {
    Joints j = standing(c);
    switch (transisi) {
        case 1:  // arms crossed over the chest
            j.armLeft = j.armRight = {72.0f, -38.0f};
            j.elbowLeft = j.elbowRight = 70.0f;
            j.body.y = -2.0f;
            break;
        case 2:  // looking about the yard
            j.head = {40.0f * std::sin(c.t * 0.9f + c.phase * kTau), 4.0f * std::sin(c.t * 0.5f)};
            break;
        case 3:  // hands behind the back, chest out
            j.armLeft = j.armRight = {-28.0f, -14.0f};
            j.elbowLeft = j.elbowRight = 25.0f;
            j.body.y = 3.0f;
            j.head.y = 4.0f;
            break;
        case 4: {  // the bid: the paddle goes up and waves a little
            // Counted from the moment the parameter changed: after 0.125 s `up` is 0.5 and the arm
            // is at 82.5 of its 165 degrees. The wave is scaled by it too, so it grows as the arm
            // rises.
            const float up = rise(c.since, 0.25f);
            j.armRight = {165.0f * up, 12.0f + 6.0f * up * std::sin(c.t * 9.0f)};
            j.elbowRight = 10.0f;
            j.armLeft = {6.0f, 6.0f};
            j.head = {0.0f, 8.0f * up};
            j.body = {-4.0f * up, 0.0f};
            j.mouth = 0.6f * up;
            break;
        }
        case 7: {  // the player won: clapping, head up
            // Runs 0 to 1 two and a half times a second; the arms' inward roll moves between 8 and
            // 24 degrees with it.
            const float clap = 0.5f + 0.5f * std::sin(c.t * kTau * 2.5f + c.phase * kTau);
            j.armLeft = j.armRight = {68.0f, -(8.0f + 16.0f * clap)};
            j.elbowLeft = j.elbowRight = 45.0f;
            j.head = {0.0f, 10.0f};
            j.body = {0.0f, 2.0f + 2.0f * clap};
            j.mouth = 0.5f;
            break;
        }
        default: break;  // 0 and anything unknown: standing
    }
    return j;
}

Joints auctioneer(int transisi, const Clock& c) {
    Joints j = standing(c);
    switch (transisi) {
        case 4:  // gavel ready at the chest, eyes over the room, calling the price
            j.armRight = {40.0f, 12.0f};
            j.elbowRight = 55.0f;
            j.armLeft = {18.0f, 6.0f};
            j.elbowLeft = 20.0f;
            j.head = {15.0f * std::sin(c.t * 0.7f), 0.0f};
            j.mouth = std::clamp(0.4f + 0.6f * std::sin(c.t * 11.0f) * std::sin(c.t * 2.3f), 0.0f, 1.0f);
            break;
        case 6: {  // pointing at the bidder, gavel up
            // The pointing arm rises from 0 to 88 degrees while the gavel arm goes from 62 to 130,
            // both within 0.2 s of the change.
            const float up = rise(c.since, 0.2f);
            j.armLeft = {88.0f * up, 6.0f};
            j.elbowLeft = 5.0f;
            j.armRight = {62.0f + 68.0f * up, 10.0f};
            j.elbowRight = 30.0f;
            j.head = {0.0f, 2.0f};
            j.body = {0.0f, -3.0f * up};
            j.mouth = 0.7f * up;
            break;
        }
        case 5:  // turning back to the room
            j.armRight = {45.0f, 8.0f};
            j.elbowRight = 45.0f;
            j.armLeft = {10.0f, 5.0f};
            j.head = {-12.0f, 0.0f};
            break;
        default: break;
    }
    return j;
}

Joints target(PersonPose::Role r, int value, const Clock& c) {
    switch (r) {
        case PersonPose::Role::Rival: return rival(value, c);
        case PersonPose::Role::Auctioneer: return auctioneer(value, c);
        case PersonPose::Role::Thief: return thief(value, c);
        case PersonPose::Role::Townsperson: break;
    }
    return townsperson(value, c);
}

// Has to name the same values that lead to stride() in townsperson() and thief(). apply() advances
// gait_ for these alone, so a walking pose left out here would freeze in mid-step.
bool walks(PersonPose::Role r, int value) {
    if (r == PersonPose::Role::Townsperson) return value == 1;
    if (r == PersonPose::Role::Thief) return value >= 1 && value <= 3;
    return false;
}

float mixf(float a, float b, float t) { return a + (b - a) * t; }
glm::vec2 mix2(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; }

// Lists the joints one by one: a field added to Joints but not here would stay at its default in
// the shown pose, whatever the target says.
Joints blend(const Joints& a, const Joints& b, float t) {
    Joints j;
    j.armLeft = mix2(a.armLeft, b.armLeft, t);
    j.armRight = mix2(a.armRight, b.armRight, t);
    j.elbowLeft = mixf(a.elbowLeft, b.elbowLeft, t);
    j.elbowRight = mixf(a.elbowRight, b.elbowRight, t);
    j.head = mix2(a.head, b.head, t);
    j.body = mix2(a.body, b.body, t);
    j.twist = mixf(a.twist, b.twist, t);
    j.hipLeft = mixf(a.hipLeft, b.hipLeft, t);
    j.hipRight = mixf(a.hipRight, b.hipRight, t);
    j.kneeLeft = mixf(a.kneeLeft, b.kneeLeft, t);
    j.kneeRight = mixf(a.kneeRight, b.kneeRight, t);
    j.bob = mixf(a.bob, b.bob, t);
    j.breath = mixf(a.breath, b.breath, t);
    j.mouth = mixf(a.mouth, b.mouth, t);
    return j;
}

glm::quat about(float deg, glm::vec3 axis) { return glm::angleAxis(glm::radians(deg), axis); }

// Pitch is applied first, then roll. `outward` is -1 for the left arm and 1 for the right, so one
// positive roll takes either arm away from the body.
glm::quat limb(glm::vec2 pitchRoll, float outward) {
    return about(pitchRoll.y * outward, {0, 0, 1}) * about(pitchRoll.x, {1, 0, 0});
}

int nextPhaseSeed() {
    static int n = 0;
    return n++;
}

}  // namespace

const char* PersonPose::parameterOf(Role r) {
    return r == Role::Rival || r == Role::Auctioneer ? "Transisi" : "Speed";
}

PersonPose::Joints PersonPose::poseFor(Role r, int value, float seconds, float phase) {
    // The idle motions run on the pose's own clock; `seconds` doubles as it for a pure query.
    const float stridePace = value == 3 && r == Role::Thief ? kRunSpeed / kRunStride : kWalkSpeed / kWalkStride;
    // One number feeds all three clocks. At 1 s a walk is 1.2 / 1.3 = 0.92 cycles in and a thief's
    // run 3.5 / 2.2 = 1.59, with no allowance for body height.
    const Clock c{seconds, seconds * stridePace, seconds, phase};
    return target(r, value, c);
}

// apply() also uses the name to notice a change of pose. Values that share a name, such as a
// townsperson's 3 and 5, switch without a new fade, so poses that look different need different
// names.
const char* PersonPose::poseName(Role r, int value) {
    switch (r) {
        case Role::Auctioneer:
            switch (value) {
                case 4: return "palu";
                case 5: return "berbalik";
                case 6: return "tunjuk";
                default: return "diam";
            }
        case Role::Rival:
            switch (value) {
                case 1: return "lipat tangan";
                case 2: return "lihat sekitar";
                case 3: return "tangan di belakang";
                case 4: return "bid";
                case 7: return "sorak";
                default: return "diam";
            }
        case Role::Thief:
            switch (value) {
                case 1: return "jalan";
                case 2: return "bawa barang";
                case 3: return "lari";
                default: return "diam";
            }
        case Role::Townsperson: break;
    }
    switch (value) {
        case 1: return "jalan";
        case 2: return "lihat sekitar";
        case 3:
        case 5: return "bicara";
        default: return "diam";
    }
}

// Call it while the bones stand at rest. setBones() adds bob and breath to the stored places, so
// wiring a body already posed would take those offsets in as rest.
void PersonPose::wire() {
    // A bone the skin lacks keeps its earlier rest place, which is zero at first.
    for (std::size_t b = 0; b < rest_.size(); ++b)
        if (eng::SceneObject* o = skin && b < skin->bones.size() ? skin->bones[b] : nullptr) rest_[b] = o->transform.localPosition;
    // The hips' height says how tall the body is.
    scale_ = std::max(rest_[kBoneBadan].y / 0.88f, 0.1f);
    // A hip height of 0.792 gives a scale of 0.9. With no usable height the body counts as full
    // size instead of the 0.1 floor, which is there to keep the stride length above zero for the
    // division in apply().
    if (rest_[kBoneBadan].y <= 0.0f) scale_ = 1.0f;
}

void PersonPose::apply(float dt) {
    dt = std::max(dt, 0.0f);
    // An assigned animator goes first; the one on this object is looked up only when none is
    // assigned.
    if (!animator && ownAt_ != scene().structure()) {
        own_ = object().get<eng::Animator>();
        ownAt_ = scene().structure();
    }
    eng::Animator* anim = animator ? animator.get() : own_;
    const char* param = parameterOf(role);
    // Rounds to the nearest whole number, so a float slightly under 3 still selects 3. Without an
    // animator the value is 0, which stands in every role.
    const int value = anim ? static_cast<int>(std::lround(anim->getFloat(param))) : 0;
    const float since = anim ? std::min(anim->sinceChange(param), 1e4f) : 1e4f;
    clock_ += dt;

    // The walk keeps pace with the ground the body covers; standing still it steps at its
    // usual pace (walking on the spot beats sliding).
    const glm::vec3 at = transform().position();
    // Speed needs an earlier position and a real time step: the first frame has no position to
    // compare with, and a zero dt would divide by zero.
    if (hasLast_ && dt > 0.0f) {
        const glm::vec2 moved(at.x - last_.x, at.z - last_.z);
        // Height is left out, so just ground covered counts. The 12 m/s cap keeps a jump to a
        // distant place from sending the legs into a whirl.
        const float v = std::min(glm::length(moved) / dt, 12.0f);
        // Closes part of the gap each frame, about 13 percent at 60 frames a second, to smooth out
        // uneven movement. The cap at 1 stops a long frame from overshooting.
        speed_ += (v - speed_) * std::min(dt * 8.0f, 1.0f);
    }
    last_ = at;
    hasLast_ = true;
    if (walks(role, value)) {
        const bool run = role == Role::Thief && value == 3;
        const float pace = run ? kRunSpeed : kWalkSpeed, strideLen = (run ? kRunStride : kWalkStride) * scale_;
        // The pace never falls below 60 percent of the usual one, 0.72 m/s for a walk. A longer
        // body takes longer strides and so fewer cycles for the same ground. Wrapping at 1000
        // whole cycles keeps the float precise and leaves the sines unbroken.
        gait_ = std::fmod(gait_ + dt * std::max(speed_, pace * 0.6f) / strideLen, 1000.0f);
    }

    const Clock c{clock_, gait_, since, phase_};
    const char* name = poseName(role, value);
    if (pose_ != name) {
        // Starts from the joints as shown, even in the middle of another fade, so an interrupted
        // change does not jump.
        from_ = current_;
        fade_ = pose_.empty() ? 1.0f : 0.0f;  // the first pose is simply taken
    }
    const float span = std::clamp(blendSeconds, 0.0f, 2.0f);
    // A span of zero takes the new pose at once and avoids the division.
    fade_ = span > 0.0f ? std::min(fade_ + dt / span, 1.0f) : 1.0f;
    // Eases both ends of the fade: 0.25 becomes about 0.16, while 0.5 stays 0.5.
    const float w = fade_ * fade_ * (3.0f - 2.0f * fade_);
    // The target is worked out anew each frame, so the new pose is already moving while it fades
    // in; from_ stays fixed.
    current_ = blend(from_, target(role, value, c), w);
    pose_ = name;
    setBones();

    if (held) {
        // Any other role that has something in `held` gets it hidden.
        const bool show = role == Role::Auctioneer || (role == Role::Rival && value == 4);
        if (held->activeSelf() != show) held->setActive(show);
    }
}

// Every value is set outright, from the rest place or from zero rotation, so nothing builds up
// from frame to frame. Bones missing from the skin are skipped, and the hand bones are not
// touched.
void PersonPose::setBones() {
    if (!skin) return;
    auto bone = [&](PersonBone b) { return b < skin->bones.size() ? skin->bones[b] : nullptr; };
    const Joints& j = current_;
    const float k = scale_;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // The hips only rise and tip about the hip joints, so the legs stay in their sockets; the
    // chest sways, turns and breathes over them.
    if (auto* o = bone(kBoneBadan)) {
        o->transform.localPosition = rest_[kBoneBadan] + up * (j.bob * k);
        // The body's pitch is split: half tips the hips here and half goes to the chest below.
        o->transform.localRotation = about(j.body.y * 0.5f, {1, 0, 0});
    }
    if (auto* o = bone(kBoneDada))
        o->transform.localRotation = about(j.twist, {0, 1, 0}) * about(j.body.x, {0, 0, 1}) *
                                     about(j.body.y * 0.5f + 1.5f * j.breath, {1, 0, 0});
    const float lift = 0.004f * k * j.breath;  // the shoulders and head rise with the breath
    if (auto* o = bone(kBoneKepala)) {
        o->transform.localPosition = rest_[kBoneKepala] + up * lift;
        // Takes back half of the chest's turn: a twist of 14 lowers the head's yaw by 7 degrees,
        // so the face swings less with the shoulders.
        o->transform.localRotation = about(j.head.x - j.twist * 0.5f, {0, 1, 0}) * about(j.head.y, {1, 0, 0});
    }
    if (auto* o = bone(kBoneMulut)) o->transform.localScale = {1.0f, 1.0f + 2.2f * std::clamp(j.mouth, 0.0f, 1.0f), 1.0f};
    const glm::vec2 arms[2] = {j.armLeft, j.armRight};
    const float elbows[2] = {j.elbowLeft, j.elbowRight};
    const float hips[2] = {j.hipLeft, j.hipRight};
    const float knees[2] = {j.kneeLeft, j.kneeRight};
    // Index 0 is left and 1 is right. Adding i to a left bone relies on PersonBone listing each
    // right bone straight after its left one.
    for (std::uint8_t i = 0; i < 2; ++i) {
        const float outward = i == 0 ? -1.0f : 1.0f;
        if (auto* o = bone(PersonBone(kBoneLenganKiri + i))) {
            o->transform.localPosition = rest_[kBoneLenganKiri + i] + up * lift;
            o->transform.localRotation = limb(arms[i], outward);
        }
        // Negative bends are cut to 0 so the joint cannot fold backwards. The shin below turns the
        // opposite way about the same axis, since knees bend the other way from elbows.
        if (auto* o = bone(PersonBone(kBoneLenganBawahKiri + i))) o->transform.localRotation = about(std::max(elbows[i], 0.0f), {1, 0, 0});
        if (auto* o = bone(PersonBone(kBonePahaKiri + i))) {
            // The thighs get the same rise as the hips; without it the legs would part from the
            // body as it bobs.
            o->transform.localPosition = rest_[kBonePahaKiri + i] + up * (j.bob * k);
            o->transform.localRotation = about(hips[i], {1, 0, 0});
        }
        if (auto* o = bone(PersonBone(kBoneBetisKiri + i))) o->transform.localRotation = about(-std::max(knees[i], 0.0f), {1, 0, 0});
        // The foot stays about level with the ground whatever the leg does.
        if (auto* o = bone(PersonBone(kBoneKakiKiri + i))) o->transform.localRotation = about(-(hips[i] - std::max(knees[i], 0.0f)) * 0.8f, {1, 0, 0});
    }
}

// The first four people created get phases 0, 0.618, 0.236 and 0.854.
void PersonPose::onCreate() {
    // Golden-ratio steps keep neighbours out of step with each other.
    phase_ = std::fmod(static_cast<float>(nextPhaseSeed()) * 0.618034f, 1.0f);
}

void PersonPose::onUpdate() { apply(scene().time().deltaTime); }

void PersonPose::describe(eng::Fields& f) {
    // Falls back to Townsperson for any role not listed, as target() does.
    f.prop<std::string>("role", [this] {
        switch (role) {
            case Role::Rival: return std::string("Rival");
            case Role::Auctioneer: return std::string("Auctioneer");
            case Role::Thief: return std::string("Thief");
            case Role::Townsperson: break;
        }
        return std::string("Townsperson");
    });
    f.value("blendSeconds", blendSeconds).range(0, 2);
    f.value("animator", animator);
    f.value("held", held);
    f.value("skin", skin);
    f.value("headTop", headTop).runtime();
    f.prop<std::string>("pose", [this] { return pose_; });
    f.prop<float>("speed", [this] { return speed_; });
}

}  // namespace lapak
