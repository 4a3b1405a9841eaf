#include "content/HudItem.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/Hud.h"
#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/TownKit.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/items/ItemPrefab.h"
#include "game/items/KeteranganItem.h"
#include "game/player/RaycastMaster.h"

namespace lapak {

namespace {

using hudkit::image;
using hudkit::node;
using hudkit::rectOf;
using namespace theme;

constexpr float kPi = 3.14159265f;

// Broken: a ring of jagged yellow and orange spark spikes above the item, glowing.
eng::SceneObject& partikelRusak(eng::Scene& scene) {
    auto& root = scene.create(kTemplatePartikelRusak);
    eng::Mesh mesh;
    for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 7.0f;
        const float tall = (i % 2 == 0) ? 0.16f : 0.10f;
        const glm::vec4 c = (i % 2 == 0) ? glm::vec4(1.0f, 0.86f, 0.1f, 1.0f) : glm::vec4(1.0f, 0.45f, 0.05f, 1.0f);
        glm::mat4 m = town::at({0.07f * std::cos(a), 0.32f, 0.07f * std::sin(a)}, -a * 180.0f / kPi);
        // Tipped outwards so the spikes fan like a burst of sparks.
        m = glm::rotate(m, 0.6f, glm::vec3(0.0f, 0.0f, 1.0f));
        mesh.append(eng::prim::cone(0.025f, tall, 4, c), m);
    }
    mesh.append(eng::prim::sphere(0.035f, 6, 4, {1.0f, 0.95f, 0.6f, 1.0f}), town::at({0.0f, 0.32f, 0.0f}));
    mesh.flatShade();
    auto mat = eng::makeMaterial("partikel rusak", glm::vec4(1.0f));
    mat->emission = {0.9f, 0.6f, 0.1f, 1.0f};
    auto& r = root.add<eng::MeshRenderer>();
    r.mesh = eng::prim::share(std::move(mesh));
    r.materials = {mat};
    r.castShadows = false;
    return root;
}

// Dirty: flat dark smudge discs scattered over and around the item.
eng::SceneObject& partikelKotor(eng::Scene& scene) {
    auto& root = scene.create(kTemplatePartikelKotor);
    eng::Mesh mesh;
    const glm::vec3 spots[] = {{0.09f, 0.12f, 0.10f}, {-0.10f, 0.20f, 0.06f}, {0.02f, 0.28f, -0.11f},
                               {-0.06f, 0.08f, -0.09f}, {0.11f, 0.24f, -0.02f}};
    for (int i = 0; i < 5; ++i) {
        const float r = 0.03f + 0.008f * static_cast<float>(i % 3);
        mesh.append(eng::prim::sphere(r, 8, 4, {0.24f, 0.18f, 0.10f, 1.0f}),
                    town::at(spots[i], 40.0f * static_cast<float>(i), {1.0f, 0.35f, 1.0f}));
    }
    auto& rend = root.add<eng::MeshRenderer>();
    rend.mesh = eng::prim::share(std::move(mesh));
    rend.materials = {eng::makeMaterial("partikel kotor", glm::vec4(1.0f))};
    rend.castShadows = false;
    return root;
}

eng::Text& line(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, float y, float size,
                glm::vec4 color, bool bold) {
    auto& o = node(scene, name, parent);
    rectOf(o).place({0.0f, 1.0f}, {18.0f, y}, {264.0f, size + 8.0f}, {0.0f, 1.0f});
    auto& t = o.add<eng::Text>();
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    t.wrap = false;
    t.align = eng::TextAlign::Left;
    return t;
}

}  // namespace

void HudItem::onLateUpdate() {
    RaycastMaster* r = ray.get();
    KeteranganItem* c = card.get();
    if (!r || !c) return;
    eng::SceneObject* aimed = r->objRaycast.get();
    if (!aimed || aimed->layer != eng::layers::kPickup) return;
    if (auto* item = aimed->get<ItemPrefab>(); item && item->items) c->Setup(item);
}

void HudItem::describe(eng::Fields& f) {
    f.value("ray", ray);
    f.value("card", card);
}

KeteranganItem& buildHudItem(eng::Scene& scene, const Hud& hud, GameVariable& gv) {
    if (!scene.hasTemplate(kTemplatePartikelRusak)) scene.addTemplate(kTemplatePartikelRusak, partikelRusak);
    if (!scene.hasTemplate(kTemplatePartikelKotor)) scene.addTemplate(kTemplatePartikelKotor, partikelKotor);
    if (gv.listPartikel.empty()) gv.listPartikel = {{kTemplatePartikelRusak}, {kTemplatePartikelKotor}};

    eng::SceneObject& parent = hud.look ? *hud.look->parent() : *hud.canvas;
    auto& holder = node(scene, "KeteranganItem", parent);
    rectOf(holder).place({0.5f, 0.5f}, {0.0f, 0.0f}, {8.0f, 8.0f});
    auto& card = holder.add<KeteranganItem>();

    // To the right of the aiming mark, clear of the prompts.
    auto& ui = node(scene, "UiItem", holder);
    rectOf(ui).place({0.5f, 0.5f}, {290.0f, 0.0f}, {300.0f, 150.0f});
    image(ui, kCream, kRadius);
    auto& band = node(scene, "Band", ui);
    rectOf(band).place({0.0f, 0.5f}, {0.0f, 0.0f}, {8.0f, 150.0f}, {0.0f, 0.5f});
    image(band, kAmber, 4.0f);
    card.uiItem = &ui;
    card.textRarity = &line(scene, "TextRarity", ui, -12.0f, 20.0f, kInk, true);
    card.textNamaItem = &line(scene, "TextNamaItem", ui, -40.0f, 26.0f, kInk, true);
    card.textHargaPasar = &line(scene, "TextHargaPasar", ui, -78.0f, 20.0f, kInk, false);
    card.textKondisi = &line(scene, "TextKondisi", ui, -108.0f, 20.0f, kInk, false);
    ui.setActive(false);

    auto& bridge = holder.add<HudItem>();
    bridge.card = &card;
    if (auto* ray = scene.findObjectOfType<RaycastMaster>(true)) {
        ray->keteranganItem = &card;
        bridge.ray = ray;
    }
    return card;
}

}  // namespace lapak
