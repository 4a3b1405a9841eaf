// The row of five warehouses east of the shop. Each "gudang" is the whole shed: its own mesh
// (the lot is scattered within its bounds), a box collider round it while it is up for auction,
// a grill door over the opening, and in front of it the stage where its auctioneer stands,
// its rival bidders and the spot the player is put on during the auction.
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/Town.h"
#include "content/TownKit.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace lapak::town {

using glm::vec3;
using glm::vec4;
namespace prim = eng::prim;

namespace {

// The shed, in its own space: front (the grill) at z = 0, back at z = -7, x from -4.5 to 4.5.
// Shallow, and nearly all door: the lot is scattered over the shed's own bounds, and from the
// player's auction spot in the yard it must lie within the opening and near enough to read.
constexpr float kWidth = 9.0f, kDepth = 7.0f, kHeight = 5.5f;
constexpr float kOpening = 7.6f, kOpeningHeight = 4.2f;

// Warehouses are told apart by colour and by the lamps over the door: one per level.
const vec4 kLevelColors[5] = {{0.45f, 0.65f, 0.45f, 1}, {0.4f, 0.58f, 0.78f, 1}, {0.85f, 0.7f, 0.35f, 1},
                              {0.8f, 0.45f, 0.35f, 1},  {0.6f, 0.45f, 0.75f, 1}};

eng::Mesh shedMesh(vec4 color) {
    eng::Mesh m;
    const float t = 0.2f, sink = 0.05f;
    const float side = (kWidth - kOpening) * 0.5f - t;
    const float h = kHeight + sink, y = (kHeight - sink) * 0.5f;
    // Walls (corrugated sheet), the floor slab and a low gable roof. The pieces butt against each
    // other and the walls stand a little into the ground, so no two faces share a plane. Front to
    // back, as the yard sees it: what is drawn first hides the rest from the rasteriser.
    for (float s : {-1.0f, 1.0f})
        m.append(prim::box({side, h, t}, color, {side / 2, kHeight / 2}), at({s * (kOpening + side) * 0.5f, y, -t * 0.5f}));
    m.append(prim::box({kOpening, kHeight - kOpeningHeight, t}, color, {kOpening / 2, 0.5f}),
             at({0, kOpeningHeight + (kHeight - kOpeningHeight) * 0.5f, -t * 0.5f}));
    const float floorW = kWidth - 2 * t + 0.1f, floorD = kDepth - t + 0.1f;
    m.append(prim::box({floorW, 0.1f, floorD}, {0.55f, 0.55f, 0.55f, 1.0f}, {4, 5}), at({0, 0.05f, 0.05f - floorD * 0.5f}));
    for (float s : {-1.0f, 1.0f}) {
        const float sideDepth = kDepth - t;
        m.append(prim::box({t, h, sideDepth}, color, {kDepth / 2, kHeight / 2}), at({s * (kWidth - t) * 0.5f, y, -sideDepth * 0.5f}));
    }
    m.append(prim::box({kWidth, h, t}, color, {kWidth / 2, kHeight / 2}), at({0, y, -kDepth + t * 0.5f}));
    // The halves differ by a centimetre in length: where they cross at the ridge, their ends
    // do not share a plane.
    for (float s : {-1.0f, 1.0f}) {
        glm::mat4 r = at({s * kWidth * 0.25f, kHeight + 0.45f, -kDepth * 0.5f});
        r = glm::rotate(r, glm::radians(-s * 10.0f), vec3(0, 0, 1));
        m.append(prim::box({kWidth * 0.55f, 0.12f, kDepth + 0.6f + (s > 0 ? 0.02f : 0.0f)}, color * 0.7f, {3, 6}), r);
    }
    return m;
}

eng::Mesh grillMesh() {
    eng::Mesh m;
    const vec4 iron{0.25f, 0.27f, 0.3f, 1.0f};
    // The bars start just above the yard's underside, inside its slab.
    const float bottom = 0.02f;
    for (float x = -kOpening * 0.5f + 0.15f; x < kOpening * 0.5f; x += 0.3f)
        m.append(prim::box({0.05f, kOpeningHeight - bottom, 0.05f}, iron), at({x, (kOpeningHeight + bottom) * 0.5f, 0}));
    for (float y : {0.1f, kOpeningHeight * 0.5f, kOpeningHeight - 0.1f})
        m.append(prim::box({kOpening, 0.08f, 0.07f}, iron), at({0, y, 0}));
    return m;
}

void warehouse(eng::Scene& scene, TownParts& parts, eng::SceneObject& row, const WarehouseLayout& w, int index) {
    const Looks& l = looks();
    const vec4 color = kLevelColors[(w.level - 1) % 5];
    TownWarehouse out;
    out.settings = w;

    auto& gudang = piece(scene, kNamaGudang, row, shedMesh(color), {l.metal}, w.position);
    gudang.layer = eng::layers::kInteract;
    // The blocking box round the whole shed; an auction makes it a trigger and the won shed
    // gets a collider of its own mesh instead.
    boxCollider(gudang, {0, kHeight * 0.5f, -kDepth * 0.5f}, {kWidth + 0.1f, kHeight, kDepth + 0.1f});
    out.gudang = &gudang;
    // The floor slab stays solid in every state, so a lot placed during the auction (when the
    // box round the shed is only a trigger) comes to rest on the visible floor.
    auto& lantai = node(scene, "Lantai Gudang", gudang, {0, 0.05f, -kDepth * 0.5f});
    boxCollider(lantai, vec3(0.0f), {kWidth, 0.1f, kDepth});
    markStatic(parts, lantai);

    auto& tralis = piece(scene, "Tralis", gudang, grillMesh(), {l.plain}, {0, 0, 0.15f});
    out.tralis = &tralis;

    // Level lamps and a coloured board over the door.
    auto& papan = piece(scene, "Papan Level", gudang, prim::box({3.2f, 0.6f, 0.1f}, color * 0.6f), {l.plain},
                        {0, kOpeningHeight + 0.6f, 0.2f});
    eng::Mesh pips;
    for (int i = 0; i < w.level; ++i)
        pips.append(prim::sphere(0.12f, 8, 5, {1.0f, 0.9f, 0.5f, 1.0f}, false), at({-0.8f + 0.4f * static_cast<float>(i), 0, 0.08f}));
    piece(scene, "Lampu Level", papan, std::move(pips), {l.lamp});

    // The stage beside the door, the auctioneer on it facing the yard; rivals and the player in front.
    auto& panggung = piece(scene, "Panggung", gudang, prim::box({2.2f, 0.4f, 1.8f}, {0.55f, 0.35f, 0.22f, 1.0f}, {2, 1}),
                           {l.wood}, {kWidth * 0.5f - 1.1f, 0.21f, 2.0f});
    boxCollider(panggung, vec3(0.0f), {2.2f, 0.4f, 1.8f});
    markStatic(parts, panggung);
    PersonLook juru;
    juru.shirt = {0.15f, 0.15f, 0.2f, 1};
    juru.trousers = {0.12f, 0.12f, 0.15f, 1};
    juru.cap = true;
    juru.longSleeves = true;
    juru.build = 1.15f;
    out.tukangLelang = &person(scene, "Tukang Lelang", gudang, {kWidth * 0.5f - 1.1f, 0.41f, 2.0f}, 108.0f, juru);
    out.tukangLelang->setActive(false);

    const vec4 shirts[3] = {{0.8f, 0.35f, 0.3f, 1}, {0.3f, 0.6f, 0.4f, 1}, {0.9f, 0.75f, 0.3f, 1}};
    for (int i = 0; i < 3; ++i) {
        PersonLook rival;
        rival.shirt = shirts[(i + index) % 3];
        rival.trousers = {0.25f + 0.05f * static_cast<float>(i), 0.22f, 0.3f, 1};
        rival.height = 1.62f + 0.08f * static_cast<float>((i + index) % 3);
        // Not three brothers: hair, sleeves and build differ along the row.
        const PersonLook::Hair hair[3] = {PersonLook::Hair::Short, PersonLook::Hair::Long, PersonLook::Hair::Hijab};
        rival.hairStyle = hair[(i + 2 * index) % 3];
        if (rival.hairStyle == PersonLook::Hair::Hijab) rival.hair = {0.35f, 0.3f, 0.55f, 1};
        rival.longSleeves = (i + index) % 2 == 1;
        rival.build = 0.92f + 0.08f * static_cast<float>((i + index) % 3);
        rival.skin = vec4(0.86f, 0.66f, 0.5f, 1) * (0.86f + 0.07f * static_cast<float>((i + 2 * index) % 3));
        rival.skin.a = 1.0f;
        auto& npc = personInParts(scene, "Npc Lelang", gudang, {-2.8f + 1.2f * static_cast<float>(i), 0.0f, 4.6f + 0.3f * static_cast<float>(i % 2)},
                                  -20.0f + 10.0f * static_cast<float>(i), rival, {kPieceBody, kPieceHair});
        npc.setActive(false);
        out.npcLelang.push_back(&npc);
    }
    // Back in the yard, looking in at the lot through the grill and turned a little towards
    // the stage, so the auctioneer and the rivals in front are all in view while bidding.
    out.posisiPlayer = &node(scene, "Posisi Player", gudang, {0.0f, 0.05f, 6.5f}, -8.0f);

    parts.warehouses.push_back(out);
}

}  // namespace

void buildWarehouses(eng::Scene& scene, TownParts& parts) {
    auto& row = scene.create("Gudang", parts.root);
    // A concrete yard in front of the row.
    float minX = 1e9f, maxX = -1e9f, z = 0.0f;
    for (const auto& w : parts.layout.warehouses) {
        minX = std::min(minX, w.position.x);
        maxX = std::max(maxX, w.position.x);
        z = w.position.z;
    }
    const float len = maxX - minX + 16.0f;
    // Its underside a little below the pavement's, so the two never share a plane.
    auto& yard = piece(scene, "Halaman Gudang", row, prim::box({len, 0.08f, 6.0f}, {0.52f, 0.52f, 0.5f, 1.0f}, {len / 3, 2}),
                       {looks().plain}, {(minX + maxX) * 0.5f, 0.02f, z + 3.0f});
    boxCollider(yard, vec3(0.0f), {len, 0.08f, 6.0f});
    markStatic(parts, yard);
    int i = 0;
    for (const auto& w : parts.layout.warehouses) warehouse(scene, parts, row, w, i++);
}

}  // namespace lapak::town
