// Across the street from the shop: Bang Jon's food stall, the bank with Bela at the counter and
// the clinic where a fainted player wakes; and Kakek, the old man, by the shop door.
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/Town.h"
#include "content/TownKit.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace lapak::town {

using glm::vec3;
using glm::vec4;
namespace prim = eng::prim;

namespace {

// Records where people walk up to `building`: `local` is the middle of its door or counter.
void entrance(TownParts& parts, const std::string& name, const eng::SceneObject& building, vec3 local, float halfWidth) {
    const vec3 world = building.transform.worldMatrix() * glm::vec4(local, 1.0f);
    parts.entrances.push_back({name, world, halfWidth});
}

// People the player talks to: on the character layer, with a body the ray can hit.
eng::SceneObject& character(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, vec3 pos,
                            float yaw, const PersonLook& look) {
    auto& p = person(scene, name, parent, pos, yaw, look);
    p.layer = eng::layers::kCharacter;
    auto& capsule = p.add<eng::CapsuleCollider>();
    capsule.radius = 0.32f;
    capsule.height = look.height;
    capsule.center = {0, look.height * 0.5f, 0};
    return p;
}

// Fronts face local +Z; the street side gets them with a yaw of 180.
// The stall's glass case and the cook stand at opposite ends of the counter.
constexpr float kCaseX = 1.0f, kCookX = -1.0f;

void foodStall(eng::Scene& scene, TownParts& parts, vec3 pos) {
    const Looks& l = looks();
    auto& warteg = node(scene, "Warteg", *parts.root, pos, 180.0f);
    const vec4 wood{0.6f, 0.42f, 0.26f, 1.0f};
    auto& counter = piece(scene, "Meja Warteg", warteg, prim::box({3.6f, 1.0f, 0.7f}, wood, {3, 1}), {l.wood}, {0, 0.5f, 0.9f});
    entrance(parts, "Warteg", warteg, {0, 0, 1.25f}, 1.8f);
    boxCollider(counter, vec3(0.0f), {3.6f, 1.0f, 0.7f});
    markStatic(parts, counter);
    eng::Mesh stall;
    // Glass case of dishes on one end of the counter, so the cook behind the other end shows
    // from the waist up; the canopy on four posts, the back wall.
    stall.append(prim::box({1.4f, 0.45f, 0.5f}, {0.75f, 0.85f, 0.9f, 1.0f}), at({kCaseX, 1.23f, 0.9f}));
    const vec4 dishes[] = {{0.9f, 0.6f, 0.2f, 1}, {0.4f, 0.7f, 0.3f, 1}, {0.8f, 0.3f, 0.2f, 1}, {0.95f, 0.9f, 0.7f, 1}, {0.6f, 0.4f, 0.25f, 1}};
    for (int i = 0; i < 3; ++i) stall.append(prim::cylinder(0.18f, 0.08f, 10, dishes[i]), at({kCaseX - 0.44f + 0.44f * i, 1.06f, 0.9f}));
    for (int i = 3; i < 5; ++i) stall.append(prim::cylinder(0.16f, 0.05f, 10, dishes[i]), at({-0.35f + 0.38f * (i - 3), 1.03f, 1.0f}));
    for (float x : {-1.9f, 1.9f})
        for (float z : {-1.4f, 1.3f}) stall.append(prim::box({0.1f, 2.72f, 0.1f}, wood * 0.8f), at({x * 0.99f, 1.34f, z}));
    for (int i = 0; i < 8; ++i) {
        glm::mat4 m = at({-1.75f + 0.5f * i, 2.8f, 0.0f});
        m = glm::rotate(m, glm::radians(-8.0f), vec3(1, 0, 0));
        stall.append(prim::box({0.5f, 0.08f, 3.4f}, i % 2 ? vec4(0.95f, 0.95f, 0.9f, 1) : vec4(0.2f, 0.5f, 0.3f, 1)), m);
    }
    stall.append(prim::box({3.9f, 2.6f, 0.1f}, {0.9f, 0.85f, 0.7f, 1.0f}), at({0, 1.3f, -1.45f}));
    stall.append(prim::box({2.2f, 0.5f, 0.06f}, {0.2f, 0.5f, 0.3f, 1.0f}), at({0, 2.35f, 1.36f}));
    stall.append(prim::cylinder(0.25f, 0.4f, 10, {0.7f, 0.7f, 0.72f, 1.0f}), at({1.2f, 1.2f, -0.9f}));
    stall.append(prim::box({0.8f, 0.8f, 0.5f}, wood * 0.9f), at({1.2f, 0.41f, -0.9f}));
    // The kettle on its stove by the back wall, where the cook turns for the drinks.
    const vec4 steel{0.75f, 0.76f, 0.78f, 1.0f};
    stall.append(prim::box({0.6f, 0.8f, 0.45f}, wood * 0.9f), at({0.1f, 0.41f, -1.0f}));
    stall.append(prim::box({0.5f, 0.08f, 0.36f}, {0.2f, 0.2f, 0.22f, 1.0f}), at({0.1f, 0.85f, -1.0f}));
    stall.append(prim::cylinder(0.14f, 0.2f, 12, steel), at({0.1f, 0.99f, -1.0f}));
    stall.append(prim::cone(0.13f, 0.08f, 12, steel), at({0.1f, 1.13f, -1.0f}));
    stall.append(prim::sphere(0.03f, 6, 4, {0.1f, 0.1f, 0.1f, 1.0f}), at({0.1f, 1.18f, -1.0f}));
    stall.append(prim::box({0.2f, 0.04f, 0.04f}, steel), glm::rotate(at({0.28f, 1.04f, -1.0f}), glm::radians(35.0f), vec3(0, 0, 1)));
    stall.append(prim::box({0.04f, 0.14f, 0.04f}, {0.1f, 0.1f, 0.1f, 1.0f}), at({-0.07f, 1.04f, -1.0f}));
    auto& body = piece(scene, "Warung", warteg, std::move(stall), {l.plain});
    boxCollider(body, {0, 1.3f, -1.45f}, {3.9f, 2.6f, 0.1f});
    markStatic(parts, body);
    // Benches for eaters in front.
    eng::Mesh bench = prim::box({3.0f, 0.08f, 0.4f}, wood);
    for (float x : {-1.3f, 1.3f}) bench.append(prim::box({0.08f, 0.45f, 0.35f}, wood * 0.8f), at({x, -0.25f, 0}));
    auto& bangku = piece(scene, "Bangku", warteg, std::move(bench), {l.wood}, {0, 0.48f, 2.0f});
    boxCollider(bangku, {0, -0.2f, 0}, {3.0f, 0.55f, 0.4f});
    markStatic(parts, bangku);
    // The lamp hangs under the canopy behind its front board, a metre over the cook's eyes and
    // in front of him: at night it lights his face without sitting between him and a customer.
    auto& lamp = piece(scene, "Lampu Warteg", warteg, prim::sphere(0.15f, 8, 5), {l.lamp}, {kCookX + 0.5f, 2.55f, 0.9f});
    auto& light = lamp.add<eng::Light>();
    light.type = eng::Light::Type::Point;
    light.color = {1.0f, 0.85f, 0.6f};
    light.intensity = 0.7f;
    light.range = 6.0f;

    PersonLook jon;
    jon.shirt = {0.9f, 0.55f, 0.2f, 1};
    jon.skin = {0.72f, 0.52f, 0.38f, 1};
    jon.apron = true;
    jon.cap = true;
    jon.height = 1.72f;
    parts.bangJon = &character(scene, kNamaBangJon, warteg, {kCookX, 0.0f, 0.15f}, 180.0f, jon);
}

void bank(eng::Scene& scene, TownParts& parts, vec3 pos) {
    const Looks& l = looks();
    auto& b = node(scene, "Bank ABC", *parts.root, pos, 180.0f);
    const vec4 wall{0.85f, 0.88f, 0.95f, 1.0f};
    const float h = 4.0f;
    slab(scene, parts, "Dinding Bank", b, {0, h * 0.5f, -3.5f}, {10.0f, h, 0.3f}, wall, l.wall);
    for (float s : {-1.0f, 1.0f}) {
        // Between the back and front walls, not through them: no face shares a plane.
        slab(scene, parts, "Dinding Bank", b, {s * 4.85f, h * 0.5f, 0}, {0.3f, h, 6.7f}, wall, l.wall);
        slab(scene, parts, "Dinding Bank", b, {s * 3.25f, h * 0.5f, 3.5f}, {3.5f, h, 0.3f}, wall, l.wall);
    }
    slab(scene, parts, "Dinding Bank", b, {0, 3.5f, 3.5f}, {3.0f, 1.0f, 0.3f}, wall, l.wall);
    entrance(parts, "Bank ABC", b, {0, 0, 3.65f}, 1.5f);
    slab(scene, parts, "Atap Bank", b, {0, h + 0.15f, 0}, {10.4f, 0.3f, 7.4f}, wall * 0.8f, l.wall);
    auto& lantai = piece(scene, "Lantai Bank", b, prim::box({9.4f, 0.09f, 6.8f}, vec4(1.0f), {5, 4}), {l.floor}, {0, 0.055f, 0});
    boxCollider(lantai, vec3(0.0f), {9.4f, 0.09f, 6.8f});
    markStatic(parts, lantai);
    // The teller's counter with a glass screen, the bank's blue band and name board outside.
    auto& counter = piece(scene, "Loket", b, prim::box({6.0f, 1.1f, 0.6f}, {0.3f, 0.4f, 0.6f, 1.0f}), {l.plain}, {0, 0.55f, -0.6f});
    boxCollider(counter, vec3(0.0f), {6.0f, 1.1f, 0.6f});
    markStatic(parts, counter);
    eng::Mesh deco;
    deco.append(prim::box({10.4f, 0.5f, 0.1f}, {0.15f, 0.3f, 0.7f, 1.0f}), at({0, h - 0.5f, 3.7f}));
    deco.append(prim::box({3.0f, 0.6f, 0.12f}, {0.98f, 0.85f, 0.25f, 1.0f}), at({0, h - 0.5f, 3.76f}));
    deco.append(prim::box({6.0f, 0.05f, 0.7f}, {0.9f, 0.9f, 0.85f, 1.0f}), at({0, 1.13f, -0.6f}));
    piece(scene, "Hiasan Bank", b, std::move(deco), {l.plain});
    auto& lamp = piece(scene, "Lampu Bank", b, prim::cylinder(0.3f, 0.08f, 10), {l.lamp}, {0, h - 0.1f, 0});
    auto& light = lamp.add<eng::Light>();
    light.type = eng::Light::Type::Point;
    light.intensity = 0.8f;
    light.range = 7.0f;
    PersonLook bela;
    bela.shirt = {0.95f, 0.95f, 0.97f, 1};
    bela.trousers = {0.15f, 0.2f, 0.4f, 1};
    bela.hair = {0.08f, 0.06f, 0.05f, 1};
    bela.height = 1.6f;
    parts.bela = &character(scene, kNamaBela, b, {0, 0.1f, -1.5f}, 180.0f, bela);
}

void clinic(eng::Scene& scene, TownParts& parts, vec3 pos) {
    const Looks& l = looks();
    auto& c = node(scene, "Puskesmas", *parts.root, pos, 180.0f);
    parts.puskesmas = &c;
    const vec3 size{10.0f, 4.5f, 8.0f};
    auto& body = piece(scene, "Gedung Puskesmas", c, prim::box(size, {0.97f, 0.97f, 0.95f, 1.0f}, {3, 1.5f}), {l.wall},
                       {0, size.y * 0.5f, 0});
    boxCollider(body, vec3(0.0f), size);
    markStatic(parts, body);
    eng::Mesh deco;
    const float front = size.z * 0.5f + 0.03f;
    const vec4 red{0.85f, 0.15f, 0.15f, 1.0f};
    deco.append(prim::box({0.5f, 1.6f, 0.1f}, red), at({3.0f, 3.3f, front}));
    deco.append(prim::box({1.6f, 0.5f, 0.12f}, red), at({3.0f, 3.3f, front}));
    deco.append(prim::box({1.6f, 2.3f, 0.1f}, {0.55f, 0.7f, 0.8f, 1.0f}), at({-1.0f, 1.16f, front}));
    entrance(parts, "Puskesmas", c, {-1.0f, 0, front}, 0.8f);
    deco.append(prim::box({10.4f, 0.25f, 8.4f}, {0.3f, 0.55f, 0.4f, 1.0f}), at({0, size.y + 0.12f, 0}));
    deco.append(prim::box({10.1f, 0.3f, 0.12f}, {0.3f, 0.55f, 0.4f, 1.0f}), at({0, 0.17f, front}));
    piece(scene, "Hiasan Puskesmas", c, std::move(deco), {l.plain});
    // Where the fainted player comes to: out of the door, facing the street.
    parts.spawnPuskesmas = &node(scene, "Spawn Puskesmas", c, {-1.0f, 0.2f, size.z * 0.5f + 1.5f}, 180.0f);
}

}  // namespace

void buildServices(eng::Scene& scene, TownParts& parts) {
    foodStall(scene, parts, {-10.0f, 0.0f, 18.0f});
    bank(scene, parts, {4.0f, 0.0f, 19.5f});
    clinic(scene, parts, {22.0f, 0.0f, 20.0f});

    PersonLook kakek;
    kakek.shirt = {0.55f, 0.45f, 0.35f, 1};
    kakek.trousers = {0.3f, 0.28f, 0.25f, 1};
    kakek.hair = {0.88f, 0.88f, 0.86f, 1};
    kakek.skin = {0.78f, 0.6f, 0.47f, 1};
    kakek.cap = true;
    kakek.stoop = true;
    kakek.height = 1.6f;
    // By the shop front, turned to where a new game starts.
    parts.kakek = &character(scene, kNamaKakek, *parts.toko, {-4.2f, 0.16f, 3.2f}, 123.0f, kakek);
}

}  // namespace lapak::town
