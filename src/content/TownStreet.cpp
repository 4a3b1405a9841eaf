// The ground, the main street along X with its pavements, the neighbours' houses, the home,
// the bus stops and their arrival points, and the points the town's people walk between.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/Town.h"
#include "content/TownKit.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/player/ColliderEvent.h"

namespace lapak::town {

using glm::vec3;
using glm::vec4;
namespace prim = eng::prim;

namespace {

// A tree's crown reaches down to eye height: this far from a door's edge it hides nothing.
constexpr float kTreeClear = 3.5f;

float distanceToEntrance(const TownEntrance& e, float x, float z) {
    const float dx = std::max(std::abs(x - e.centre.x) - e.halfWidth, 0.0f);
    const float dz = z - e.centre.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The x nearest `x` along the pavement line `z` that keeps clear of every entrance, if any.
std::optional<float> clearOfEntrances(const std::vector<TownEntrance>& entrances, float x, float z) {
    auto clear = [&](float at) {
        return std::all_of(entrances.begin(), entrances.end(),
                           [&](const TownEntrance& e) { return distanceToEntrance(e, at, z) >= kTreeClear; });
    };
    if (clear(x)) return x;
    std::optional<float> best;
    for (const TownEntrance& e : entrances) {
        const float dz = z - e.centre.z;
        const float reach = e.halfWidth + std::sqrt(std::max(kTreeClear * kTreeClear - dz * dz, 0.0f)) + 0.05f;
        for (float at : {e.centre.x - reach, e.centre.x + reach})
            if (clear(at) && (!best || std::abs(at - x) < std::abs(*best - x))) best = at;
    }
    // A spot moved further than half the spacing would crowd its neighbour: leave it out.
    if (best && std::abs(*best - x) > 4.0f) return std::nullopt;
    return best;
}

// The street runs along X with its middle at z = 8; pavements on both sides.
constexpr float kStreetZ = 8.0f;
constexpr float kStreetX0 = -60.0f, kStreetX1 = 125.0f;

// A house for the street's background: walls, a hipped roof, door, windows and an awning.
void house(eng::Scene& scene, TownParts& parts, eng::SceneObject& parent, const std::string& name, vec3 pos,
           float yaw, vec3 size, vec4 wallColor, vec4 roofColor, vec4 awningColor) {
    const Looks& l = looks();
    auto& h = node(scene, name, parent, pos, yaw);
    eng::Mesh walls = prim::box(size, wallColor, {size.x / 3.0f, size.y / 3.0f});
    walls.append(prim::box({size.x + 0.3f, 0.25f, size.z + 0.3f}, wallColor * 0.85f), at({0, size.y * 0.5f - 0.1f, 0}));
    auto& body = piece(scene, "Dinding", h, std::move(walls), {l.wall}, {0, size.y * 0.5f, 0});
    boxCollider(body, vec3(0.0f), size);
    markStatic(parts, body);

    eng::Mesh roof;
    const float roofH = size.x * 0.28f;
    // A four-sided cone turned a quarter is a hipped roof; stretched to the house's plan.
    roof.append(prim::cone(0.7071f, 1.0f, 4, roofColor),
                glm::rotate(at({0, size.y + roofH * 0.5f, 0}, 0.0f, {size.x + 0.6f, roofH, size.z + 0.6f}),
                            glm::radians(45.0f), vec3(0, 1, 0)));
    roof.flatShade();
    piece(scene, "Atap", h, std::move(roof), {l.roof});

    eng::Mesh trims;
    const float front = size.z * 0.5f;
    trims.append(prim::box({1.2f, 2.2f, 0.12f}, {0.35f, 0.24f, 0.18f, 1.0f}), at({0, 1.11f, front + 0.02f}));
    glm::mat4 awning = at({0, 2.7f, front + 0.7f});
    awning = glm::rotate(awning, glm::radians(18.0f), vec3(1, 0, 0));
    trims.append(prim::box({size.x * 0.9f, 0.12f, 1.5f}, awningColor), awning);
    piece(scene, "Depan", h, std::move(trims), {l.plain});
    eng::Mesh glass;
    for (float s : {-1.0f, 1.0f}) {
        const float x = s * size.x * 0.28f;
        if (size.y > 5.0f) glass.append(prim::box({1.3f, 1.0f, 0.1f}), at({x, size.y - 1.6f, front + 0.02f}));
        glass.append(prim::box({1.1f, 1.2f, 0.1f}), at({x, 1.3f, front + 0.02f}));
    }
    piece(scene, "Jendela", h, std::move(glass), {l.glass});
}

// A bus shelter facing +Z: posts, a sloping roof, a bench and the round sign on a pole.
eng::SceneObject& busStop(eng::Scene& scene, TownParts& parts, eng::SceneObject& parent, vec3 pos, float yaw) {
    const Looks& l = looks();
    const vec4 frame{0.2f, 0.45f, 0.3f, 1.0f};
    eng::Mesh m;
    for (float x : {-1.6f, 1.6f}) m.append(prim::box({0.1f, 2.6f, 0.1f}, frame), at({x, 1.3f, -0.6f}));
    for (float x : {-1.6f, 1.6f}) m.append(prim::box({0.1f, 2.4f, 0.1f}, frame), at({x, 1.2f, 0.6f}));
    glm::mat4 roof = at({0, 2.6f, 0});
    roof = glm::rotate(roof, glm::radians(-6.0f), vec3(1, 0, 0));
    m.append(prim::box({3.6f, 0.1f, 1.6f}, {0.85f, 0.3f, 0.2f, 1.0f}), roof);
    m.append(prim::box({3.2f, 1.8f, 0.05f}, {0.7f, 0.8f, 0.85f, 1.0f}), at({0, 1.4f, -0.62f}));
    m.append(prim::box({2.8f, 0.08f, 0.45f}, {0.55f, 0.38f, 0.25f, 1.0f}), at({0, 0.48f, -0.3f}));
    for (float x : {-1.2f, 1.2f}) m.append(prim::box({0.08f, 0.45f, 0.4f}, {0.3f, 0.3f, 0.3f, 1.0f}), at({x, 0.23f, -0.3f}));
    m.append(prim::cylinder(0.05f, 2.8f, 8, {0.6f, 0.6f, 0.62f, 1.0f}), at({2.2f, 1.4f, 0.5f}));
    m.append(prim::cylinder(0.35f, 0.06f, 14, {0.15f, 0.35f, 0.75f, 1.0f}), glm::rotate(at({2.2f, 2.8f, 0.5f}), glm::radians(90.0f), vec3(1, 0, 0)));
    m.append(prim::box({0.4f, 0.12f, 0.08f}, {0.98f, 0.98f, 0.98f, 1.0f}), at({2.2f, 2.8f, 0.55f}));
    auto& halte = piece(scene, kNamaHalte, parent, std::move(m), {l.plain}, pos, yaw);
    halte.layer = eng::layers::kInteract;
    boxCollider(halte, {0.3f, 1.4f, 0}, {4.4f, 2.8f, 1.6f});
    markStatic(parts, halte);
    parts.halte.push_back(&halte);
    // The bus halts in the near lane in front of the shelter, driving east.
    const vec3 world = halte.transform.worldMatrix() * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    parts.berhentiBis.push_back(&node(scene, "Berhenti Bis", parent, {world.x, 0.0f, kStreetZ - 1.9f}, -90.0f));
    return halte;
}

void ground(eng::Scene& scene, TownParts& parts, eng::SceneObject& kota) {
    const Looks& l = looks();
    auto& tanah = piece(scene, "Tanah", kota, prim::plane({320.0f, 200.0f}, vec4(1.0f), {80, 50}, 4), {l.ground},
                        {30.0f, -0.02f, 0});
    // Solid only inside the town fence: the navmesh is built from it, and nobody walks past the fence.
    boxCollider(tanah, {3.0f, -0.5f, 3.0f}, {192.0f, 1.0f, 60.0f});
    markStatic(parts, tanah);

    const float len = kStreetX1 - kStreetX0, mid = (kStreetX0 + kStreetX1) * 0.5f;
    eng::Mesh road = prim::plane({len, 8.0f}, vec4(1.0f), {len / 4.0f, 2});
    auto& jalan = piece(scene, "Jalan", kota, std::move(road), {l.road}, {mid, 0.0f, kStreetZ});
    eng::Mesh lines;
    for (float x = kStreetX0 + 2.0f; x < kStreetX1; x += 4.0f)
        lines.append(prim::box({2.0f, 0.02f, 0.18f}, {0.95f, 0.93f, 0.85f, 1.0f}), at({x - mid, 0.01f, 0}));
    piece(scene, "Marka", jalan, std::move(lines), {l.plain});
    // Pavements: a step up from the road, wide on the shop's side.
    for (const auto& [z, depth] : std::array<std::pair<float, float>, 2>{{{2.15f, 3.7f}, {13.5f, 3.0f}}}) {
        auto& trotoar = piece(scene, "Trotoar", kota, prim::box({len, 0.16f, depth}, {0.8f, 0.78f, 0.74f, 1.0f}, {len / 2.0f, 1}),
                              {l.plain}, {mid, 0.08f, z});
        boxCollider(trotoar, vec3(0.0f), {len, 0.16f, depth});
        markStatic(parts, trotoar);
    }
}

}  // namespace

void buildGround(eng::Scene& scene, TownParts& parts) { ground(scene, parts, *parts.root); }

void buildStreet(eng::Scene& scene, TownParts& parts) {
    auto& jalan = scene.create("Jalan Raya", parts.root);
    parts.jalanRaya = &jalan;

    // Neighbours along the shop's side and across the street.
    struct House {
        float x, width, height;
        vec4 wall, roof, awning;
    };
    const std::array<House, 4> near{{
        {-20.0f, 8.0f, 6.0f, {0.96f, 0.86f, 0.62f, 1}, {0.72f, 0.3f, 0.22f, 1}, {0.2f, 0.55f, 0.5f, 1}},
        {-30.0f, 8.0f, 7.0f, {0.7f, 0.84f, 0.9f, 1}, {0.45f, 0.3f, 0.26f, 1}, {0.9f, 0.45f, 0.2f, 1}},
        {20.0f, 8.0f, 6.5f, {0.98f, 0.78f, 0.7f, 1}, {0.6f, 0.24f, 0.2f, 1}, {0.95f, 0.8f, 0.3f, 1}},
        {30.0f, 7.0f, 6.0f, {0.86f, 0.92f, 0.74f, 1}, {0.35f, 0.38f, 0.45f, 1}, {0.8f, 0.25f, 0.25f, 1}},
    }};
    for (const House& h : near)
        house(scene, parts, jalan, "Rumah Tetangga", {h.x, 0.0f, -6.0f}, 0.0f, {h.width, h.height, 9.0f}, h.wall, h.roof, h.awning);
    const std::array<House, 4> across{{
        {-34.0f, 8.0f, 6.5f, {0.95f, 0.93f, 0.88f, 1}, {0.68f, 0.36f, 0.2f, 1}, {0.3f, 0.45f, 0.75f, 1}},
        {-24.0f, 7.0f, 6.0f, {0.93f, 0.75f, 0.55f, 1}, {0.5f, 0.28f, 0.22f, 1}, {0.35f, 0.6f, 0.3f, 1}},
        {44.0f, 9.0f, 7.0f, {0.8f, 0.86f, 0.95f, 1}, {0.4f, 0.3f, 0.3f, 1}, {0.9f, 0.6f, 0.2f, 1}},
        {58.0f, 8.0f, 6.0f, {0.97f, 0.88f, 0.8f, 1}, {0.55f, 0.25f, 0.25f, 1}, {0.25f, 0.5f, 0.7f, 1}},
    }};
    for (const House& h : across)
        house(scene, parts, jalan, "Rumah Tetangga", {h.x, 0.0f, 22.0f}, 180.0f, {h.width, h.height, 9.0f}, h.wall, h.roof, h.awning);

    // The player's home at the west end of the street, with its own bus stop.
    house(scene, parts, jalan, "Rumah", {-46.0f, 0.0f, -6.0f}, 0.0f, {9.0f, 5.5f, 8.0f}, {0.98f, 0.95f, 0.85f, 1},
          {0.3f, 0.45f, 0.35f, 1}, {0.85f, 0.35f, 0.3f, 1});

    // Bus stops: by the shop, at home, at the warehouses; each arrival point faces the stop's street side.
    busStop(scene, parts, jalan, {14.0f, 0.16f, 2.6f}, 0.0f);
    busStop(scene, parts, jalan, {-40.0f, 0.16f, 2.6f}, 0.0f);
    busStop(scene, parts, jalan, {37.0f, 0.16f, 2.6f}, 0.0f);
    parts.posisiStore = &node(scene, "Posisi Toko", jalan, {12.0f, 0.2f, 4.2f}, 90.0f);
    parts.posisiRumah = &node(scene, "Posisi Rumah", jalan, {-42.0f, 0.2f, 4.2f}, 20.0f);
    parts.posisiGudang = &node(scene, "Posisi Gudang", jalan, {39.0f, 0.2f, 4.2f}, -90.0f);
    // Places the bus does not serve yet: far ends of the street.
    parts.posisiBlackMarket = &node(scene, "Posisi Black Market", jalan, {-55.0f, 0.2f, 8.0f}, -90.0f);
    parts.posisiStadion = &node(scene, "Posisi Stadion", jalan, {120.0f, 0.2f, 8.0f}, 90.0f);
    // The shop's stop has a volume in front of it that the first trip's tutorial listens to.
    auto& th = node(scene, "Trigger Halte", jalan, {14.0f, 1.0f, 3.4f});
    th.layer = eng::layers::kIgnoreRaycast;
    boxCollider(th, vec3(0.0f), {4.0f, 2.0f, 2.0f}, true);
    th.add<ColliderEvent>().tagName = "Player";
    parts.triggerHalte = &th;

    // People's points.
    const TownLayout& t = parts.layout;
    parts.posisiSpawn1 = &node(scene, "Posisi Spawn 1", jalan, t.spawnPoints[0]);
    parts.posisiSpawn2 = &node(scene, "Posisi Spawn 2", jalan, t.spawnPoints[1]);
    for (std::size_t i = 0; i < t.entryPoints.size(); ++i) {
        // Buyers take the entry point's rotation on arrival: they face the shop.
        auto& e = node(scene, "Tujuan Awal " + std::to_string(i + 1), jalan, t.entryPoints[i]);
        parts.tujuanAwal.push_back(&e);
    }
    for (std::size_t i = 0; i < t.wayPoints.size(); ++i)
        parts.listWayPoint.push_back(&node(scene, "Way Point " + std::to_string(i + 1), jalan, t.wayPoints[i]));

    // Lamps along both pavements (the trees come once the buildings' entrances are known).
    for (float x = -44.0f; x < 120.0f; x += 16.0f) lampPost(scene, parts, jalan, {x, 0.16f, 3.6f}, 0.0f);
    for (float x = -36.0f; x < 120.0f; x += 16.0f) lampPost(scene, parts, jalan, {x, 0.16f, 12.4f}, 180.0f);
}

void buildStreetTrees(eng::Scene& scene, TownParts& parts) {
    if (!parts.jalanRaya) return;
    eng::SceneObject& jalan = *parts.jalanRaya;
    const auto plant = [&](float x, float z, float height) {
        if (const auto spot = clearOfEntrances(parts.entrances, x, z)) tree(scene, parts, jalan, {*spot, 0.16f, z}, height);
    };
    // Along both pavements, leaving the shop front, the stops and every door clear.
    int i = 0;
    for (float x = -56.0f; x < 122.0f; x += 9.0f, ++i) {
        if (std::abs(x + 3.0f) < 12.0f || std::abs(x - 14.0f) < 3.0f || std::abs(x + 40.0f) < 3.0f || std::abs(x - 37.0f) < 3.0f || x > 36.0f)
            continue;
        plant(x, 0.9f, 4.5f + 0.6f * static_cast<float>(i % 3));
    }
    i = 0;
    for (float x = -52.0f; x < 122.0f; x += 11.0f, ++i) plant(x, 15.6f, 4.0f + 0.5f * static_cast<float>((i + 1) % 3));
}

}  // namespace lapak::town
