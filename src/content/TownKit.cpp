/*
 * Supplies the common materials and the helpers that put objects into a town scene. A drawn object
 * goes through piece, which builds on node and adds a mesh renderer; slab, tree and lampPost then
 * give it a box collider and mark it static. The materials come from looks(), whose first call
 * registers the two textures and fills the one set that later calls share. New objects hang under
 * the parent passed in, so positions are relative to it.
 */
#include "content/TownKit.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/Town.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Textures.h"

namespace lapak::town {

using glm::vec3;
using glm::vec4;
namespace prim = eng::prim;

namespace {

// Our own surfaces beside the engine's: corrugated sheet for the warehouses, shop floor tiles.
void addTownTextures() {
    auto& lib = eng::textures();
    // A name already in the library is left as it is, so a second call adds nothing.
    if (!lib.has("seng"))
        lib.add("seng", [] {
            return eng::paintTexture(64, 64, [](float u, float v) {
                // Over u from 0 to 1 the sine runs through 16 pi, eight full ridges, and ends
                // where it began, so the sheet repeats without a seam.
                const float wave = 0.5f + 0.5f * std::sin(u * 16.0f * 3.14159f);
                const float rust = eng::tileNoise(u, v, 8, 91);
                // A ridge without rust gives 0.7 + 0.22 = 0.92; a groove with rust at 1 gives 0.7
                // - 0.12 = 0.58. Squaring keeps weak noise faint: 0.3 takes off only about 0.011.
                const float g = 0.7f + 0.22f * wave - 0.12f * rust * rust;
                return vec4(g, g * 0.98f, g * 0.95f, 1.0f);
            });
        });
    if (!lib.has("ubin"))
        lib.add("ubin", [] {
            return eng::paintTexture(64, 64, [](float u, float v) {
                // Two tiles each way; fu and fv are the place within one tile, and its first 4
                // percent on either axis is grout.
                const float fu = std::fmod(u * 2.0f, 1.0f), fv = std::fmod(v * 2.0f, 1.0f);
                const bool grout = fu < 0.04f || fv < 0.04f;
                // Tiles (0,0) and (1,1) have an even sum and come out dark, the other two light,
                // so the checker carries on across the texture's edges.
                const bool dark = (static_cast<int>(u * 2.0f) + static_cast<int>(v * 2.0f)) % 2 == 0;
                const float n = 0.04f * eng::tileNoise(u, v, 16, 93);
                // The noise is added to the tile shades only, because + binds tighter than ?:, and
                // the grout stays a flat 0.6.
                const float g = grout ? 0.6f : (dark ? 0.86f : 0.95f) + n;
                return vec4(g, g, g, 1.0f);
            });
        });
}

Looks makeLooks() {
    addTownTextures();
    Looks l;
    l.wall = eng::makeMaterial("dinding", vec4(1.0f));
    l.wall->texture = "plaster";
    l.brick = eng::makeMaterial("bata", vec4(1.0f));
    l.brick->texture = "brick";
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
    l.metal = eng::makeMaterial("seng", vec4(1.0f));
    l.metal->texture = "seng";
    l.floor = eng::makeMaterial("ubin", vec4(1.0f));
    l.floor->texture = "ubin";
    // The town's edge: a painted fence that glows red when the player walks up to it.
    l.fence = eng::makeMaterial("pagar", {0.9f, 0.88f, 0.8f, 1.0f});
    l.fence->texture = "wood";
    // Has no texture, unlike the normal fence. TownNature hands both materials to each fence
    // segment's InvisibleWall.
    l.fenceRed = eng::makeMaterial("pagarMerah", {1.0f, 0.25f, 0.2f, 1.0f});
    l.fenceRed->emission = {0.55f, 0.05f, 0.03f, 0.0f};
    l.screen = eng::makeMaterial("layar", {0.3f, 0.55f, 0.9f, 1.0f});
    l.screen->emission = {0.25f, 0.45f, 0.7f, 0.0f};
    l.skin = eng::makeMaterial("kulit", vec4(1.0f));
    l.cloth = eng::makeMaterial("kain", vec4(1.0f));
    l.cloth->texture = "noise";
    // The sign's faces: a little glow keeps the word readable at dusk.
    addSignTextures();
    l.signOpen = eng::makeMaterial("papanBuka", vec4(1.0f));
    l.signOpen->texture = "papanBuka";
    l.signOpen->emission = {0.06f, 0.12f, 0.07f, 0.0f};
    l.signClosed = eng::makeMaterial("papanTutup", vec4(1.0f));
    l.signClosed->texture = "papanTutup";
    l.signClosed->emission = {0.12f, 0.05f, 0.04f, 0.0f};
    l.water = eng::makeMaterial("air", {0.35f, 0.55f, 0.7f, 1.0f});
    l.water->emission = {0.05f, 0.08f, 0.1f, 0.0f};
    return l;
}

}  // namespace

// Made once and shared by every scene built (tests build many); never changed afterwards.
const Looks& looks() {
    static const Looks l = makeLooks();
    return l;
}

// Each glm call multiplies on the right, so a vertex is scaled first, then turned, then moved.
// With scale 2, yaw 90 and p (5,0,0), the point (1,0,0) becomes (2,0,0), then (0,0,-2), then
// (5,0,-2).
glm::mat4 at(vec3 p, float yawDeg, vec3 scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m = glm::rotate(m, glm::radians(yawDeg), vec3(0, 1, 0));
    return glm::scale(m, scale);
}

eng::SceneObject& piece(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, eng::Mesh mesh,
                        std::vector<eng::MaterialPtr> materials, vec3 position, float yawDeg) {
    // The result is drawn but not solid: a caller that wants it to block adds boxCollider and
    // markStatic itself, as slab does.
    auto& o = node(scene, name, parent, position, yawDeg);
    auto& r = o.add<eng::MeshRenderer>();
    r.mesh = prim::share(std::move(mesh));
    r.materials = std::move(materials);
    return o;
}

eng::SceneObject& node(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, vec3 position,
                       float yawDeg) {
    auto& o = scene.create(name, &parent);
    o.transform.localPosition = position;
    if (yawDeg != 0.0f) o.transform.setLocalEulerAngles({0.0f, yawDeg, 0.0f});
    return o;
}

eng::BoxCollider& boxCollider(eng::SceneObject& obj, vec3 center, vec3 size, bool trigger) {
    auto& c = obj.add<eng::BoxCollider>();
    c.center = center;
    c.size = size;
    c.isTrigger = trigger;
    return c;
}

// Stores the plain address, so the object must outlive the use of the list; marking it twice lists
// it twice.
void markStatic(TownParts& parts, eng::SceneObject& obj) { parts.staticGeometry.push_back(&obj); }

eng::SceneObject& slab(eng::Scene& scene, TownParts& parts, const std::string& name, eng::SceneObject& parent,
                       vec3 center, vec3 size, vec4 color, const eng::MaterialPtr& material, glm::vec2 uvPerUnit) {
    // The longer horizontal side sets the repeats across, so a wall along x and one along z look
    // alike: 9 x 3 x 0.2 at 0.33 gives about 2.97 by 0.99.
    const glm::vec2 uv{std::max(size.x, size.z) * uvPerUnit.x, size.y * uvPerUnit.y};
    auto& o = piece(scene, name, parent, prim::box(size, color, uv), {material}, center);
    boxCollider(o, vec3(0.0f), size);
    markStatic(parts, o);
    return o;
}

void tree(eng::Scene& scene, TownParts& parts, eng::SceneObject& parent, vec3 pos, float height) {
    // The trunk is half the height and centred at a quarter of it, which puts its foot at pos. At
    // height 6 it is 3 tall with its centre at 1.5.
    const Looks& l = looks();
    auto& t = piece(scene, "Pohon", parent, prim::cylinder(0.18f, height * 0.5f, 7, vec4(1.0f)), {l.wood},
                    pos + vec3(0, height * 0.25f, 0));
    boxCollider(t, vec3(0.0f), {0.4f, height * 0.5f, 0.4f});
    markStatic(parts, t);
    // Three spheres merged into one mesh, drawn as a single object. The crown gets no collider, so
    // only the trunk blocks.
    eng::Mesh crown = prim::sphere(height * 0.32f, 7, 5, vec4(1.0f), false);
    crown.append(prim::sphere(height * 0.24f, 6, 4, {0.9f, 1.0f, 0.85f, 1.0f}, false),
                 at({height * 0.2f, height * 0.12f, 0.1f}));
    crown.append(prim::sphere(height * 0.22f, 6, 4, {1.0f, 0.95f, 0.85f, 1.0f}, false),
                 at({-height * 0.16f, height * 0.08f, -0.12f}));
    // Relative to the trunk's centre: at height 6 the crown's middle is 1.5 + 2.7 = 4.2 up, and
    // its 1.92 radius reaches down over the trunk's top at 3.
    piece(scene, "Daun", t, std::move(crown), {l.leaves}, {0, height * 0.45f, 0});
}

void lampPost(eng::Scene& scene, TownParts& parts, eng::SceneObject& parent, vec3 pos, float facing) {
    const Looks& l = looks();
    const vec4 iron{0.2f, 0.22f, 0.25f, 1.0f};
    eng::Mesh post = prim::cylinder(0.07f, 4.2f, 8, iron);
    // The mesh is centred on the post, so y 2.0 is 4.1 above the ground; the arm runs along local
    // +z, which facing turns.
    post.append(prim::box({0.08f, 0.08f, 0.9f}, iron), at({0, 2.0f, 0.4f}));
    post.append(prim::cylinder(0.16f, 0.2f, 8, iron), at({0, -2.02f, 0}));  // its foot in the pavement
    auto& lamp = piece(scene, "Tiang Lampu", parent, std::move(post), {l.plain}, pos + vec3(0, 2.1f, 0), facing);
    // Covers the upright alone; the arm is far overhead and needs no collider.
    boxCollider(lamp, vec3(0.0f), {0.3f, 4.2f, 0.3f});
    markStatic(parts, lamp);
    // A child of the post, so the head and its light turn with facing and stay at the arm's end.
    auto& head = piece(scene, "Lampu", lamp, prim::box({0.32f, 0.14f, 0.4f}), {l.lamp}, {0, 1.92f, 0.82f});
    auto& light = head.add<eng::Light>();
    light.type = eng::Light::Type::Point;
    light.color = {1.0f, 0.82f, 0.55f};
    light.intensity = 0.9f;
    light.range = 9.0f;
}

}  // namespace lapak::town
