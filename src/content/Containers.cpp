// The box and the trash bag of a warehouse lot. Both are pushable bodies on the interactable
// layer; the ray knows them by their object names "kardus" and "sampah".
#include "content/TownBuilders.h"

#include <string>

#include "content/ItemModelsKit.h"
#include "content/TemplateIds.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/items/ItemKardus.h"
#include "game/items/ItemList.h"
#include "game/items/ItemSampah.h"
#include "game/player/RayNames.h"

namespace lapak {

namespace {

using glm::vec3;
using glm::vec4;
using itemkit::Model;

constexpr vec4 kCardboard{0.72f, 0.55f, 0.34f, 1.0f};
constexpr vec4 kCardboardDark{0.6f, 0.44f, 0.26f, 1.0f};
constexpr vec4 kTape{0.86f, 0.78f, 0.58f, 1.0f};
constexpr vec4 kBag{0.07f, 0.09f, 0.08f, 1.0f};
constexpr vec4 kBagSheen{0.14f, 0.17f, 0.15f, 1.0f};

constexpr vec3 kBoxSize{0.6f, 0.42f, 0.45f};
constexpr vec3 kBagSize{0.5f, 0.55f, 0.45f};

// A taped cardboard box, one flap torn loose, standing on its base.
eng::Mesh boxMesh() {
    Model m;
    const vec3 s = kBoxSize;
    m.box({0, s.y * 0.5f, 0}, s, kCardboard);
    // The seam between the top flaps and the tape over it, running down both ends.
    m.box({0, s.y + 0.002f, 0}, {s.x * 0.98f, 0.004f, 0.012f}, kCardboardDark);
    m.box({0, s.y + 0.005f, 0}, {s.x + 0.01f, 0.006f, 0.07f}, kTape);
    for (float sx : {-1.0f, 1.0f}) m.box({sx * (s.x * 0.5f + 0.003f), s.y - 0.06f, 0}, {0.006f, 0.12f, 0.07f}, kTape);
    // A flap that came up on one side.
    m.tiltedBox({s.x * 0.5f + 0.05f, s.y + 0.04f, s.z * 0.25f}, {0.14f, 0.008f, s.z * 0.45f}, 35.0f, kCardboardDark);
    // Printed arrows ("this way up") on the front.
    m.box({-s.x * 0.25f, s.y * 0.55f, s.z * 0.5f + 0.002f}, {0.02f, 0.1f, 0.003f}, kCardboardDark);
    m.box({-s.x * 0.25f + 0.06f, s.y * 0.55f, s.z * 0.5f + 0.002f}, {0.02f, 0.1f, 0.003f}, kCardboardDark);
    m.mesh.flatShade();
    return std::move(m.mesh);
}

// A full black bag, slumped, its neck twisted into a knot with two ears.
eng::Mesh bagMesh() {
    Model m;
    const vec3 s = kBagSize;
    m.sphere({0, s.y * 0.36f, 0}, s.x * 0.5f, kBag, {1.0f, 0.72f * s.y / s.x, s.z / s.x});
    m.sphere({0.08f, s.y * 0.25f, 0.06f}, s.x * 0.32f, kBagSheen, {1.0f, 0.8f, 1.0f});  // a bulge
    m.cone({0, s.y * 0.62f, 0}, 0.09f, 0.12f, kBag, 8);                           // the gathered neck
    m.sphere({0, s.y * 0.86f, 0}, 0.045f, kBag);                                     // the knot
    m.tiltedBox({0.06f, s.y * 0.92f, 0}, {0.1f, 0.025f, 0.04f}, 30.0f, kBag);      // its ears
    m.tiltedBox({-0.06f, s.y * 0.92f, 0}, {0.1f, 0.025f, 0.04f}, -30.0f, kBag);
    m.mesh.flatShade();
    return std::move(m.mesh);
}

const eng::MaterialPtr& containerMaterial() {
    static const eng::MaterialPtr m = eng::makeMaterial("wadah", glm::vec4(1.0f));
    return m;
}

// The shared parts: model, collider round it and a body the player can shove.
eng::SceneObject& containerObject(eng::Scene& s, const std::string& name, const eng::MeshPtr& mesh, float mass) {
    auto& obj = s.create(name);
    obj.layer = eng::layers::kInteract;
    auto& r = obj.add<eng::MeshRenderer>();
    r.mesh = mesh;
    r.materials = {containerMaterial()};
    const eng::Bounds b = mesh->bounds();
    auto& c = obj.add<eng::BoxCollider>();
    c.center = b.center();
    c.size = b.size();
    auto& body = obj.add<eng::Rigidbody>();
    body.mass = mass;
    body.drag = 0.5f;
    body.angularDrag = 0.5f;
    return obj;
}

}  // namespace

void buildContainers(eng::Scene& scene, TownWiring& w) {
    const eng::MeshPtr kardus = eng::prim::share(boxMesh());
    const eng::MeshPtr sampah = eng::prim::share(bagMesh());
    ItemList* itemList = w.itemList;
    const eng::Ref<AudioManager> audio(w.audioManager);
    scene.addTemplate(kTemplateKardus, [kardus, itemList, audio](eng::Scene& s) -> eng::SceneObject& {
        auto& obj = containerObject(s, kNamaKardus, kardus, 6.0f);
        markSaved(obj);
        auto& k = obj.add<ItemKardus>();
        k.partikelSpawn = {kTemplatePartikelBuka};
        k.itemList = itemList;
        k.fxBuka = "pickup";
        k.audioManager = audio;
        return obj;
    });
    scene.addTemplate(kTemplateSampah, [sampah, itemList, audio](eng::Scene& s) -> eng::SceneObject& {
        auto& obj = containerObject(s, kNamaSampah, sampah, 4.0f);
        markSaved(obj);
        auto& k = obj.add<ItemSampah>();
        k.partikelSpawn = {kTemplatePartikelBuka};
        k.partikelBau = {kTemplatePartikelBau};
        k.itemList = itemList;
        k.fxBuka = "broom";
        k.audioManager = audio;
        return obj;
    });
}

}  // namespace lapak
