/*
 * Builds the mesh of each catalogue item and registers a scene template that spawns it as a
 * physical object to pick up. A name is looked up in the two recipe tables; the recipe draws into
 * a Model, which gathers coloured primitives in one mesh, and a name without a recipe gets a
 * parcel instead. `itemModelMesh` then moves the result onto its base, and both the templates here
 * and the item icons use that same mesh. The templates only run when a copy is made, so they carry
 * all they need with them.
 */
#include "content/ItemModels.h"
#include "content/TownBuilders.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/HudItem.h"
#include "content/ItemModelsKit.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/items/ItemList.h"
#include "game/items/ItemPrefab.h"

namespace lapak {

namespace itemkit {

namespace prim = eng::prim;
using glm::vec3;
using glm::vec4;

void Model::box(vec3 center, vec3 size, vec4 color) {
    mesh.append(prim::box(size, color), glm::translate(glm::mat4(1.0f), center));
}
// Placed by the middle of its bottom face, unlike `box`, so parts can be stacked by height: the
// mesh is lifted by half its height.
void Model::cyl(vec3 base, float radius, float height, vec4 color, int segments) {
    mesh.append(prim::cylinder(radius, height, segments, color),
                glm::translate(glm::mat4(1.0f), base + vec3(0.0f, height * 0.5f, 0.0f)));
}
void Model::cone(vec3 base, float radius, float height, vec4 color, int segments) {
    mesh.append(prim::cone(radius, height, segments, color),
                glm::translate(glm::mat4(1.0f), base + vec3(0.0f, height * 0.5f, 0.0f)));
}
// Takes the centre, not the base as `cone` does. The rotation applies before the translation, so
// the cone turns about its own middle and stays put.
void Model::coneTurned(vec3 center, float radius, float height, float rollDeg, vec4 color, int segments) {
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), center), glm::radians(rollDeg), vec3(0, 0, 1));
    mesh.append(prim::cone(radius, height, segments, color), m);
}
// A quarter turn about z lays the upright cylinder along x; `cylZ` does the same about x. Both are
// placed by their centre.
void Model::cylX(vec3 center, float radius, float length, vec4 color, int segments) {
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), center), glm::radians(90.0f), vec3(0, 0, 1));
    mesh.append(prim::cylinder(radius, length, segments, color), m);
}
void Model::cylZ(vec3 center, float radius, float length, vec4 color, int segments) {
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), center), glm::radians(90.0f), vec3(1, 0, 0));
    mesh.append(prim::cylinder(radius, length, segments, color), m);
}
// The squash scales about the sphere's own centre before it is moved, so it changes the shape and
// not the position.
void Model::sphere(vec3 center, float radius, vec4 color, vec3 squash) {
    mesh.append(prim::sphere(radius, 10, 6, color, false), glm::scale(glm::translate(glm::mat4(1.0f), center), squash));
}
void Model::tiltedBox(vec3 center, vec3 size, float rollDeg, vec4 color) {
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), center), glm::radians(rollDeg), vec3(0, 0, 1));
    mesh.append(prim::box(size, color), m);
}
// Slats sit in the middle of equal steps and fill 45% of each. With size.y 0.2 and 4 slats the
// step is 0.05 and the first lies 0.075 below the centre, the last 0.075 above. Depth comes from
// `z`; center.z is not read. With no slats nothing is added.
void Model::grille(vec3 center, glm::vec2 size, float z, vec4 color, int slats) {
    const float step = size.y / static_cast<float>(slats);
    for (int i = 0; i < slats; ++i) {
        const float y = center.y - size.y * 0.5f + step * (static_cast<float>(i) + 0.5f);
        box({center.x, y, z}, {size.x, step * 0.45f, 0.01f}, color);
    }
}

}  // namespace itemkit

namespace {

using itemkit::Model;
using itemkit::RecipeEntry;

std::string lower(std::string s) {
    // The cast matters: tolower is undefined for a negative char, which bytes beyond ASCII can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Matches the whole name, ignoring case. The electronics table is searched first, so it wins if a
// name stands in both. Returns a pointer into the table itself, or null when neither has the name.
const RecipeEntry* findRecipe(const std::string& namaItem) {
    const std::string key = lower(namaItem);
    for (const auto* table : {&itemkit::elektronikRecipes(), &itemkit::biasaRecipes()})
        for (const auto& r : *table)
            if (lower(r.name) == key) return &r;
    return nullptr;
}

glm::vec4 rarityColor(ItemRarity r) {
    switch (r) {
        case ItemRarity::Common: return {0.62f, 0.6f, 0.55f, 1.0f};
        case ItemRarity::Uncommon: return {0.3f, 0.62f, 0.32f, 1.0f};
        case ItemRarity::Rare: return {0.25f, 0.45f, 0.8f, 1.0f};
        case ItemRarity::Epic: return {0.58f, 0.3f, 0.72f, 1.0f};
        case ItemRarity::Legendary: return {0.95f, 0.72f, 0.2f, 1.0f};
    }
    return {0.62f, 0.6f, 0.55f, 1.0f};
}

// An unknown thing still reads as something to pick up: a taped parcel.
void parcel(Model& m, glm::vec4 color) {
    m.box({0, 0.125f, 0}, {0.35f, 0.25f, 0.28f}, color);
    // Both bands are 0.01 larger than the carton where they wrap it, so the tape stands 0.005
    // proud of each face instead of flickering in the same plane. Their undersides reach y =
    // -0.005, which `itemModelMesh` lifts back to 0.
    m.box({0, 0.125f, 0}, {0.36f, 0.26f, 0.06f}, itemkit::col::cream);
    m.box({0, 0.125f, 0}, {0.06f, 0.26f, 0.29f}, itemkit::col::cream);
}

// One plain material: the models are coloured by their vertices.
const eng::MaterialPtr& itemMaterial() {
    static const eng::MaterialPtr m = eng::makeMaterial("barang", glm::vec4(1.0f));
    return m;
}

}  // namespace

bool hasItemModel(const std::string& namaItem) { return findRecipe(namaItem) != nullptr; }

// Rarity only colours the parcel; an item with a recipe looks the same at every rarity.
eng::Mesh itemModelMesh(const std::string& namaItem, ItemRarity rarity) {
    Model m;
    if (const auto* r = findRecipe(namaItem))
        r->build(m);
    else
        parcel(m, rarityColor(rarity));
    // Stood on its base at y = 0 and centred, so a copy drops and carries around its middle.
    const eng::Bounds b = m.mesh.bounds();
    // The bounds were taken before the loop, so all vertices move by one offset. A mesh spanning x
    // 0.1 to 0.5 with its lowest point at y -0.005 shifts by -0.3 in x and +0.005 in y.
    for (auto& v : m.mesh.vertices) v.position -= glm::vec3(b.center().x, b.min.y, b.center().z);
    m.mesh.flatShade();
    // The explicit move is needed: a member of a local is not moved on return by itself, and the
    // whole mesh would be copied.
    return std::move(m.mesh);
}

// Registers one template per entry under its prefab id; null entries and those without an id are
// skipped. The managers and panels passed in are handed to every item spawned later.
void addItemModelTemplates(eng::Scene& scene, const ItemList& list, GameVariable* gameVariable,
                           PemberitahuanSistem* pemberitahuanSistem, TutorialManager* tutorialManager,
                           eng::InterfaceRef<PanelBarang> bersihinBarang, eng::InterfaceRef<PanelBarang> betulinBarang) {
    const eng::Ref<GameVariable> gv(gameVariable);
    const eng::Ref<PemberitahuanSistem> messages(pemberitahuanSistem);
    const eng::Ref<TutorialManager> tutorial(tutorialManager);
    for (Items* entry : list.all()) {
        if (!entry || entry->prefab.id.empty()) continue;
        const RecipeEntry* recipe = findRecipe(entry->namaItem);
        if (!recipe) eng::devlog().warn("item model: no model for \"" + entry->namaItem + "\", a parcel stands in");
        // Built once and shared by every copy.
        const eng::MeshPtr mesh = eng::prim::share(itemModelMesh(entry->namaItem, entry->itemRarity));
        const float mass = recipe ? recipe->mass : 2.0f;
        const std::string id = entry->prefab.id;
        // Captures by value because the loop's locals are gone by the time a copy is made. The
        // object is created in the scene passed to the builder, not the one captured at
        // registration.
        scene.addTemplate(id, [id, mesh, mass, gv, messages, tutorial, bersihinBarang,
                                 betulinBarang](eng::Scene& s) -> eng::SceneObject& {
            auto& obj = s.create(id);
            obj.layer = eng::layers::kPickup;
            markSaved(obj);
            auto& r = obj.add<eng::MeshRenderer>();
            r.mesh = mesh;
            r.materials = {itemMaterial()};
            const eng::Bounds b = mesh->bounds();
            auto& c = obj.add<eng::BoxCollider>();
            c.center = b.center();
            // No side of the collider goes below 0.02, so a nearly flat item still has some
            // thickness to hit and rest on. An item 0.005 high gets a box 0.02 high about the same
            // centre, reaching 0.0075 under its base.
            c.size = glm::max(b.size(), glm::vec3(0.02f));
            obj.add<eng::Rigidbody>().mass = mass;
            // The entry, price and condition come from Setup when the item is found; the
            // template itself carries none, so the ray shows no card until then.
            auto& item = obj.add<ItemPrefab>();
            item.meshRenderer = &r;
            item.listPartikel = {{kTemplatePartikelRusak}, {kTemplatePartikelKotor}};
            item.gameVariable = gv;
            item.pemberitahuanSistem = messages;
            item.tutorialManager = tutorial;
            item.bersihinBarang = bersihinBarang;
            item.betulinBarang = betulinBarang;
            return obj;
        });
    }
}

}  // namespace lapak
