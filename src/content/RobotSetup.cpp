// The cleaning robot: its look (a small round robot of primitives), its catalogue entry (found
// by name like any item, so a shop in town can sell it, but in no rarity list, so no lot ever
// holds one and the market news leaves its price alone), its icon and hand model, and the
// template whose copy starts working once it lies on the shop floor. Price and pace come from
// data/robot.json.
#include <string>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "content/HandSetup.h"
#include "content/HudItem.h"
#include "content/ItemModelsKit.h"
#include "content/TemplateIds.h"
#include "content/TownBuilders.h"
#include "content/TownWiring.h"
#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshPicture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Textures.h"
#include "game/items/BersihinBarang.h"
#include "game/items/BetulinBarang.h"
#include "game/items/ItemList.h"
#include "game/items/ItemPrefab.h"
#include "game/items/ListSemuaItem.h"
#include "game/player/ItemHandController.h"
#include "game/shop/RobotClener.h"
#include "game/shop/RobotNames.h"
#include "game/shop/SampahSpawner.h"

namespace lapak {

namespace {

using glm::vec3;
using glm::vec4;
using itemkit::Model;

constexpr vec4 kShell{0.9f, 0.91f, 0.9f, 1.0f};
constexpr vec4 kBumper{0.2f, 0.21f, 0.23f, 1.0f};
constexpr vec4 kTop{0.13f, 0.55f, 0.6f, 1.0f};
constexpr vec4 kLed{0.35f, 0.95f, 0.45f, 1.0f};
constexpr vec4 kBristle{0.95f, 0.78f, 0.2f, 1.0f};

}  // namespace

// Standing on the floor at y = 0, its front towards -z, some 42 cm across.
eng::Mesh robotMesh() {
    Model m;
    m.cyl({0.0f, 0.012f, 0.0f}, 0.2f, 0.07f, kShell, 24);
    m.cyl({0.0f, 0.022f, 0.0f}, 0.21f, 0.035f, kBumper, 24);
    m.cyl({0.0f, 0.082f, 0.0f}, 0.16f, 0.012f, kTop, 24);
    // The sensor on top, a little back, and the power button before it.
    m.cyl({0.0f, 0.094f, 0.05f}, 0.05f, 0.028f, kBumper, 16);
    m.cyl({0.0f, 0.094f, -0.07f}, 0.022f, 0.008f, kShell, 12);
    // Its eye at the front, and the side brush peeking out at the front right.
    m.box({0.0f, 0.068f, -0.198f}, {0.07f, 0.014f, 0.012f}, kLed);
    m.cyl({0.15f, 0.0f, -0.15f}, 0.05f, 0.01f, kBristle, 10);
    // Two wheels under the sides.
    m.cylX({-0.17f, 0.022f, 0.0f}, 0.022f, 0.03f, kBumper, 10);
    m.cylX({0.17f, 0.022f, 0.0f}, 0.022f, 0.03f, kBumper, 10);
    m.mesh.flatShade();
    return std::move(m.mesh);
}

namespace {

const eng::MaterialPtr& robotMaterial() {
    static const eng::MaterialPtr m = eng::makeMaterial("robot clener", vec4(1.0f));
    return m;
}

constexpr double kMaxHarga = 1000000.0;

}  // namespace

RobotData readRobotData(const std::string& path) {
    RobotData out;
    nlohmann::json doc;
    std::string error;
    if (!eng::readJsonFile(path, doc, error) || !doc.is_object()) {
        eng::devlog().warn("designer data " + path + ": " + (error.empty() ? "not a JSON object" : error) +
                           "; the cleaning robot keeps its built-in price and pace");
        return out;
    }
    const std::string where = "designer data " + path;
    eng::warnUnknownKeys(doc, {"harga", "kecepatan", "jedaDetik"}, where);
    const auto number = [&](const char* key, double min, double max, float& value) {
        const auto it = doc.find(key);
        if (it == doc.end()) return;
        double v = value;
        if (eng::dataNumber(*it, min, max, false, v, where + " " + key))
            value = static_cast<float>(v);
        else
            eng::devlog().warn(where + " " + key + ": not a usable number; it stays " + std::to_string(value));
    };
    number("harga", 0.0, kMaxHarga, out.harga);
    number("kecepatan", 0.1, 5.0, out.kecepatan);
    number("jedaDetik", 0.0, 30.0, out.jedaDetik);
    return out;
}

void buildRobotClener(eng::Scene& scene, TownWiring& w, const std::string& dataPath) {
    if (!w.itemList) {
        eng::devlog().warn("robot: no catalogue; the cleaning robot is not in the game");
        return;
    }
    const RobotData data = readRobotData(dataPath);

    // Its catalogue entry beside the others, found by name, in no rarity list.
    auto& entryObj = scene.create(std::string("Katalog ") + kNamaRobotClener, &w.itemList->object());
    auto& entry = entryObj.add<Items>();
    entry.namaItem = kNamaRobotClener;
    entry.harga = data.harga;
    entry.prefab = {kTemplateRobotClener};
    entry.gambar = std::string("Icon ") + kNamaRobotClener;
    entry.itemRarity = ItemRarity::Rare;
    entry.itemCategory = ItemCategory::Elektronik;
    if (auto* all = scene.findObjectOfType<ListSemuaItem>()) all->tambahan.push_back(&entry);

    const eng::Mesh look = robotMesh();
    auto& lib = eng::textures();
    if (!lib.has(entry.gambar)) lib.add(entry.gambar, [] { return eng::renderMeshPicture(robotMesh()); });
    if (w.town.player)
        if (auto* hands = w.town.player->get<ItemHandController>()) addHandModel(scene, *hands, kNamaRobotClener, look);

    const eng::MeshPtr mesh = eng::prim::share(eng::Mesh(look));
    const eng::Ref<Items> entryRef(&entry);
    const eng::Ref<GameVariable> gv(w.gameVariable);
    const eng::Ref<PemberitahuanSistem> messages(w.pemberitahuanSistem);
    const eng::Ref<TutorialManager> tutorial(w.tutorialManager);
    const eng::InterfaceRef<PanelBarang> bersihin(w.bersihinBarang);
    const eng::InterfaceRef<PanelBarang> betulin(w.betulinBarang);
    eng::SceneObject* spawnerObj = w.town.sampahParent;
    const eng::Ref<SampahSpawner> spawner(spawnerObj ? spawnerObj->get<SampahSpawner>() : nullptr);
    const eng::Ref<eng::BoxCollider> zone(w.town.triggerToko ? w.town.triggerToko->get<eng::BoxCollider>() : nullptr);
    scene.addTemplate(kTemplateRobotClener, [=](eng::Scene& s) -> eng::SceneObject& {
        auto& obj = s.create(kNamaRobotClener);
        obj.layer = eng::layers::kPickup;
        markSaved(obj);
        auto& r = obj.add<eng::MeshRenderer>();
        r.mesh = mesh;
        r.materials = {robotMaterial()};
        const eng::Bounds b = mesh->bounds();
        auto& c = obj.add<eng::BoxCollider>();
        c.center = b.center();
        c.size = b.size();
        auto& body = obj.add<eng::Rigidbody>();
        body.mass = 3.0f;
        // A loose item like any other, ready to be carried home; it never needs cleaning or repair.
        auto& item = obj.add<ItemPrefab>();
        item.items = entryRef;
        item.price = entryRef ? entryRef->harga : 0.0f;
        item.meshRenderer = &r;
        item.listPartikel = {{kTemplatePartikelRusak}, {kTemplatePartikelKotor}};
        item.gameVariable = gv;
        item.pemberitahuanSistem = messages;
        item.tutorialManager = tutorial;
        item.bersihinBarang = bersihin;
        item.betulinBarang = betulin;

        auto& agent = obj.add<eng::NavAgent>();
        agent.radius = 0.22f;
        agent.height = 0.12f;
        agent.speed = data.kecepatan;
        agent.acceleration = 4.0f;
        agent.angularSpeed = 240.0f;
        agent.stoppingDistance = 0.05f;
        agent.setEnabled(false);  // on once it lies on the floor

        // What the trash feels: a little wider than the shell, off the rays, with a body of its
        // own so it meets the pieces it drives over.
        auto& bumper = s.create(kNamaRobotClener, &obj);
        bumper.layer = eng::layers::kIgnoreRaycast;
        auto& volume = bumper.add<eng::BoxCollider>();
        volume.isTrigger = true;
        volume.center = {0.0f, 0.06f, 0.0f};
        volume.size = {0.62f, 0.12f, 0.62f};
        auto& bumperBody = bumper.add<eng::Rigidbody>();
        bumperBody.isKinematic = true;
        bumperBody.useGravity = false;
        bumper.setActive(false);

        auto& robot = obj.add<RobotClener>();
        robot.sampahSpawner = spawner;
        robot.zonaToko = zone;
        robot.agent = &agent;
        robot.body = &body;
        robot.bumper = &bumper;
        robot.kecepatan = data.kecepatan;
        robot.jedaDetik = data.jedaDetik;
        return obj;
    });
}

}  // namespace lapak
