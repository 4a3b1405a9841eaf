// The town's edge: a fence all round that turns red as the player walks up to it, a park of
// trees inside it and hills far off for the fog to swallow.
#include <cmath>
#include <string>

#include "content/Town.h"
#include "content/TownKit.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/player/InvisibleWall.h"

namespace lapak::town {

using glm::vec3;
using glm::vec4;
namespace prim = eng::prim;

namespace {

// The walkable rectangle.
constexpr float kMinX = -62.0f, kMaxX = 128.0f, kMinZ = -26.0f, kMaxZ = 32.0f;
// Short segments: the red shows within 3 m of a segment's middle, so it follows the player along.
constexpr float kSegment = 4.0f, kFenceHeight = 2.6f;

void fenceSegment(eng::Scene& scene, TownParts& parts, eng::SceneObject& parent, vec3 center, float length, bool alongX) {
    const Looks& l = looks();
    const vec3 size = alongX ? vec3(length, kFenceHeight, 0.2f) : vec3(0.2f, kFenceHeight, length);
    auto& wall = piece(scene, "Tembok Batas", parent, prim::box(size, vec4(1.0f), {length / 2.0f, 1.0f}), {l.fence},
                       center + vec3(0, kFenceHeight * 0.5f, 0));
    auto& iw = wall.add<InvisibleWall>();
    iw.meshRenderer = wall.get<eng::MeshRenderer>();
    iw.materialNormal = l.fence;
    iw.materialMerah = l.fenceRed;
    parts.invisibleWalls.push_back(&wall);
}

void fenceLine(eng::Scene& scene, TownParts& parts, eng::SceneObject& parent, vec3 from, vec3 to) {
    const bool alongX = std::abs(to.x - from.x) > std::abs(to.z - from.z);
    const float total = alongX ? std::abs(to.x - from.x) : std::abs(to.z - from.z);
    const int n = static_cast<int>(std::ceil(total / kSegment));
    const float len = total / static_cast<float>(n);
    // One solid box per side; the pieces only show the red (fewer colliders keep the physics step cheap).
    const vec3 size = alongX ? vec3(total, kFenceHeight, 0.2f) : vec3(0.2f, kFenceHeight, total);
    auto& solid = node(scene, "Pagar Batas", parent, (from + to) * 0.5f + vec3(0, kFenceHeight * 0.5f, 0));
    boxCollider(solid, vec3(0.0f), size);
    markStatic(parts, solid);
    for (int i = 0; i < n; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        fenceSegment(scene, parts, parent, from + (to - from) * t, len, alongX);
    }
}

}  // namespace

void buildEdges(eng::Scene& scene, TownParts& parts) {
    auto& batas = scene.create("Batas Kota", parts.root);
    // Short segments: each turns red on its own, near where the player stands.
    fenceLine(scene, parts, batas, {kMinX, 0, kMinZ}, {kMaxX, 0, kMinZ});
    fenceLine(scene, parts, batas, {kMinX, 0, kMaxZ}, {kMaxX, 0, kMaxZ});
    // The short sides butt against the long ones rather than overlapping them at the corners.
    fenceLine(scene, parts, batas, {kMinX, 0, kMinZ + 0.1f}, {kMinX, 0, kMaxZ - 0.1f});
    fenceLine(scene, parts, batas, {kMaxX, 0, kMinZ + 0.1f}, {kMaxX, 0, kMaxZ - 0.1f});

    // Trees behind the shops and warehouses, and along the far side.
    auto& taman = scene.create("Taman", parts.root);
    for (int i = 0; i < 18; ++i) {
        const float x = kMinX + 6.0f + static_cast<float>(i) * 10.8f;
        tree(scene, parts, taman, {x, 0, -21.0f + 2.0f * std::sin(static_cast<float>(i) * 1.7f)}, 5.0f + static_cast<float>(i % 3));
        // Behind the houses across the street (their backs at z 26.5), not in them.
        tree(scene, parts, taman, {x + 4.0f, 0, 29.0f - 1.0f * std::cos(static_cast<float>(i) * 1.3f)}, 4.5f + static_cast<float>((i + 1) % 3));
    }

    // Hills far off, half sunk, past the fence: each its own piece, so the ones behind the view
    // are left out, and drawn after the town and the ground that hide most of them.
    auto& bukit = scene.create("Bukit", parts.root);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 0.52f;
        const float r = 24.0f + 8.0f * static_cast<float>(i % 3);
        eng::Mesh hill;
        hill.append(prim::sphere(1.0f, 10, 6, {0.75f + 0.05f * static_cast<float>(i % 2), 0.85f, 0.7f, 1.0f}, false),
                    at(vec3(0.0f), 0.0f, {r * 1.6f, r * 0.6f, r}));
        auto& o = piece(scene, "Bukit", bukit, std::move(hill), {looks().ground}, {33.0f + std::sin(a) * 150.0f, -r * 0.25f, std::cos(a) * 110.0f});
        o.get<eng::MeshRenderer>()->backdrop = true;
    }
}

}  // namespace lapak::town
