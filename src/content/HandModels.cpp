/*
 * Assembles each hand or tool by appending coloured primitives, every one placed by its own
 * matrix, into a single mesh that is returned by value. Flat shading is applied last, once all the
 * parts are in. Nothing is kept between calls, so a caller that wants to share a mesh has to hold
 * on to it. The origins matter: the hand setup positions grips, hit volumes and the spray cloud
 * from them.
 */
#include "content/HandModels.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Primitives.h"
#include "game/player/HandPose.h"

namespace lapak::handmodel {

namespace {

namespace prim = eng::prim;
using glm::vec3;
using glm::vec4;

const vec4 kSkin{0.80f, 0.60f, 0.45f, 1.0f};
const vec4 kSkinShade{0.72f, 0.52f, 0.39f, 1.0f};
const vec4 kSleeve{0.18f, 0.33f, 0.40f, 1.0f};  // the left hand's shirt too
const vec4 kCuff{0.14f, 0.26f, 0.32f, 1.0f};

glm::mat4 at(vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
// Turns a part about its own origin, then moves it to p. A translate multiplied on afterwards runs
// along the turned axes, which is how the fingers and thumb are hung from their joints.
glm::mat4 turned(vec3 p, float deg, vec3 axis) { return glm::rotate(at(p), glm::radians(deg), axis); }

// The forearm from the wrist back to where the view ends, in its sleeve.
void arm(eng::Mesh& m, vec3 wrist, vec3 back) {
    // wrist and back must differ, or the normalize below divides by zero.
    const vec3 d = back - wrist;
    const float len = glm::length(d);
    // A cylinder's axis is Y: turn it onto the arm's line.
    const vec3 axis = glm::normalize(d);
    const vec3 y(0, 1, 0);
    const vec3 turnAxis = glm::cross(y, axis);
    // The clamp keeps a dot product that rounding pushed just past 1 from turning acos into NaN.
    const float angle = std::acos(glm::clamp(glm::dot(y, axis), -1.0f, 1.0f));
    auto along = [&](float from, float length) {
        // `from` is where the piece starts along the arm; half its length is added because the
        // cylinder is placed by its middle. On an arm nearly parallel to Y the cross product
        // vanishes and has no direction to normalize, so the turn is skipped.
        glm::mat4 t = at(wrist + axis * (from + length * 0.5f));
        if (glm::length(turnAxis) > 1e-4f) t = glm::rotate(t, angle, glm::normalize(turnAxis));
        return t;
    };
    // The pieces overlap so no gap shows: for an arm 0.386 long the skin ends at 0.174, the cuff
    // covers 0.154 to 0.204 and the sleeve starts at 0.170. Each is wider than the one before.
    m.append(prim::cylinder(0.027f, len * 0.45f, 10, kSkin, true), along(0.0f, len * 0.45f));
    m.append(prim::cylinder(0.043f, 0.05f, 12, kCuff, true), along(len * 0.4f, 0.05f));
    m.append(prim::cylinder(0.047f, len * 0.58f, 12, kSleeve, true), along(len * 0.44f, len * 0.58f));
}

}  // namespace

eng::Mesh hand(bool grip) {
    eng::Mesh m;
    m.append(prim::box({0.082f, 0.028f, 0.092f}, kSkin), at({0, 0, 0}));
    m.append(prim::sphere(0.03f, 10, 6, kSkinShade), glm::scale(at({0.012f, -0.004f, 0.03f}), vec3(1.3f, 0.55f, 1.2f)));
    for (int i = 0; i < 4; ++i) {
        const float x = -0.029f + 0.0195f * static_cast<float>(i);
        // Lengths come out as 0.066, 0.072, 0.066 and 0.052, the last being the little finger.
        const float length = i == 3 ? 0.052f : 0.066f + 0.006f * static_cast<float>(i % 2);
        const float curl = grip ? 62.0f : 14.0f;
        // Shifting the box by half its length inside the turned frame keeps its near end on the
        // knuckle, so a finger bends from there and not about its middle. A positive curl lifts
        // the tip towards +Y, the palm's side.
        m.append(prim::box({0.017f, 0.017f, length}, kSkin),
                 glm::translate(turned({x, 0.004f, -0.046f}, curl, {1, 0, 0}), vec3(0, 0, -length * 0.5f)));
    }
    m.append(prim::box({0.02f, 0.02f, 0.058f}, kSkin),
             glm::translate(turned({-0.046f, 0.008f, -0.006f}, 38.0f, {0, 1, 0}), vec3(0, 0, -0.026f)));
    arm(m, {0.004f, -0.004f, 0.05f}, {0.07f, -0.09f, 0.42f});
    m.flatShade();
    return m;
}

eng::Mesh fist() {
    eng::Mesh m;
    // The fingers wrap the handle (along Y) from the front, the thumb over them.
    m.append(prim::box({0.05f, 0.085f, 0.045f}, kSkin), at({0.0f, 0.0f, -0.018f}));
    // Reaches from z = 0 to 0.04 and so overlaps the finger block, which ends at 0.0045.
    m.append(prim::box({0.06f, 0.08f, 0.04f}, kSkinShade), at({0.012f, 0.0f, 0.02f}));
    m.append(prim::box({0.022f, 0.05f, 0.022f}, kSkin), turned({-0.028f, 0.03f, -0.006f}, 20.0f, {0, 0, 1}));
    // Only the wrist: the fist turns with its handle, and a whole arm turning with it would not.
    m.append(prim::capsule(0.026f, 0.024f, 0.05f, 10, 3, kSkin), turned({0.012f, -0.045f, 0.03f}, 35.0f, {1, 0, 0}));
    m.flatShade();
    return m;
}

eng::Mesh broom() {
    const float length = HandPose::kBroomLength;
    eng::Mesh m;
    const vec4 handle{0.86f, 0.28f, 0.22f, 1.0f};
    const vec4 band{0.95f, 0.85f, 0.35f, 1.0f};
    const vec4 fibre{0.42f, 0.3f, 0.17f, 1.0f};
    const vec4 fibreTip{0.3f, 0.21f, 0.12f, 1.0f};
    // The last 0.26 belongs to the collar and bristles. The handle runs from 0.03 above the grip
    // down to -handleLength, and the collar ends at -handleLength - 0.04, just where the fan, 0.22
    // tall, begins.
    const float handleLength = length - 0.26f;
    m.append(prim::cylinder(0.014f, handleLength + 0.03f, 8, handle, true), at({0, -handleLength * 0.5f + 0.015f, 0}));
    m.append(prim::sphere(0.015f, 8, 4, handle), at({0, 0.03f, 0}));
    // The tied collar and the fan of bristles, wide across, thin front to back.
    m.append(prim::cylinder(0.03f, 0.06f, 10, band), at({0, -handleLength - 0.01f, 0}));
    eng::Mesh fan = prim::lathe({{0.0f, 0.0f}, {0.05f, 0.02f}, {0.16f, 0.16f}, {0.2f, 0.22f}, {0.0f, 0.22f}}, 12, fibre);
    prim::paintGradient(fan, fibre, fibreTip);
    // Flattened before it is appended, so the handle and collar stay round: a radius of 0.2
    // becomes 0.05 front to back.
    for (auto& v : fan.vertices) v.position.z *= 0.25f;
    m.append(fan, glm::scale(at({0, -length, 0}), vec3(1.0f, 1.0f, 1.0f)));
    m.flatShade();
    return m;
}

eng::Mesh can() {
    eng::Mesh m;
    const vec4 body{0.36f, 0.72f, 0.52f, 1.0f};
    const vec4 label{0.97f, 0.95f, 0.86f, 1.0f};
    const vec4 cap{0.92f, 0.92f, 0.94f, 1.0f};
    const vec4 leaf{0.2f, 0.55f, 0.3f, 1.0f};
    m.append(prim::cylinder(0.032f, 0.16f, 14, body, true), at({0, 0.08f, 0}));
    // Slightly wider than the body, 0.0325 against 0.032, so the two surfaces do not coincide and
    // flicker.
    m.append(prim::cylinder(0.0325f, 0.07f, 14, label, true), at({0, 0.085f, 0}));
    m.append(prim::box({0.018f, 0.03f, 0.004f}, leaf), turned({0, 0.085f, -0.032f}, 30.0f, {0, 0, 1}));
    m.append(prim::lathe({{0.032f, 0.0f}, {0.026f, 0.018f}, {0.012f, 0.03f}, {0.0f, 0.032f}}, 14, cap), at({0, 0.16f, 0}));
    m.append(prim::cylinder(0.012f, 0.018f, 10, cap), at({0, 0.195f, 0}));
    // The hand setup places the spray cloud by the same kSpoutHeight, so nozzle and cloud move
    // together; the cap and button heights are fixed numbers and would not follow.
    m.append(prim::box({0.008f, 0.008f, 0.02f}, vec4(0.2f, 0.2f, 0.22f, 1.0f)), at({0, handmodel::kSpoutHeight, -0.012f}));
    m.flatShade();
    return m;
}

eng::Mesh bat() {
    eng::Mesh m;
    const vec4 wood{0.88f, 0.72f, 0.48f, 1.0f};
    const vec4 grain{0.8f, 0.63f, 0.4f, 1.0f};
    const vec4 tape{0.12f, 0.12f, 0.14f, 1.0f};
    // Pairs of radius and height, from the knob at -0.11 to the barrel's end at 0.77. The shop's
    // bat is stood on its end with that same 0.77, so a change of length has to be made there too.
    eng::Mesh body = prim::lathe({{0.0f, -0.11f}, {0.026f, -0.1f}, {0.024f, -0.085f}, {0.015f, -0.07f}, {0.015f, 0.25f},
                                  {0.026f, 0.45f}, {0.036f, 0.66f}, {0.037f, 0.74f}, {0.03f, 0.765f}, {0.0f, 0.77f}},
                                 12, wood);
    prim::paintGradient(body, grain, wood);
    m.append(body);
    // Covers -0.05 to 0.11, round the origin where the fist closes, and is 0.0015 wider than the
    // grip beneath.
    m.append(prim::cylinder(0.0165f, 0.16f, 10, tape, true), at({0, 0.03f, 0}));
    m.flatShade();
    return m;
}

}  // namespace lapak::handmodel
