/*
 * Assembles the street scene out of primitives, with X running along the road, Y up and the main
 * shop row on the negative Z side. buildStage makes one set of materials and hands it to the
 * helpers, which bake several boxes, cones or spheres into a mesh for each material and hang it
 * under "Kota" through piece. Positions are local to the parent, so a house or lamp post moves as
 * a whole with its root piece. The camera is made last and stands outside that tree.
 */
#include "content/Stage.h"

#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace lapak {

namespace {

using glm::vec3;
using glm::vec4;
namespace prim = eng::prim;

// The scale acts first, then the yaw, then the move, because the matrices apply from right to
// left. The scale therefore follows the part's own axes and does not stretch the position.
glm::mat4 at(vec3 p, float yawDeg = 0.0f, vec3 scale = vec3(1.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m = glm::rotate(m, glm::radians(yawDeg), vec3(0, 1, 0));
    return glm::scale(m, scale);
}

// Surfaces shared by the whole street; the parts' vertex colours give each its own hue.
struct Looks {
    // Each renderer gets a copy of these handles, so changing one material changes every piece
    // that wears it.
    eng::MaterialPtr wall, roof, plain, glass, ground, road, wood, leaves, lamp;
};

Looks makeLooks() {
    Looks l;
    l.wall = eng::makeMaterial("dinding", vec4(1.0f));
    l.wall->texture = "plaster";
    l.roof = eng::makeMaterial("atap", vec4(1.0f));
    l.roof->texture = "roof";
    l.plain = eng::makeMaterial("polos", vec4(1.0f));
    l.glass = eng::makeMaterial("kaca", {0.55f, 0.7f, 0.8f, 1.0f});
    l.glass->emission = {0.08f, 0.1f, 0.12f, 0.0f};
    l.ground = eng::makeMaterial("rumput", {0.55f, 0.7f, 0.38f, 1.0f});
    l.ground->texture = "grass";
    l.road = eng::makeMaterial("aspal", {0.36f, 0.37f, 0.4f, 1.0f});
    l.road->texture = "asphalt";
    l.wood = eng::makeMaterial("kayu", {0.55f, 0.38f, 0.24f, 1.0f});
    l.wood->texture = "wood";
    l.leaves = eng::makeMaterial("daun", {0.36f, 0.62f, 0.3f, 1.0f});
    l.leaves->texture = "leaves";
    l.lamp = eng::makeMaterial("lampu", {1.0f, 0.92f, 0.7f, 1.0f});
    l.lamp->emission = {0.9f, 0.75f, 0.45f, 0.0f};
    return l;
}

// Takes the mesh by value and moves it into shared storage. The returned object lets the caller
// hang child pieces or a light on it.
eng::SceneObject& piece(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, eng::Mesh mesh,
                        std::vector<eng::MaterialPtr> materials, vec3 position = vec3(0.0f), float yawDeg = 0.0f) {
    auto& o = scene.create(name, &parent);
    o.transform.localPosition = position;
    o.transform.setLocalEulerAngles({0.0f, yawDeg, 0.0f});
    auto& r = o.add<eng::MeshRenderer>();
    r.mesh = prim::share(std::move(mesh));
    r.materials = std::move(materials);
    return o;
}

// A two-storey shop house: walls, a hipped roof, a door, windows and an awning over the front.
void shopHouse(eng::Scene& scene, eng::SceneObject& parent, const Looks& l, vec3 pos, vec3 size, vec4 wallColor,
               vec4 roofColor, vec4 awningColor) {
    // `pos` is the centre of the wall box, so callers pass half the height as Y. In this space the
    // ground is at -size.y / 2 and the wall top at +size.y / 2.
    eng::Mesh walls = prim::box(size, wallColor, {size.x / 3.0f, size.y / 3.0f});
    walls.append(prim::box({size.x + 0.3f, 0.25f, size.z + 0.3f}, wallColor * 0.85f), at({0, size.y * 0.5f - 0.1f, 0}));
    walls.subMeshes = {};

    eng::Mesh roof;
    // The roof's centre sits half its own height above the wall top, so its base meets the walls.
    // A house 8 wide gets a roof 2.24 high.
    const float roofH = size.x * 0.28f;
    // A four-sided cone turned a quarter is a hipped roof; stretched to the house's plan.
    roof.append(prim::cone(0.7071f, 1.0f, 4, roofColor),
                glm::rotate(at({0, size.y * 0.5f + roofH * 0.5f, 0}, 0.0f, {size.x + 0.6f, roofH, size.z + 0.6f}),
                            glm::radians(45.0f), vec3(0, 1, 0)));
    // Separate normals for each face keep the four hip edges sharp instead of shading them round.
    roof.flatShade();

    eng::Mesh trims;
    // The door and panes are centred 0.02 beyond this plane, so their front faces stand clear of
    // the wall and do not flicker against it.
    const float front = size.z * 0.5f;
    trims.append(prim::box({1.2f, 2.2f, 0.12f}, {0.35f, 0.24f, 0.18f, 1.0f}), at({0, -size.y * 0.5f + 1.1f, front + 0.02f}));
    // Awning: a slab leaning out over the door and shop front.
    glm::mat4 awning = at({0, -size.y * 0.5f + 2.7f, front + 0.7f});
    // Multiplying on the right tilts the slab about its own centre. The outer edge, 0.75 out,
    // drops by about 0.23.
    awning = glm::rotate(awning, glm::radians(18.0f), vec3(1, 0, 0));
    trims.append(prim::box({size.x * 0.9f, 0.12f, 1.5f}, awningColor), awning);

    eng::Mesh glass;
    for (int i = 0; i < 2; ++i) {
        const float x = (i == 0 ? -1.0f : 1.0f) * size.x * 0.28f;
        // Upper panes are measured down from the wall top and lower ones up from the ground, so
        // both rows keep their distance at any house height.
        glass.append(prim::box({1.3f, 1.0f, 0.1f}), at({x, size.y * 0.5f - 1.6f, front + 0.02f}));
        glass.append(prim::box({1.1f, 1.2f, 0.1f}), at({x, -size.y * 0.5f + 1.3f, front + 0.02f}));
    }

    // The other three meshes are already laid out around the wall centre, so they hang on the
    // house with no offset.
    auto& house = piece(scene, "Bangunan", parent, std::move(walls), {l.wall}, pos);
    piece(scene, "Atap", house, std::move(roof), {l.roof});
    piece(scene, "Depan", house, std::move(trims), {l.plain});
    piece(scene, "Jendela", house, std::move(glass), {l.glass});
}

// `pos` is the foot of the trunk. For a height of 4.5 the trunk is 2.25 tall, and the crown's
// centre ends up at 1.125 + 2.025 = 3.15; its radius of 1.44 swallows the trunk's top.
void tree(eng::Scene& scene, eng::SceneObject& parent, const Looks& l, vec3 pos, float height) {
    auto& t = piece(scene, "Pohon", parent, prim::cylinder(0.18f, height * 0.5f, 7, vec4(1.0f)), {l.wood},
                    pos + vec3(0, height * 0.25f, 0));
    eng::Mesh crown = prim::sphere(height * 0.32f, 7, 5, vec4(1.0f), false);
    crown.append(prim::sphere(height * 0.24f, 6, 4, {0.9f, 1.0f, 0.85f, 1.0f}, false), at({height * 0.2f, height * 0.12f, 0.1f}));
    crown.append(prim::sphere(height * 0.22f, 6, 4, {1.0f, 0.95f, 0.85f, 1.0f}, false), at({-height * 0.16f, height * 0.08f, -0.12f}));
    piece(scene, "Daun", t, std::move(crown), {l.leaves}, {0, height * 0.45f, 0});
}

// `pos` is the foot of the post, and at a facing of 0 the arm reaches towards +Z. The lamp head
// and its light are children of the post, so the yaw swings them along with the arm.
void lampPost(eng::Scene& scene, eng::SceneObject& parent, const Looks& l, vec3 pos, float facing) {
    const vec4 iron{0.2f, 0.22f, 0.25f, 1.0f};
    eng::Mesh post = prim::cylinder(0.07f, 4.2f, 8, iron);
    post.append(prim::box({0.08f, 0.08f, 0.9f}, iron), at({0, 2.0f, 0.4f}));
    post.append(prim::cylinder(0.16f, 0.2f, 8, iron), at({0, -2.0f, 0}));
    auto& lamp = piece(scene, "TiangLampu", parent, std::move(post), {l.plain}, pos + vec3(0, 2.1f, 0), facing);
    auto& head = piece(scene, "Lampu", lamp, prim::box({0.32f, 0.14f, 0.4f}), {l.lamp}, {0, 1.92f, 0.82f});
    auto& light = head.add<eng::Light>();
    light.type = eng::Light::Type::Point;
    light.color = {1.0f, 0.82f, 0.55f};
    light.intensity = 0.9f;
    light.range = 9.0f;
}

}  // namespace

void buildStage(eng::Scene& scene) {
    const Looks l = makeLooks();
    auto& kota = scene.create("Kota");

    // Sunk by 0.02 so the grass does not fight with the road surface at height 0.
    piece(scene, "Tanah", kota, prim::plane({240.0f, 240.0f}, vec4(1.0f), {60, 60}, 4), {l.ground}, {0, -0.02f, 0});

    // The street along X: asphalt, two raised kerbs and the centre dashes.
    eng::Mesh road = prim::plane({240.0f, 8.0f}, vec4(1.0f), {60, 2});
    eng::Mesh kerbs;
    // Each kerb is 2 wide around Z = 5 or -5, so its inner edge meets the road's edge at 4.
    for (float z : {-5.0f, 5.0f}) kerbs.append(prim::box({240.0f, 0.18f, 2.0f}, {0.78f, 0.76f, 0.72f, 1.0f}, {80, 1}), at({0, 0.09f, z}));
    for (int i = -30; i <= 30; ++i) kerbs.append(prim::box({2.0f, 0.02f, 0.18f}, {0.95f, 0.93f, 0.85f, 1.0f}), at({i * 4.0f, 0.01f, 0}));
    auto& jalan = piece(scene, "Jalan", kota, std::move(road), {l.road}, {0, 0.0f, 0});
    piece(scene, "Trotoar", jalan, std::move(kerbs), {l.plain});

    struct House {
        float x, width, height;
        vec4 wall, roof, awning;
    };
    const std::array<House, 6> row{{
        {-22.0f, 7.0f, 6.0f, {0.96f, 0.86f, 0.62f, 1}, {0.72f, 0.3f, 0.22f, 1}, {0.2f, 0.55f, 0.5f, 1}},
        {-13.5f, 8.0f, 7.0f, {0.7f, 0.84f, 0.9f, 1}, {0.45f, 0.3f, 0.26f, 1}, {0.9f, 0.45f, 0.2f, 1}},
        {-4.5f, 8.0f, 6.5f, {0.98f, 0.78f, 0.7f, 1}, {0.6f, 0.24f, 0.2f, 1}, {0.95f, 0.8f, 0.3f, 1}},
        {5.0f, 9.0f, 7.5f, {0.86f, 0.92f, 0.74f, 1}, {0.35f, 0.38f, 0.45f, 1}, {0.8f, 0.25f, 0.25f, 1}},
        {14.5f, 8.0f, 6.0f, {0.95f, 0.93f, 0.88f, 1}, {0.68f, 0.36f, 0.2f, 1}, {0.3f, 0.45f, 0.75f, 1}},
        {23.0f, 7.0f, 6.5f, {0.93f, 0.75f, 0.55f, 1}, {0.5f, 0.28f, 0.22f, 1}, {0.35f, 0.6f, 0.3f, 1}},
    }};
    for (const House& h : row)
        shopHouse(scene, kota, l, {h.x, h.height * 0.5f, -11.0f}, {h.width, h.height, 7.0f}, h.wall, h.roof, h.awning);
    // A few on the near side, turned to face the street.
    for (int i = 0; i < 3; ++i) {
        // Picks entries 1, 3 and 5 of the row. A larger loop count would run past its six entries.
        const House& h = row[static_cast<std::size_t>(i * 2 + 1)];
        // The holder carries the half turn, so shopHouse can build as usual around the local
        // origin and its front still faces the road.
        auto& back = scene.create("Seberang", &kota);
        back.transform.localPosition = {-30.0f + i * 30.0f, 0, 16.0f};
        back.transform.setLocalEulerAngles({0, 180.0f, 0});
        // The weights add up to 1, which keeps the mixed colour's alpha at 1. Swapping wall and
        // awning colours hides that the house is a repeat.
        shopHouse(scene, back, l, {0, h.height * 0.5f, 0}, {h.width, h.height, 7.0f}, h.awning * 0.4f + h.wall * 0.6f, h.roof, h.wall);
    }

    for (int i = 0; i < 7; ++i) tree(scene, kota, l, {-27.0f + i * 9.0f, 0, -6.4f}, 4.5f + 0.6f * static_cast<float>(i % 3));
    for (int i = 0; i < 6; ++i) tree(scene, kota, l, {-24.0f + i * 10.0f, 0, 7.8f}, 4.0f + 0.5f * static_cast<float>((i + 1) % 3));
    for (int i = 0; i < 5; ++i) lampPost(scene, kota, l, {-20.0f + i * 10.0f, 0, -4.6f}, 0.0f);
    // Turned by 180 so the arms reach back over the road. These posts stand halfway between those
    // opposite, at -15 against -20 and -10.
    for (int i = 0; i < 4; ++i) lampPost(scene, kota, l, {-15.0f + i * 10.0f, 0, 4.6f}, 180.0f);

    // Hills far off, half sunk, to give the fog something to swallow.
    eng::Mesh hills;
    for (int i = 0; i < 9; ++i) {
        // The angles run from -2.8 to 2.8, with 0 straight behind the shop row, so the ring stays
        // open on the opposite side.
        const float a = static_cast<float>(i) * 0.7f - 2.8f;
        const float r = 22.0f + 8.0f * static_cast<float>(i % 3);
        // A hill with r = 30 has its centre at -7.5 and a half height of 18, so 10.5 shows above
        // the ground.
        hills.append(prim::sphere(1.0f, 10, 6, {0.75f + 0.05f * (i % 2), 0.85f, 0.7f, 1.0f}, false),
                     at({std::sin(a) * 110.0f, -r * 0.25f, -std::cos(a) * 110.0f}, 0.0f, {r * 1.6f, r * 0.6f, r}));
    }
    piece(scene, "Bukit", kota, std::move(hills), {l.ground});

    // The viewpoint until the player arrives: on the near kerb, looking along the shop row.
    auto& kamera = scene.create("Kamera");
    kamera.transform.localPosition = {-2.0f, 1.7f, 6.5f};
    kamera.add<eng::Camera>();
    // The aim depends on where the camera stands, so the position is set first.
    kamera.transform.lookAt({3.0f, 2.6f, -11.0f});
}

}  // namespace lapak
