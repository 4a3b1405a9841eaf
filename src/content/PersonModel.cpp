/*
 * Builds a townsperson from a look: a mesh of lathes, spheres and capsules in rest space, and the
 * tree of bone nodes that moves it. frameOf turns the look into a Frame of measures, and the mesh,
 * the rig and the joint list take their pivots from it, which is what keeps geometry and bones
 * lined up. The mesh side tags vertices with a bone index while the rig lists its bones in the
 * same index order. person and personFromParts both set up the rig first, then give its renderers
 * one mesh or a list of meshes to wear.
 */
#include "content/PersonModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "game/core/NpcCustomization.h"
#include "game/core/PersonPose.h"
#include "content/TownKit.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Skin.h"

namespace lapak::town {

using glm::vec3;
using glm::vec4;
namespace prim = eng::prim;

namespace {

// Indexed by PersonBone, so the order must follow that enum. The pairs run left then right, and
// code below reaches the right bone by adding 1 to the left one.
const char* const kBoneNames[kPersonBoneCount] = {
    "Badan", "Dada", "Kepala Orang", "Mulut",
    "Lengan Kiri", "Lengan Kanan", "Lengan Bawah Kiri", "Lengan Bawah Kanan", "Tangan Kiri", "Tangan Kanan",
    "Paha Kiri", "Paha Kanan", "Betis Kiri", "Betis Kanan", "Kaki Kiri", "Kaki Kanan"};

// The body's measures for one look, in its rest space (metres, feet at the origin).
struct Frame {
    // Measures below are written for a 1.7 m person and scaled by k. Only hipX and shoulderX also
    // take b, so a broader build moves the limbs apart without thickening them.
    float k = 1.0f;  // height / 1.7
    float b = 1.0f;  // build
    bool stoop = false;
    // Thigh and shin take 0.81 of this 0.88, which leaves the ankle 0.07 * k above the ground for
    // the shoe to fill.
    float hipY() const { return 0.88f * k; }
    float hipX() const { return 0.088f * k * b; }
    float shoulderY() const { return 1.42f * k; }
    float shoulderX() const { return 0.19f * k * b; }
    float neckY() const { return 1.47f * k; }
    float upperArm() const { return 0.28f * k; }
    float forearm() const { return 0.25f * k; }
    float thigh() const { return 0.41f * k; }
    float shin() const { return 0.40f * k; }
    // The old man's back bends forward above the waist.
    float lean(float y) const { return stoop ? -0.2f * std::max(y - 1.0f * k, 0.0f) : 0.0f; }
    // With k = 1 a stooped shoulder sits at z = -0.2 * (1.42 - 1.0) = -0.084, forward because the
    // person faces -Z. Hips lie below the bend and need no lean.
    vec3 shoulder(float side) const { return {side * shoulderX(), shoulderY(), lean(shoulderY())}; }
    vec3 neck() const { return {0.0f, neckY(), lean(neckY())}; }
    vec3 hip(float side) const { return {side * hipX(), hipY(), 0.0f}; }
    // The head's underside is 0.14 - 0.118 = 0.022 * k above the neck pivot; the neck capsule
    // bridges that gap.
    vec3 headCentre() const { return neck() + vec3(0.0f, 0.14f * k, -0.01f * k); }
    vec3 headRadii() const { return vec3(0.098f, 0.118f, 0.108f) * k; }
    // Limb radii at their ends.
    float shoulderBall() const { return 0.061f * k; }
    // Kept smaller than shoulderBall, as thighTop is smaller than hipBall and neckRadius than
    // neckBall, so the limb's round end stays hidden in its ball while it turns. A change to one
    // radius of a pair must keep that order.
    float armTop() const { return 0.049f * k; }
    float elbow() const { return 0.043f * k; }
    float wrist() const { return 0.033f * k; }
    float hipBall() const { return 0.085f * k; }
    float thighTop() const { return 0.078f * k; }
    float knee() const { return 0.058f * k; }
    float ankle() const { return 0.042f * k; }
    float neckBall() const { return 0.058f * k; }
    float neckRadius() const { return 0.046f * k; }
};

// Clamping here gives the mesh, bones and joints the same limits: k stays within about 0.71 to
// 1.24, and b never gets near zero, which matters because trunk divides by it.
Frame frameOf(const PersonLook& look) {
    Frame f;
    f.k = std::clamp(look.height, 1.2f, 2.1f) / 1.7f;
    f.b = std::clamp(look.build, 0.8f, 1.3f);
    f.stoop = look.stoop;
    return f;
}

// A capsule hanging down from `top` (its upper ball there) to `length` below, along -Y.
eng::Mesh limb(float topRadius, float bottomRadius, float length, const vec4& color) {
    // The capsule is centred on its origin, so moving it down by half its length puts the centre
    // of the upper ball at the origin. Callers then only translate it to the joint, and the limb
    // turns about that ball.
    eng::Mesh m = prim::capsule(bottomRadius, topRadius, length, 10, 3, color);
    eng::Mesh out;
    out.append(m, glm::translate(glm::mat4(1.0f), vec3(0.0f, -length * 0.5f, 0.0f)));
    return out;
}

// Scales about the local origin first and then moves, so `at` itself is not scaled.
glm::mat4 scaled(vec3 at, vec3 s) { return glm::scale(glm::translate(glm::mat4(1.0f), at), s); }

// A shell over part of the head: the unit sphere's cap within `openDeg` of its axis, the axis
// tipped back by `tiltDeg`, laid over the head a little larger than it.
eng::Mesh headCap(const Frame& f, float openDeg, float tiltDeg, float grow, const vec4& color) {
    // The profile climbs from the rim (i = 0, the full openDeg) to the pole (i = 7, angle 0,
    // radius 0), bottom to top like the other lathe profiles here. With openDeg = 95 the rim has
    // radius 0.996 at height -0.087, just under the equator.
    std::vector<glm::vec2> profile;
    const int rings = 7;
    for (int i = 0; i <= rings; ++i) {
        const float a = glm::radians(openDeg) * static_cast<float>(rings - i) / static_cast<float>(rings);
        profile.push_back({std::sin(a), std::cos(a)});
    }
    eng::Mesh unit = prim::lathe(profile, 14, color);
    eng::Mesh out;
    // The tilt acts on the unit sphere before the stretch to the head's radii, so the shell
    // follows the ellipsoid at any tilt. Swapping the two would swing an already stretched shell
    // and let the head poke through. `grow` above 1 lifts it off the skin.
    glm::mat4 m = scaled(f.headCentre(), f.headRadii() * grow);
    m = glm::rotate(m, glm::radians(tiltDeg), vec3(1, 0, 0));
    out.append(unit, m);
    return out;
}

// The trunk from the seat to the neck: one surface, its lower rings on the hips' bone and
// the upper ones on the chest's, so the chest turns and breathes over the hips without a seam.
void trunk(eng::Mesh& body, const Frame& f, const PersonLook& look) {
    // (radius, height) for 1.7 m; cross-sections are ellipses wider than deep.
    const glm::vec2 kProfile[] = {{0.0f, 0.80f},   {0.07f, 0.805f}, {0.13f, 0.83f},  {0.165f, 0.88f}, {0.17f, 0.93f},
                                  {0.16f, 0.965f}, {0.16f, 0.97f},  {0.152f, 1.02f}, {0.152f, 1.06f}, {0.165f, 1.14f},
                                  {0.18f, 1.22f},  {0.185f, 1.30f}, {0.175f, 1.37f}, {0.145f, 1.425f}, {0.09f, 1.46f},
                                  {0.06f, 1.475f}, {0.0f, 1.485f}};
    // Radius and height both scale with k. The profile begins and ends at radius 0, so the lathe
    // closes at the seat and at the neck.
    std::vector<glm::vec2> profile;
    for (const glm::vec2& p : kProfile) profile.push_back(p * f.k);
    eng::Mesh t = prim::lathe(profile, 16, look.shirt);
    // The belt falls between the rings at 0.965 and 0.97, which share a radius, so shirt turns to
    // trousers within 5 mm instead of fading over a long band. The chest height is a ring of its
    // own and also the rest height of the chest bone in rig; the two must move together.
    const float belt = 0.968f * f.k, chest = 1.06f * f.k;
    // Each vertex follows one bone. Start them on the hips, then hand the upper rings to the
    // chest.
    t.vertexBones.assign(t.vertices.size(), kBoneBadan);
    for (std::size_t i = 0; i < t.vertices.size(); ++i) {
        eng::Vertex& v = t.vertices[i];
        v.position.x *= f.b;
        v.position.z *= 0.64f;
        // Normals divide by the scale the positions were multiplied by, which keeps them
        // perpendicular to the squashed surface, and then need normalizing again.
        v.normal = glm::normalize(vec3(v.normal.x / f.b, v.normal.y, v.normal.z / 0.64f));
        // The lean comes after the depth squash so that it is not shrunk by 0.64, and matches the
        // offset used for shoulders and neck.
        v.position.z += f.lean(v.position.y);
        if (v.position.y < belt) v.color = look.trousers;
        // The small tolerance keeps the ring at exactly 1.06 * k on the chest despite rounding.
        if (v.position.y >= chest - 1e-4f) t.vertexBones[i] = kBoneDada;
    }
    body.append(t);
}

// The head and its face; its hair (or hijab) and cap go into their own pieces.
void head(eng::Mesh& body, eng::Mesh& hair, eng::Mesh& cap, const Frame& f, const PersonLook& look) {
    // Parts gathered in `h` are placed in rest space and bound to the head bone together at the
    // end. The mouth stays out because it has its own bone.
    const float k = f.k;
    const vec3 c = f.headCentre();
    const vec3 r = f.headRadii();
    eng::Mesh h;
    h.append(prim::sphere(1.0f, 16, 12, look.skin), scaled(c, r));
    // Neck down into the trunk, from the head's pivot.
    h.append(prim::capsule(f.neckRadius(), f.neckRadius() * 0.95f, 0.07f * k, 10, 2, look.skin),
             glm::translate(glm::mat4(1.0f), f.neck() + vec3(0.0f, 0.035f * k, 0.0f)));
    const vec4 white{0.96f, 0.96f, 0.94f, 1.0f}, pupil{0.08f, 0.06f, 0.05f, 1.0f};
    for (float side : {-1.0f, 1.0f}) {
        // Flattened in depth so the pupil shows: at k = 1 the white reaches 0.093 + 0.016 * 0.7 =
        // 0.104 forward and the pupil 0.1015 + 0.0085 = 0.110.
        h.append(prim::sphere(0.016f * k, 8, 6, white), scaled(c + vec3(side * 0.038f, 0.012f, -0.093f) * k, {1.1f, 0.85f, 0.7f}));
        h.append(prim::sphere(0.0085f * k, 8, 5, pupil), glm::translate(glm::mat4(1.0f), c + vec3(side * 0.038f, 0.011f, -0.1015f) * k));
        glm::mat4 brow = glm::translate(glm::mat4(1.0f), c + vec3(side * 0.04f, 0.042f, -0.094f) * k);
        // The 90 degrees lay the upright capsule across the face; the signed 8 raise the outer end
        // on both sides.
        brow = glm::rotate(brow, glm::radians(90.0f + side * 8.0f), vec3(0, 0, 1));
        h.append(prim::capsule(0.006f * k, 0.006f * k, 0.026f * k, 6, 2, look.hair), brow);
        h.append(prim::sphere(0.025f * k, 8, 6, look.skin * 0.95f), scaled(c + vec3(side * 0.097f, 0.0f, 0.005f) * k, {0.45f, 1.0f, 0.75f}));
    }
    h.append(prim::sphere(0.017f * k, 8, 6, look.skin * 0.97f), scaled(c + vec3(0.0f, -0.012f, -0.106f) * k, {0.8f, 1.0f, 1.0f}));
    eng::Mesh hh;
    // A cap's front rim lies openDeg - tiltDeg from the crown and its back rim openDeg + tiltDeg.
    // Short hair therefore ends 60 degrees down the forehead, above the brows, and 130 degrees
    // down the back. Bald, at 55 and 105, covers only 50 to 160 degrees behind and leaves the
    // crown bare.
    switch (look.hairStyle) {
        case PersonLook::Hair::Short: hh.append(headCap(f, 95.0f, 35.0f, 1.06f, look.hair)); break;
        case PersonLook::Hair::Long:
            hh.append(headCap(f, 100.0f, 30.0f, 1.07f, look.hair));
            hh.append(prim::capsule(0.06f * k, 0.075f * k, 0.16f * k, 10, 3, look.hair),
                      scaled(c + vec3(0.0f, -0.07f, 0.05f) * k, {1.25f, 1.0f, 0.7f}));
            break;
        case PersonLook::Hair::Bald: hh.append(headCap(f, 55.0f, 105.0f, 1.04f, look.hair)); break;
        case PersonLook::Hair::Hijab: {
            hh.append(headCap(f, 118.0f, 38.0f, 1.12f, look.hair));
            // Down over the shoulders like a short cape, wide enough to hide them.
            std::vector<glm::vec2> drape = {{0.29f, -0.19f}, {0.285f, -0.13f}, {0.26f, -0.07f}, {0.2f, -0.035f}, {0.075f, 0.0f}};
            for (auto& p : drape) p *= k;
            eng::Mesh d = prim::lathe(drape, 14, look.hair);
            // The drape goes on the chest bone while the hood goes on the head bone, so turning
            // the head does not drag the cloth off the shoulders. Its width takes f.b because the
            // shoulders under it do too.
            hair.appendOnBone(d, kBoneDada, scaled(f.neck() + vec3(0.0f, 0.05f * k, 0.0f), {f.b, 1.0f, 0.62f}));
            break;
        }
    }
    hair.appendOnBone(hh, kBoneKepala);
    if (look.cap) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), c + vec3(0.0f, 0.095f, 0.004f) * k);
        m = glm::rotate(m, glm::radians(-8.0f), vec3(1, 0, 0));
        cap.appendOnBone(prim::cylinder(0.094f * k, 0.075f * k, 14, {0.1f, 0.1f, 0.12f, 1.0f}, true), kBoneKepala, m);
    }
    body.appendOnBone(h, kBoneKepala);

    eng::Mesh mouth;
    // The same offset from the head centre as the mouth bone's rest place in rig. Change both, or
    // the mouth will turn about a point beside itself.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), c + vec3(0.0f, -0.052f, -0.095f) * k);
    m = glm::rotate(m, glm::radians(90.0f), vec3(0, 0, 1));
    mouth.append(prim::capsule(0.007f * k, 0.007f * k, 0.03f * k, 6, 2, {0.5f, 0.2f, 0.2f, 1.0f}), m);
    body.appendOnBone(mouth, kBoneMulut);
}

void arm(eng::Mesh& body, const Frame& f, const PersonLook& look, float side, PersonBone upper, PersonBone lower,
         PersonBone hand) {
    // Shoulder, elbow and wrist in rest space, found by the same steps in rig and personJoints;
    // `side` is -1 for left, which is -X.
    const vec3 s = f.shoulder(side);
    const vec3 e = s - vec3(0.0f, f.upperArm(), 0.0f);
    const vec3 w = e - vec3(0.0f, f.forearm(), 0.0f);
    const vec4 sleeve = look.shirt * 0.95f;
    // Shoulder ball on the chest: the arm turns inside it.
    body.appendOnBone(prim::sphere(f.shoulderBall(), 12, 8, look.shirt), kBoneDada, glm::translate(glm::mat4(1.0f), s));
    eng::Mesh up = limb(f.armTop(), f.elbow(), f.upperArm(), look.longSleeves ? sleeve : look.skin);
    if (!look.longSleeves) {
        // The short sleeve is a second, slightly thicker limb over the bare arm, 0.28 * 0.45 =
        // 0.126 m long at k = 1. Its top radius, 0.057, still fits inside the 0.061 shoulder ball.
        const float len = f.upperArm() * 0.45f;
        up.append(limb(f.armTop() + 0.008f * f.k, f.armTop() + 0.004f * f.k, len, sleeve));
    }
    body.appendOnBone(up, upper, glm::translate(glm::mat4(1.0f), s));
    // The forearm's top radius equals the upper arm's bottom radius at the same point, so the
    // elbow stays closed at any bend.
    body.appendOnBone(limb(f.elbow(), f.wrist(), f.forearm(), look.longSleeves ? sleeve : look.skin), lower,
                      glm::translate(glm::mat4(1.0f), e));
    // A mitten of a hand with its thumb forward.
    eng::Mesh h;
    // The hand is built around the wrist's rest position already, so unlike the limbs it is bound
    // without a matrix.
    h.append(prim::sphere(1.0f, 10, 7, look.skin), scaled(w + vec3(0.0f, -0.05f, 0.0f) * f.k, vec3(0.024f, 0.052f, 0.036f) * f.k));
    glm::mat4 thumb = glm::translate(glm::mat4(1.0f), w + vec3(-side * 0.006f, -0.03f, -0.03f) * f.k);
    thumb = glm::rotate(thumb, glm::radians(-side * 25.0f), vec3(0, 0, 1));
    h.append(prim::capsule(0.011f * f.k, 0.012f * f.k, 0.025f * f.k, 6, 2, look.skin), thumb);
    body.appendOnBone(h, hand);
}

void leg(eng::Mesh& body, const Frame& f, const PersonLook& look, float side, PersonBone thigh, PersonBone shin,
         PersonBone foot) {
    const vec3 hp = f.hip(side);
    const vec3 kn = hp - vec3(0.0f, f.thigh(), 0.0f);
    const vec3 an = kn - vec3(0.0f, f.shin(), 0.0f);
    // The hip ball belongs to the hips and the thigh turns inside it, as the arm does at the
    // shoulder.
    body.appendOnBone(prim::sphere(f.hipBall(), 12, 8, look.trousers), kBoneBadan, glm::translate(glm::mat4(1.0f), hp));
    body.appendOnBone(limb(f.thighTop(), f.knee(), f.thigh(), look.trousers), thigh, glm::translate(glm::mat4(1.0f), hp));
    body.appendOnBone(limb(f.knee(), f.ankle(), f.shin(), look.trousers * 0.97f), shin, glm::translate(glm::mat4(1.0f), kn));
    // The shoe lies forward from the ankle, its sole on the ground.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), an + vec3(0.0f, -0.034f * f.k, -0.05f * f.k));
    // Turning the capsule 90 degrees lays it along Z with its thicker end at the toe, and its
    // local Z, flattened by 0.85, becomes its height. At k = 1 the sole is at 0.07 - 0.034 - 0.042
    // * 0.85 = 0.0003, just clear of the ground.
    m = glm::rotate(m, glm::radians(90.0f), vec3(1, 0, 0));
    m = glm::scale(m, {1.0f, 1.0f, 0.85f});
    body.appendOnBone(prim::capsule(0.042f * f.k, 0.04f * f.k, 0.15f * f.k, 10, 3, look.shoes), foot, m);
}

}  // namespace

// kPersonBoneCount and anything above it give an empty string, not a read past the table.
const char* personBoneName(PersonBone bone) { return bone < kPersonBoneCount ? kBoneNames[bone] : ""; }

// Reads the cover and most child radii from the same Frame functions as the mesh, so they follow a
// change there. The hand and foot radii, 0.025 and 0.036, are literals to keep in step by hand.
PersonJoints personJoints(const PersonLook& look) {
    const Frame f = frameOf(look);
    PersonJoints j{};
    std::size_t n = 0;
    auto add = [&](PersonBone cover, PersonBone child, vec3 at, float coverR, float childR) {
        // One neck and six joints for each of two sides fill the 13 places exactly. A further
        // joint would be dropped silently unless PersonJoints grows.
        if (n < j.size()) j[n++] = {cover, child, at, coverR, childR};
    };
    add(kBoneDada, kBoneKepala, f.neck(), f.neckBall(), f.neckRadius());
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // Added to a left bone, 0 keeps it and 1 gives its right twin.
        const auto o = static_cast<std::uint8_t>(i);
        const vec3 s = f.shoulder(side), e = s - vec3(0, f.upperArm(), 0), w = e - vec3(0, f.forearm(), 0);
        add(kBoneDada, PersonBone(kBoneLenganKiri + o), s, f.shoulderBall(), f.armTop());
        add(PersonBone(kBoneLenganKiri + o), PersonBone(kBoneLenganBawahKiri + o), e, f.elbow(), f.elbow());
        add(PersonBone(kBoneLenganBawahKiri + o), PersonBone(kBoneTanganKiri + o), w, f.wrist(), 0.025f * f.k);
        const vec3 hp = f.hip(side), kn = hp - vec3(0, f.thigh(), 0), an = kn - vec3(0, f.shin(), 0);
        add(kBoneBadan, PersonBone(kBonePahaKiri + o), hp, f.hipBall(), f.thighTop());
        add(PersonBone(kBonePahaKiri + o), PersonBone(kBoneBetisKiri + o), kn, f.knee(), f.knee());
        add(PersonBone(kBoneBetisKiri + o), PersonBone(kBoneKakiKiri + o), an, f.ankle(), 0.036f * f.k);
    }
    return j;
}

namespace {

// The bones, skin, animator and pose of a person of this look's frame; `renderers` mesh
// renderers on the skin, their meshes left to the caller.
eng::SceneObject& rig(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, vec3 pos, float yawDeg,
                      const PersonLook& look, int renderers) {
    const Frame f = frameOf(look);
    auto& root = node(scene, name, parent, pos, yawDeg);

    // Bones at their rest places; each node's position is relative to its parent's.
    std::array<eng::SceneObject*, kPersonBoneCount> bone{};
    // Rest places in the person's own space, not relative to a parent; the loop that makes the
    // nodes subtracts the parent's.
    std::array<vec3, kPersonBoneCount> at{};
    const vec3 headC = f.headCentre();
    at[kBoneBadan] = {0.0f, f.hipY(), 0.0f};
    at[kBoneDada] = {0.0f, 1.06f * f.k, f.lean(1.06f * f.k)};
    at[kBoneKepala] = f.neck();
    at[kBoneMulut] = headC + vec3(0.0f, -0.052f, -0.095f) * f.k;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const auto o = static_cast<std::uint8_t>(i);
        at[kBoneLenganKiri + o] = f.shoulder(side);
        at[kBoneLenganBawahKiri + o] = f.shoulder(side) - vec3(0, f.upperArm(), 0);
        at[kBoneTanganKiri + o] = at[kBoneLenganBawahKiri + o] - vec3(0, f.forearm(), 0);
        at[kBonePahaKiri + o] = f.hip(side);
        at[kBoneBetisKiri + o] = f.hip(side) - vec3(0, f.thigh(), 0);
        at[kBoneKakiKiri + o] = at[kBoneBetisKiri + o] - vec3(0, f.shin(), 0);
    }
    // kPersonBoneCount stands for the root. The thighs hang there and not on the hips, so a
    // swaying body leaves the feet planted. A parent must come before its children in the enum,
    // since the loop below looks it up among nodes already made.
    const PersonBone parentOf[kPersonBoneCount] = {
        kPersonBoneCount, kBoneBadan, kBoneDada, kBoneKepala,
        kBoneDada, kBoneDada, kBoneLenganKiri, kBoneLenganKanan, kBoneLenganBawahKiri, kBoneLenganBawahKanan,
        kPersonBoneCount, kPersonBoneCount, kBonePahaKiri, kBonePahaKanan, kBoneBetisKiri, kBoneBetisKanan};
    for (std::uint8_t b = 0; b < kPersonBoneCount; ++b) {
        const PersonBone up = parentOf[b];
        eng::SceneObject& on = up == kPersonBoneCount ? root : *bone[up];
        // At k = 1 the chest sits 1.06 - 0.88 = 0.18 above the hips, and that difference is its
        // local height.
        const vec3 base = up == kPersonBoneCount ? vec3(0.0f) : at[up];
        bone[b] = &node(scene, kBoneNames[b], on, at[b] - base);
    }

    auto& skin = root.add<eng::Skin>();
    // The push order makes a bone's place in the skin equal its PersonBone value, the index stored
    // in the mesh. The list is filled and the nodes placed before the rest pose is bound.
    for (eng::SceneObject* b : bone) skin.bones.push_back(b);
    skin.bindRestPose();
    // An arm raised straight up reaches this far past the rest bounds.
    skin.reach = 0.75f * f.k;
    // Each renderer points at the one skin, so separate pieces of clothing bend together.
    for (int i = 0; i < renderers; ++i) {
        auto& r = root.add<eng::MeshRenderer>();
        r.materials = {looks().skin};
        r.skin = &skin;
    }

    root.add<eng::Animator>();
    auto& pose = root.add<PersonPose>();
    pose.skin = &skin;
    // Top of the head above the person's origin, with room for hair or a cap: at k = 1 it is 1.61
    // + 0.118 + 0.01 = 1.738 bare and 1.788 with a cap.
    pose.headTop = headC.y + f.headRadii().y + (look.cap ? 0.06f * f.k : 0.01f * f.k);
    // Called last, once the bones exist and the skin and head height are set.
    pose.wire();
    return root;
}

}  // namespace

// Body, hair and cap are built in full on each call and `pieces` only picks what is copied out, so
// asking for one piece costs nearly as much as asking for them together. A cap the look lacks is
// simply an empty mesh; apron and bag need both their bit and the look's flag.
eng::Mesh personMesh(const PersonLook& look, unsigned pieces) {
    const Frame f = frameOf(look);
    eng::Mesh body, hair, cap;
    trunk(body, f, look);
    head(body, hair, cap, f, look);
    arm(body, f, look, -1.0f, kBoneLenganKiri, kBoneLenganBawahKiri, kBoneTanganKiri);
    arm(body, f, look, 1.0f, kBoneLenganKanan, kBoneLenganBawahKanan, kBoneTanganKanan);
    leg(body, f, look, -1.0f, kBonePahaKiri, kBoneBetisKiri, kBoneKakiKiri);
    leg(body, f, look, 1.0f, kBonePahaKanan, kBoneBetisKanan, kBoneKakiKanan);
    eng::Mesh out;
    if (pieces & kPieceBody) out.append(body);
    if (pieces & kPieceHair) out.append(hair);
    if (pieces & kPieceCap) out.append(cap);
    if ((pieces & kPieceApron) && look.apron) {
        // Bound to the hips' bone, so it hangs still while the chest turns.
        eng::Mesh apron = prim::box({0.3f * f.k * f.b, 0.5f * f.k, 0.02f * f.k}, {0.95f, 0.95f, 0.9f, 1.0f});
        apron.flatShade();
        out.appendOnBone(apron, kBoneBadan, glm::translate(glm::mat4(1.0f), vec3(0.0f, 1.02f * f.k, -0.108f * f.k)));
    }
    if ((pieces & kPieceBag) && look.bag) {
        // Slung on the back, its straps over the shoulders, riding with the chest.
        const float k = f.k;
        eng::Mesh sack = prim::box({0.26f * k * f.b, 0.34f * k, 0.14f * k}, look.bagColor);
        // The flap is 1 cm larger than the sack in width and depth, so their faces do not coincide
        // and flicker.
        sack.append(prim::box({0.27f * k * f.b, 0.08f * k, 0.15f * k}, look.bagColor * 0.8f), glm::translate(glm::mat4(1.0f), vec3(0.0f, 0.15f * k, 0.0f)));
        sack.flatShade();
        // At k = 1 the sack's front is at 0.19 - 0.07 = 0.12, just behind the back's surface at
        // about 0.18 * 0.64 = 0.115. Adding the lean keeps it there on a stooped person.
        out.appendOnBone(sack, kBoneDada, glm::translate(glm::mat4(1.0f), vec3(0.0f, 1.2f * k, 0.19f * k + f.lean(1.2f * k))));
        for (float side : {-1.0f, 1.0f}) {
            // A strap is a slab running through the chest; only the edges that stand out of the
            // body are seen.
            eng::Mesh strap = prim::box({0.035f * k, 0.3f * k, 0.3f * k}, look.bagColor * 0.7f);
            strap.flatShade();
            out.appendOnBone(strap, kBoneDada, glm::translate(glm::mat4(1.0f), vec3(side * 0.1f * k * f.b, 1.3f * k, 0.02f * k)));
        }
    }
    return out;
}

eng::SceneObject& person(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, vec3 pos, float yawDeg,
                         const PersonLook& look) {
    auto& root = rig(scene, name, parent, pos, yawDeg, look, 1);
    root.get<eng::MeshRenderer>()->mesh = prim::share(personMesh(look, kPieceAll));
    return root;
}

// The meshes in `parts` must have been built for the same height, build and stoop as `frame`, or
// their vertices will not sit on these bones. The renderers get no mesh here; the lists go to
// NpcCustomization.
eng::SceneObject& personFromParts(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, vec3 pos,
                                  float yawDeg, const PersonLook& frame, const std::vector<std::vector<eng::MeshPtr>>& parts) {
    auto& root = rig(scene, name, parent, pos, yawDeg, frame, static_cast<int>(parts.size()));
    auto& dress = root.add<NpcCustomization>();
    std::vector<eng::MeshRenderer*> renderers;
    // Pairing is by position: the i-th renderer found on the root takes parts[i], so the order of
    // the components matters.
    for (const auto& c : root.components())
        if (auto* r = dynamic_cast<eng::MeshRenderer*>(c.get())) renderers.push_back(r);
    for (std::size_t i = 0; i < parts.size() && i < renderers.size(); ++i) {
        NpcCustomization::BodyPart part;
        part.bodySkinnedMeshRenderer = renderers[i];
        part.bodyMeshes = parts[i];
        dress.bodyParts.push_back(std::move(part));
    }
    return root;
}

// Each part's list holds a single mesh, so there is just one thing for it to wear. The look serves
// as the frame too, which guarantees that skeleton and pieces agree.
eng::SceneObject& personInParts(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, vec3 pos,
                                float yawDeg, const PersonLook& look, const std::vector<unsigned>& pieces) {
    std::vector<std::vector<eng::MeshPtr>> parts;
    for (unsigned p : pieces) parts.push_back({prim::share(personMesh(look, p))});
    return personFromParts(scene, name, parent, pos, yawDeg, look, parts);
}

}  // namespace lapak::town
