// The player's home at the west end of the street: a front yard behind a low white fence with
// a gate onto the pavement, a path to the door, potted plants, a bench, a mailbox, flower boxes
// under the windows and a lamp by the door, so the bus's "home" reads as a home.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/Town.h"
#include "content/TownKit.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace lapak::town {

using glm::vec3;
using glm::vec4;
namespace prim = eng::prim;

namespace {
// Where TownStreet puts the home: its middle, width and depth, front facing +Z.
constexpr float kHomeX = -46.0f, kHomeZ = -6.0f, kHomeW = 9.0f, kHomeD = 8.0f;
constexpr float kFenceZ = 0.1f, kGateHalf = 0.8f;
}  // namespace

void buildHome(eng::Scene& scene, TownParts& parts) {
    eng::SceneObject& parent = parts.jalanRaya ? *parts.jalanRaya : *parts.root;
    const Looks& l = looks();
    auto& yard = node(scene, "Halaman Rumah", parent, {kHomeX, 0.0f, 0.0f});
    const float front = kHomeZ + kHomeD * 0.5f;  // the house's front wall
    const vec4 white{0.97f, 0.96f, 0.92f, 1.0f}, green{0.25f, 0.55f, 0.3f, 1.0f}, pot{0.75f, 0.4f, 0.25f, 1.0f};

    // The fence along the pavement and down both sides, a gap for the gate at the door.
    eng::Mesh fence;
    const float halfW = kHomeW * 0.5f + 0.6f, post = kGateHalf + 0.08f;
    // Pickets start clear of the gate post and rails end inside it: no two faces meet flat.
    auto run = [&](float inner, float outer) {
        const float dir = outer > inner ? 1.0f : -1.0f, span = std::abs(outer - inner);
        for (float d = 0.25f; d <= span + 0.01f; d += 0.3f)
            fence.append(prim::box({0.08f, 0.8f, 0.05f}, white), at({inner + dir * d, 0.4f, kFenceZ}));
        for (float y : {0.25f, 0.6f}) fence.append(prim::box({span, 0.07f, 0.04f}, white), at({(inner + outer) * 0.5f, y, kFenceZ - 0.05f}));
    };
    run(-post, -halfW);
    run(post, halfW);
    for (float s : {-1.0f, 1.0f})
        for (float z = front + 0.2f; z < kFenceZ - 0.15f; z += 0.3f) fence.append(prim::box({0.05f, 0.8f, 0.08f}, white), at({s * halfW, 0.4f, z}));
    for (float s : {-1.0f, 1.0f}) fence.append(prim::box({0.16f, 1.0f, 0.16f}, white), at({s * post, 0.5f, kFenceZ}));
    auto& pagar = piece(scene, "Pagar Rumah", yard, std::move(fence), {l.plain});
    for (float s : {-1.0f, 1.0f}) {
        const float mid = s * (kGateHalf + halfW) * 0.5f;
        auto& part = node(scene, "Pagar", pagar, {mid, 0.0f, kFenceZ});
        boxCollider(part, {0, 0.4f, 0}, {halfW - kGateHalf, 0.8f, 0.12f});
        markStatic(parts, part);
        auto& side = node(scene, "Pagar", pagar, {s * halfW, 0.0f, (front + kFenceZ) * 0.5f});
        boxCollider(side, {0, 0.4f, 0}, {0.12f, 0.8f, kFenceZ - front});
        markStatic(parts, side);
    }

    // The path of stone slabs from the gate to the door, and the mat.
    eng::Mesh path;
    for (float z = front + 0.4f; z < kFenceZ; z += 0.55f) path.append(prim::box({1.0f, 0.04f, 0.45f}, {0.72f, 0.7f, 0.66f, 1.0f}), at({0, 0.02f, z}));
    path.append(prim::box({1.1f, 0.03f, 0.6f}, {0.55f, 0.3f, 0.2f, 1.0f}), at({0, 0.03f, front + 0.32f}));
    // Potted plants either side of the door, flower boxes under the ground-floor windows.
    for (float x : {-1.0f, 1.0f}) {
        path.append(prim::cylinder(0.2f, 0.4f, 10, pot), at({x, 0.2f, front + 0.35f}));
        path.append(prim::sphere(0.3f, 8, 5, green), at({x, 0.62f, front + 0.35f}));
    }
    for (float x : {-2.5f, 2.5f}) {
        path.append(prim::box({1.3f, 0.22f, 0.25f}, {0.55f, 0.36f, 0.22f, 1.0f}), at({x, 0.75f, front + 0.14f}));
        for (int i = 0; i < 4; ++i)
            path.append(prim::sphere(0.1f, 6, 4, i % 2 ? vec4(0.95f, 0.35f, 0.45f, 1) : vec4(0.98f, 0.85f, 0.3f, 1)),
                        at({x - 0.45f + 0.3f * static_cast<float>(i), 0.92f, front + 0.14f}));
    }
    // A bench in the yard and the mailbox on the gate post.
    path.append(prim::box({1.4f, 0.07f, 0.4f}, {0.6f, 0.42f, 0.26f, 1.0f}), at({-2.6f, 0.45f, front + 1.1f}));
    for (float x : {-3.2f, -2.0f}) path.append(prim::box({0.07f, 0.45f, 0.35f}, {0.35f, 0.3f, 0.28f, 1.0f}), at({x, 0.22f, front + 1.1f}));
    path.append(prim::box({0.3f, 0.25f, 0.4f}, {0.8f, 0.2f, 0.15f, 1.0f}), at({post, 1.13f, kFenceZ}));
    auto& hiasan = piece(scene, "Hiasan Rumah", yard, std::move(path), {l.plain});
    auto& bangku = node(scene, "Bangku Rumah", hiasan, {-2.6f, 0.0f, front + 1.1f});
    boxCollider(bangku, {0, 0.25f, 0}, {1.4f, 0.5f, 0.4f});
    markStatic(parts, bangku);

    // The lamp over the door is lit at night with the street's.
    auto& lamp = piece(scene, "Lampu Rumah", yard, prim::sphere(0.12f, 8, 5), {l.lamp}, {0.9f, 2.3f, front + 0.15f});
    auto& light = lamp.add<eng::Light>();
    light.type = eng::Light::Type::Point;
    light.color = {1.0f, 0.86f, 0.62f};
    light.intensity = 0.6f;
    light.range = 5.0f;
    // Trees keep clear of the gate as of every door.
    parts.entrances.push_back({"Rumah", {kHomeX, 0.0f, kFenceZ}, kGateHalf});
}

}  // namespace lapak::town
