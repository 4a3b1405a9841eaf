// The shop: a one-storey house on the main street with a flat roof. Three inner walls split
// it into the first room and the rooms a bigger shop takes over; the bed and the computer
// stand in the first room, the display stands in the order the stand upgrade adds them.
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/Town.h"
#include "content/TownKit.h"
#include "engine/Scene.h"
#include "engine/nav/NavStatic.h"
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

// Inside of the shop: x from -10 to 10, z from -12 (back) to 0 (front, facing the street).
constexpr float kHeight = 4.0f;
constexpr float kWall = 0.3f;
constexpr float kDoorLeft = -8.0f, kDoorRight = -6.0f, kDoorHeight = 2.6f;

const vec4 kWallColor{0.98f, 0.9f, 0.72f, 1.0f};
const vec4 kInnerColor{0.95f, 0.95f, 0.9f, 1.0f};
const vec4 kTrim{0.36f, 0.26f, 0.2f, 1.0f};

void outerWalls(eng::Scene& scene, TownParts& parts, eng::SceneObject& toko) {
    const Looks& l = looks();
    const float h2 = kHeight * 0.5f;
    // Back and sides.
    slab(scene, parts, "Dinding Belakang", toko, {0, h2, -12.0f - kWall * 0.5f}, {20.0f + 2 * kWall, kHeight, kWall}, kWallColor, l.wall);
    slab(scene, parts, "Dinding Kiri", toko, {-10.0f - kWall * 0.5f, h2, -6.0f}, {kWall, kHeight, 12.0f}, kWallColor, l.wall);
    slab(scene, parts, "Dinding Kanan", toko, {10.0f + kWall * 0.5f, h2, -6.0f}, {kWall, kHeight, 12.0f}, kWallColor, l.wall);
    // Front: the door opening in the first room, windows on the other two.
    const float z = kWall * 0.5f;
    const float leftW = kDoorLeft + 10.0f + kWall;
    slab(scene, parts, "Dinding Depan", toko, {-10.0f - kWall + leftW * 0.5f, h2, z}, {leftW, kHeight, kWall}, kWallColor, l.wall);
    const float rightW = 10.0f + kWall - kDoorRight;
    slab(scene, parts, "Dinding Depan", toko, {kDoorRight + rightW * 0.5f, h2, z}, {rightW, kHeight, kWall}, kWallColor, l.wall);
    const float lintelH = kHeight - kDoorHeight;
    slab(scene, parts, "Ambang Pintu", toko, {(kDoorLeft + kDoorRight) * 0.5f, kDoorHeight + lintelH * 0.5f, z},
         {kDoorRight - kDoorLeft, lintelH, kWall}, kWallColor, l.wall);

    // Door frame, shop windows, the name board over the door and a striped awning: looks only.
    // No face of a trim lies in the plane of a wall face it overlaps (the two would flicker):
    // the frame stands inside the opening, the top band reaches into the roof, and the skirting
    // runs along the street face only, ending in the jambs.
    eng::Mesh trims;
    const float frame = 0.12f, jambTop = kDoorHeight - frame, jambBottom = -0.05f;
    for (float x : {kDoorLeft + frame * 0.5f, kDoorRight - frame * 0.5f})
        trims.append(prim::box({frame, jambTop - jambBottom, 0.4f}, kTrim), at({x, (jambTop + jambBottom) * 0.5f, z}));
    trims.append(prim::box({kDoorRight - kDoorLeft, frame, 0.4f}, kTrim), at({-7.0f, kDoorHeight - frame * 0.5f, z}));
    trims.append(prim::box({20.8f, 0.38f, 0.5f}, kWallColor * 0.82f), at({0, kHeight - 0.11f, z}));
    const float skirtZ = 0.325f, skirtEnd = 10.4f;
    const float leftEnd = kDoorLeft + frame * 0.5f, rightEnd = kDoorRight - frame * 0.5f;
    trims.append(prim::box({leftEnd + skirtEnd, 0.25f, 0.15f}, kWallColor * 0.75f), at({(leftEnd - skirtEnd) * 0.5f, 0.12f, skirtZ}));
    trims.append(prim::box({skirtEnd - rightEnd, 0.25f, 0.15f}, kWallColor * 0.75f), at({(rightEnd + skirtEnd) * 0.5f, 0.12f, skirtZ}));
    trims.append(prim::box({7.0f, 0.9f, 0.12f}, {0.16f, 0.38f, 0.62f, 1.0f}), at({-2.0f, 3.45f, 0.4f}));
    trims.append(prim::box({6.6f, 0.6f, 0.13f}, {0.98f, 0.85f, 0.3f, 1.0f}), at({-2.0f, 3.45f, 0.41f}));
    for (float x : {-1.0f, 5.0f}) {
        trims.append(prim::box({4.2f, 0.14f, 0.3f}, kTrim), at({x, 0.95f, z + 0.1f}));
        trims.append(prim::box({4.2f, 0.14f, 0.3f}, kTrim), at({x, 2.55f, z + 0.1f}));
    }
    for (int i = 0; i < 10; ++i) {
        glm::mat4 m = at({-7.9f + i * 2.0f, 2.95f, 1.05f});
        m = glm::rotate(m, glm::radians(20.0f), vec3(1, 0, 0));
        const vec4 stripe = i % 2 ? vec4(0.95f, 0.95f, 0.9f, 1) : vec4(0.2f, 0.6f, 0.55f, 1);
        trims.append(prim::box({2.0f, 0.08f, 1.7f}, stripe), m);
    }
    piece(scene, "Hiasan Depan", toko, std::move(trims), {l.plain});
    eng::Mesh glass;
    for (float x : {-1.0f, 5.0f}) glass.append(prim::box({4.0f, 1.5f, 0.06f}), at({x, 1.75f, z + 0.17f}));
    piece(scene, "Etalase", toko, std::move(glass), {l.glass});
}

void roof(eng::Scene& scene, TownParts& parts, eng::SceneObject& toko) {
    const Looks& l = looks();
    const vec4 top{0.72f, 0.7f, 0.66f, 1.0f};
    slab(scene, parts, "Atap", toko, {0, kHeight + 0.15f, -6.0f}, {20.0f + 2 * kWall, 0.3f, 12.0f + 2 * kWall}, top, l.wall);
    // Parapet round the roof terrace, open where the ladder comes up (east side, z -7 to -5).
    const float y = kHeight + 0.3f + 0.3f;
    slab(scene, parts, "Pagar Atap", toko, {0, y, 0.15f}, {20.6f, 0.6f, 0.3f}, kWallColor * 0.9f, l.wall);
    slab(scene, parts, "Pagar Atap", toko, {0, y, -12.15f}, {20.6f, 0.6f, 0.3f}, kWallColor * 0.9f, l.wall);
    slab(scene, parts, "Pagar Atap", toko, {-10.15f, y, -6.0f}, {0.3f, 0.6f, 12.0f}, kWallColor * 0.9f, l.wall);
    slab(scene, parts, "Pagar Atap", toko, {10.15f, y, -2.5f}, {0.3f, 0.6f, 5.0f}, kWallColor * 0.9f, l.wall);
    slab(scene, parts, "Pagar Atap", toko, {10.15f, y, -9.5f}, {0.3f, 0.6f, 5.0f}, kWallColor * 0.9f, l.wall);
    // A water tank on legs up there: something to find after climbing.
    eng::Mesh tank = prim::cylinder(0.7f, 1.3f, 12, {0.25f, 0.45f, 0.75f, 1.0f});
    for (float dx : {-0.45f, 0.45f})
        for (float dz : {-0.45f, 0.45f}) tank.append(prim::box({0.08f, 0.8f, 0.08f}, {0.3f, 0.3f, 0.32f, 1.0f}), at({dx, -1.05f, dz}));
    auto& toren = piece(scene, "Toren", toko, std::move(tank), {l.plain}, {-6.0f, kHeight + 0.3f + 1.45f, -9.5f});
    boxCollider(toren, {0, -0.4f, 0}, {1.4f, 2.1f, 1.4f});
    markStatic(parts, toren);
}

// The inner walls, in the order the shop-size upgrade takes them down.
void innerWalls(eng::Scene& scene, TownParts& parts, eng::SceneObject& toko) {
    const Looks& l = looks();
    const float h2 = kHeight * 0.5f;
    // They reach into the outer walls, the roof and the floor, so none of their faces lies flush
    // with a face of what they meet (flush faces flicker).
    const float y = h2 + 0.02f, h = kHeight + 0.06f;
    parts.listTembok.push_back(&slab(scene, parts, "Tembok 1", toko, {-4.0f, y, -3.45f}, {0.2f, h, 7.1f}, kInnerColor, l.wall));
    parts.listTembok.push_back(&slab(scene, parts, "Tembok 2", toko, {4.0f, y, -3.45f}, {0.2f, h, 7.1f}, kInnerColor, l.wall));
    parts.listTembok.push_back(&slab(scene, parts, "Tembok 3", toko, {0.0f, y, -7.1f}, {20.2f, h, 0.2f}, kInnerColor, l.wall));
    // The navmesh keeps the floor under them: once a wall is down its room is walkable at once.
    // Buyers only head for visible stands, so none walks through a wall still standing.
    for (eng::SceneObject* w : parts.listTembok) {
        w->add<eng::NavStatic>().ignore = true;
        std::erase(parts.staticGeometry, w);
    }
}

void floorAndLights(eng::Scene& scene, TownParts& parts, eng::SceneObject& toko) {
    const Looks& l = looks();
    auto& lantai = piece(scene, "Lantai", toko, prim::box({20.0f, 0.12f, 12.0f}, vec4(1.0f), {10.0f, 6.0f}), {l.floor},
                         {0, -0.04f, -6.0f});
    boxCollider(lantai, vec3(0.0f), {20.0f, 0.12f, 12.0f});
    markStatic(parts, lantai);
    // One ceiling lamp per room.
    for (vec3 p : {vec3(-7.0f, 3.8f, -3.5f), vec3(0.0f, 3.8f, -3.5f), vec3(7.0f, 3.8f, -3.5f), vec3(0.0f, 3.8f, -9.5f)}) {
        auto& lamp = piece(scene, "Lampu Toko", toko, prim::cylinder(0.35f, 0.1f, 10), {l.lamp}, p);
        auto& light = lamp.add<eng::Light>();
        light.type = eng::Light::Type::Point;
        light.color = {1.0f, 0.93f, 0.8f};
        light.intensity = 0.8f;
        light.range = 8.0f;
    }
}

eng::SceneObject& interactable(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, eng::Mesh mesh,
                               vec3 pos, float yaw, vec3 colliderCenter, vec3 colliderSize) {
    auto& o = piece(scene, name, parent, std::move(mesh), {looks().plain}, pos, yaw);
    o.layer = eng::layers::kInteract;
    boxCollider(o, colliderCenter, colliderSize);
    return o;
}

// Fronts face local +Z; the yaw turns them to the room.
void furniture(eng::Scene& scene, TownParts& parts, eng::SceneObject& toko) {
    const Looks& l = looks();
    const vec4 frame{0.5f, 0.34f, 0.22f, 1.0f};

    // The mattress sinks into the frame and the blanket hangs over the mattress's foot and
    // sides, so no two of their faces share a plane.
    eng::Mesh bed = prim::box({1.1f, 0.3f, 2.1f}, frame);
    bed.append(prim::box({1.0f, 0.2f, 2.0f}, {0.96f, 0.96f, 0.92f, 1.0f}), at({0, 0.24f, 0}));
    bed.append(prim::box({1.04f, 0.12f, 1.34f}, {0.3f, 0.5f, 0.75f, 1.0f}), at({0, 0.32f, 0.35f}));
    bed.append(prim::box({0.7f, 0.14f, 0.35f}, {0.98f, 0.98f, 0.98f, 1.0f}), at({0, 0.38f, -0.75f}));
    bed.append(prim::box({1.16f, 0.8f, 0.08f}, frame), at({0, 0.27f, -1.05f}));
    bed.flatShade();
    parts.tidur = &interactable(scene, kNamaTidur, toko, std::move(bed), {-9.35f, 0.15f, -5.7f}, 0.0f, {0, 0.15f, 0},
                                {1.1f, 0.6f, 2.1f});

    eng::Mesh desk = prim::box({1.3f, 0.06f, 0.65f}, frame);
    for (float dx : {-0.6f, 0.6f}) desk.append(prim::box({0.06f, 0.72f, 0.6f}, frame * 0.8f), at({dx, -0.39f, 0}));
    desk.append(prim::box({0.6f, 0.38f, 0.05f}, {0.12f, 0.12f, 0.14f, 1.0f}), at({0, 0.3f, -0.15f}));
    desk.append(prim::box({0.08f, 0.12f, 0.08f}, {0.12f, 0.12f, 0.14f, 1.0f}), at({0, 0.08f, -0.17f}));
    desk.append(prim::box({0.45f, 0.02f, 0.16f}, {0.2f, 0.2f, 0.22f, 1.0f}), at({0, 0.04f, 0.12f}));
    desk.append(prim::box({0.2f, 0.42f, 0.45f}, {0.18f, 0.18f, 0.2f, 1.0f}), at({0.5f, -0.52f, 0}));
    parts.komputer = &interactable(scene, kNamaKomputer, toko, std::move(desk), {-9.6f, 0.75f, -2.4f}, 90.0f,
                                   {0, -0.1f, 0}, {1.3f, 1.4f, 0.7f});
    piece(scene, "Layar", *parts.komputer, prim::box({0.54f, 0.32f, 0.02f}), {l.screen}, {0, 0.3f, -0.12f});
    eng::Mesh chair = prim::box({0.45f, 0.06f, 0.45f}, {0.2f, 0.3f, 0.45f, 1.0f});
    chair.append(prim::box({0.45f, 0.5f, 0.05f}, {0.2f, 0.3f, 0.45f, 1.0f}), at({0, 0.28f, 0.2f}));
    chair.append(prim::cylinder(0.04f, 0.45f, 6, {0.2f, 0.2f, 0.2f, 1.0f}), at({0, -0.24f, 0}));
    chair.append(prim::cylinder(0.25f, 0.04f, 8, {0.2f, 0.2f, 0.2f, 1.0f}), at({0, -0.46f, 0}));
    piece(scene, "Kursi", toko, std::move(chair), {l.plain}, {-8.7f, 0.48f, -2.4f}, 90.0f);

    // A shelf of goods against the back of the first room: it makes the room read as a shop.
    eng::Mesh shelf = prim::box({2.2f, 0.05f, 0.45f}, frame);
    for (float y : {0.5f, 1.0f, 1.5f}) shelf.append(prim::box({2.2f, 0.05f, 0.45f}, frame), at({0, y, 0}));
    for (float x : {-1.08f, 1.08f}) shelf.append(prim::box({0.05f, 1.8f, 0.47f}, frame * 0.8f), at({x, 0.85f, 0}));
    const vec4 goods[] = {{0.8f, 0.3f, 0.25f, 1}, {0.3f, 0.6f, 0.8f, 1}, {0.9f, 0.8f, 0.3f, 1}, {0.4f, 0.7f, 0.4f, 1}};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 5; ++i)
            shelf.append(prim::box({0.25f, 0.2f + 0.05f * ((i + row) % 3), 0.25f}, goods[(i + row) % 4]),
                         at({-0.8f + i * 0.4f, 0.14f + row * 0.5f, 0}));
    auto& rak = piece(scene, "Rak", toko, std::move(shelf), {l.plain}, {-6.8f, 0.05f, -6.7f});
    boxCollider(rak, {0, 0.9f, 0}, {2.2f, 1.8f, 0.45f});
    markStatic(parts, rak);
}

// The three stands of the first room along its inner wall, then the extra stands in the order
// the stand upgrade adds them, in the rooms that open up as the walls come down. The extras
// stay hidden until that upgrade shows them.
void displayStands(eng::Scene& scene, TownParts& parts, eng::SceneObject& toko) {
    // Origins half a metre up, top boards at 0.95: an item seated 0.5 above the origin rests on the cloth.
    const vec3 places[] = {{-5.4f, 0.5f, -1.4f}, {-5.4f, 0.5f, -3.0f}, {-5.4f, 0.5f, -4.6f}, {-1.5f, 0.5f, -2.8f},
                           {1.8f, 0.5f, -5.0f},  {6.5f, 0.5f, -2.8f},  {8.0f, 0.5f, -5.4f},  {-3.0f, 0.5f, -9.6f}};
    constexpr std::size_t kFirstRoom = 3;
    const vec4 wood{0.62f, 0.44f, 0.28f, 1.0f};
    const vec4 cloth{0.75f, 0.2f, 0.22f, 1.0f};
    for (std::size_t i = 0; i < std::size(places); ++i) {
        eng::Mesh stand;
        stand.append(prim::box({1.0f, 0.08f, 0.8f}, wood), at({0, 0.41f, 0}));
        stand.append(prim::box({0.5f, 0.01f, 0.5f}, cloth), at({0, 0.455f, 0}));
        for (float dx : {-0.44f, 0.44f})
            for (float dz : {-0.34f, 0.34f}) stand.append(prim::box({0.07f, 0.87f, 0.07f}, wood * 0.8f), at({dx, -0.065f, dz}));
        stand.append(prim::box({0.93f, 0.04f, 0.73f}, wood * 0.9f), at({0, -0.3f, 0}));
        auto& d = interactable(scene, kNamaDisplay, toko, std::move(stand), places[i], 0.0f, {0, -0.025f, 0}, {1.0f, 0.95f, 0.8f});
        d.tag = "Display";
        if (i < kFirstRoom) {
            parts.displayToko.push_back(&d);
        } else {
            parts.listDisplay.push_back(&d);
            d.setActive(false);
        }
    }
}

// The sandwich board on the pavement by the door: its face shows open or closed.
void shopSign(eng::Scene& scene, TownParts& parts, eng::SceneObject& toko) {
    const Looks& l = looks();
    const vec4 wood{0.45f, 0.3f, 0.2f, 1.0f};
    eng::Mesh board;
    for (float s : {-1.0f, 1.0f}) {
        glm::mat4 m = at({0, 0.55f, s * 0.18f});
        m = glm::rotate(m, glm::radians(s * 14.0f), vec3(1, 0, 0));
        board.append(prim::box({0.8f, 1.1f, 0.05f}, wood), m);
    }
    auto& papan = interactable(scene, kNamaPapanToko, toko, std::move(board), {-9.2f, 0.0f, 1.1f}, 0.0f,
                               {0, 0.55f, 0}, {0.85f, 1.1f, 0.5f});
    // One face per side, each its own renderer, so the aim's outline rims each face on its own
    // instead of pushing one shell over both.
    eng::SceneObject* faces[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        const float s = i == 0 ? 1.0f : -1.0f;
        auto& face = scene.create(i == 0 ? "Gambar" : "Gambar Belakang", i == 0 ? &papan : faces[0]);
        glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(s * 14.0f), vec3(1, 0, 0));
        face.transform.localPosition = i == 0 ? vec3(0, 0.62f, 0.215f) : vec3(0, 0.0f, -0.43f);
        auto& r = face.add<eng::MeshRenderer>();
        eng::Mesh mesh = prim::box({0.62f, 0.5f, 0.02f});
        for (auto& v : mesh.vertices) {
            v.position = vec3(m * glm::vec4(v.position, 1.0f));
            v.normal = glm::normalize(vec3(m * glm::vec4(v.normal, 0.0f)));
        }
        r.mesh = prim::share(std::move(mesh));
        r.materials = {l.signClosed};
        faces[i] = &face;
    }
    eng::SceneObject& face = *faces[0];
    parts.papanToko = &papan;
    parts.gambarPapan = &face;
}

void ladder(eng::Scene& scene, TownParts& parts, eng::SceneObject& toko) {
    const Looks& l = looks();
    const float top = kHeight + 0.9f;
    const vec4 metal{0.62f, 0.64f, 0.66f, 1.0f};
    eng::Mesh m;
    for (float dz : {-0.28f, 0.28f}) m.append(prim::box({0.06f, top, 0.06f}, metal), at({0, top * 0.5f, dz}));
    for (float y = 0.3f; y < top; y += 0.35f) m.append(prim::box({0.05f, 0.04f, 0.56f}, metal), at({0, y, 0}));
    auto& tangga = piece(scene, "Tangga", toko, std::move(m), {l.plain}, {10.42f, 0.0f, -6.0f});
    tangga.tag = "Ladder";
    tangga.layer = eng::layers::kIgnoreRaycast;
    // The climbing volume reaches over the parapet gap so the player can step onto the roof.
    boxCollider(tangga, {0.35f, top * 0.5f + 0.2f, 0}, {0.9f, top + 0.4f, 1.0f}, true);
    parts.ladder = &tangga;
}

}  // namespace

void buildShop(eng::Scene& scene, TownParts& parts) {
    auto& toko = scene.create("Toko", parts.root);
    parts.toko = &toko;
    outerWalls(scene, parts, toko);
    roof(scene, parts, toko);
    innerWalls(scene, parts, toko);
    floorAndLights(scene, parts, toko);
    furniture(scene, parts, toko);
    displayStands(scene, parts, toko);
    shopSign(scene, parts, toko);
    ladder(scene, parts, toko);

    // The shop zone: the whole inside, walls and all rooms, so the spray works in a grown shop too.
    auto& zone = node(scene, "Trigger Toko", toko, {0, kHeight * 0.5f, -6.0f});
    zone.layer = eng::layers::kIgnoreRaycast;
    boxCollider(zone, vec3(0.0f), {20.0f, kHeight, 12.0f}, true);
    parts.triggerToko = &zone;

    parts.entrances.push_back({"Toko", {(kDoorLeft + kDoorRight) * 0.5f, 0.0f, kWall}, (kDoorRight - kDoorLeft) * 0.5f});
    parts.sampahParent = &node(scene, "Sampah Spawner", toko, {0, 0.05f, 0});
    // A new game starts on the pavement, looking at the shop door.
    parts.posisiPertama = &node(scene, "Posisi Pertama", toko, {-7.0f, 0.2f, 3.0f});
}

}  // namespace lapak::town
