#include "content/HandSetup.h"

#include <algorithm>
#include <map>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "content/HandModels.h"
#include "content/HudRaySetup.h"
#include "content/ItemModels.h"
#include "content/TemplateIds.h"
#include "content/TownBuilders.h"
#include "content/TownKit.h"
#include "content/TownWiring.h"
#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshPicture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particles.h"
#include "engine/render/Primitives.h"
#include "engine/render/Textures.h"
#include "engine/save/Saveable.h"
#include "game/auction/MekanikLelang.h"
#include "game/core/GameVariable.h"
#include "game/items/ItemList.h"
#include "game/player/CameraEffects.h"
#include "game/player/HandNames.h"
#include "game/player/HandPose.h"
#include "game/player/ItemDurability.h"
#include "game/player/ItemHandController.h"
#include "game/player/LoadHandItem.h"
#include "game/player/PickupAction.h"
#include "game/player/PickupItem.h"
#include "game/player/PlayerController.h"
#include "game/player/RaycastMaster.h"
#include "game/shop/SampahDanBau.h"

namespace lapak {

namespace {

using glm::vec3;
namespace prim = eng::prim;

// Where things are held, in the view's frame (x right, y up, -z ahead): the lower right.
const vec3 kHeld{0.24f, -0.175f, -0.47f};
const vec3 kGripBroom{0.29f, -0.24f, -0.44f};
const vec3 kGripBat{0.28f, -0.26f, -0.42f};
// The largest side of a catalogue thing in the hand.
constexpr float kHeldSize = 0.17f;
// The tools' wear when data/tools.json does not give it: a week or so of use.
constexpr int kDefaultDurability = 40;
constexpr int kMaxStartDurability = 10000;

const eng::MaterialPtr& handMaterial() {
    static const eng::MaterialPtr m = eng::makeMaterial("tangan", glm::vec4(1.0f));
    return m;
}

eng::SceneObject& viewPiece(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, eng::MeshPtr mesh,
                            const glm::mat4& place = glm::mat4(1.0f)) {
    auto& o = scene.create(name, &parent);
    o.transform.localPosition = vec3(place[3]);
    o.transform.localRotation = glm::quat_cast(glm::mat3(place));
    auto& r = o.add<eng::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.materials = {handMaterial()};
    r.castShadows = false;
    r.viewModel = true;
    return o;
}

// A catalogue thing on the open hand, shrunk to fit the palm.
void itemModel(eng::Scene& scene, eng::SceneObject& holder, const std::string& nama, eng::Mesh mesh, const eng::MeshPtr& handMesh) {
    auto& model = scene.create(nama, &holder);
    model.transform.localPosition = kHeld;
    model.transform.localRotation = glm::angleAxis(glm::radians(-18.0f), vec3(0, 1, 0));
    viewPiece(scene, "Tangan", model, handMesh);
    const eng::Bounds b = mesh.bounds();
    const float largest = std::max({b.size().x, b.size().y, b.size().z, 1e-3f});
    const float s = std::min(1.0f, kHeldSize / largest);
    for (auto& v : mesh.vertices) v.position *= s;
    auto& thing = viewPiece(scene, "Barang", model, prim::share(std::move(mesh)), glm::translate(glm::mat4(1.0f), {0, 0.012f, -0.012f}));
    thing.transform.localRotation = glm::angleAxis(glm::radians(25.0f), vec3(0, 1, 0));
    model.setActive(false);
}

// The trigger volume a swing or sweep moves into what it hits: off the rays, and with a body
// of its own (kinematic), so it meets anything it passes through.
void hitVolume(eng::SceneObject& model, vec3 center, vec3 size) {
    model.layer = eng::layers::kIgnoreRaycast;
    town::boxCollider(model, center, size, true);
    auto& body = model.add<eng::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
}

eng::MeshPtr shared(eng::Mesh m) { return prim::share(std::move(m)); }

}  // namespace

std::map<std::string, int> readToolDurability(const std::string& path) {
    std::map<std::string, int> out{{kNamaSapu, kDefaultDurability}, {kNamaPengharum, kDefaultDurability},
                                   {kNamaTongkat, kDefaultDurability}};
    nlohmann::json doc;
    std::string error;
    if (!eng::readJsonFile(path, doc, error)) {
        eng::devlog().warn("designer data " + path + ": " + error + "; every tool starts with " +
                           std::to_string(kDefaultDurability) + " wear");
        return out;
    }
    const std::string where = "designer data " + path;
    const auto list = doc.is_object() ? doc.find("tools") : doc.end();
    if (list == doc.end() || !list->is_object()) {
        eng::devlog().warn(where + ": no \"tools\" object; every tool starts with " + std::to_string(kDefaultDurability) + " wear");
        return out;
    }
    eng::warnUnknownKeys(doc, {"tools"}, where);
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (!out.count(it.key())) {
            eng::devlog().warn(where + ": \"" + it.key() + "\" is not a tool of the shop; ignored");
            continue;
        }
        double v = kDefaultDurability;
        if (eng::dataNumber(it.value(), 0, kMaxStartDurability, true, v, where + " " + it.key()))
            out[it.key()] = static_cast<int>(v);
    }
    return out;
}

namespace {

// A tool standing in the shop: on the pickup layer, tagged for the pickup's tool check.
eng::SceneObject& worldTool(eng::Scene& scene, eng::SceneObject& parent, const char* name, const char* tag,
                            eng::MeshPtr mesh, const glm::mat4& shape, vec3 at, float yaw, int durability) {
    auto& o = scene.create(name, &parent);
    o.transform.localPosition = at;
    o.transform.localRotation = glm::angleAxis(glm::radians(yaw), vec3(0, 1, 0));
    o.layer = eng::layers::kPickup;
    o.tag = tag;
    auto& look = scene.create("Model", &o);
    look.transform.localPosition = vec3(shape[3]);
    look.transform.localRotation = glm::quat_cast(glm::mat3(shape));
    auto& r = look.add<eng::MeshRenderer>();
    r.mesh = mesh;
    r.materials = {handMaterial()};
    // The collider on the tool itself, round the shape as it stands.
    eng::Bounds box{};
    bool first = true;
    for (const auto& v : mesh->vertices) {
        const vec3 p = vec3(shape * glm::vec4(v.position, 1.0f));
        if (first) box.min = box.max = p;
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
        first = false;
    }
    town::boxCollider(o, box.center(), glm::max(box.size(), vec3(0.06f)));
    auto& wear = o.add<ItemDurability>();
    wear.Durability = durability;
    // Saved under a name of its own: picked up, it leaves the shop for the hand, and its path
    // with it.
    markSaved(o);
    o.get<eng::Saveable>()->id = std::string("alat ") + name;
    return o;
}

void toolIcon(const std::string& picture, const eng::Mesh& mesh) {
    auto& lib = eng::textures();
    if (lib.has(picture)) return;  // once per process, as the catalogue's pictures
    lib.add(picture, [mesh] { return eng::renderMeshPicture(mesh); });
}

}  // namespace

void buildHand(eng::Scene& scene, TownWiring& w, RaycastMaster& ray, const std::string& toolsPath) {
    eng::SceneObject& sistem = *w.sistem;
    PickupItem* pickup = sistem.get<PickupItem>();
    eng::SceneObject* eye = w.town.playerCamera;
    eng::SceneObject* player = w.town.player;
    if (!eye || !player || !pickup) {
        eng::devlog().warn("hand: no player, view or pickup; the hand is left out");
        return;
    }

    // The holder rides on a node the camera feel sways; each child is one hand model.
    auto& sway = scene.create("Tangan", eye);
    auto& holder = scene.create("Hand", &sway);
    auto& animator = holder.add<eng::Animator>();
    auto& pose = holder.add<HandPose>();
    pose.animator = &animator;
    pose.player = player;
    if (auto* bob = dynamic_cast<CameraEffects*>(w.town.headBob)) bob->hand = &sway;
    // Nothing is held up at an auction: the hands go with the other play pieces while it runs.
    if (w.mekanikLelang) w.mekanikLelang->listUiHide.push_back(&sway);

    const eng::MeshPtr openHand = shared(handmodel::hand(false));
    const eng::MeshPtr holding = shared(handmodel::hand(true));
    const eng::MeshPtr fist = shared(handmodel::fist());

    auto& empty = scene.create(kEmptyHand, &holder);
    empty.transform.localPosition = kHeld + vec3(0.02f, -0.03f, 0.02f);
    empty.transform.localRotation = glm::angleAxis(glm::radians(-14.0f), vec3(0, 1, 0)) *
                                    glm::angleAxis(glm::radians(-12.0f), vec3(0, 0, 1));
    viewPiece(scene, "Tangan", empty, openHand);

    if (w.itemList)
        for (const Items* entry : w.itemList->all())
            if (entry && !entry->namaItem.empty())
                itemModel(scene, holder, entry->namaItem, itemModelMesh(entry->namaItem, entry->itemRarity), holding);

    // The broom: the grip in the fist, the trigger volume round the bristles.
    const eng::Mesh broomMesh = handmodel::broom();
    auto& sapu = scene.create(kNamaSapu, &holder);
    sapu.transform.localPosition = kGripBroom;
    viewPiece(scene, "Sapu Ijuk", sapu, shared(broomMesh));
    viewPiece(scene, "Kepalan", sapu, fist);
    hitVolume(sapu, {0.0f, -HandPose::kBroomLength + 0.1f, 0.0f}, {0.46f, 0.26f, 0.3f});
    pose.sapu = &sapu;

    // The air freshener in the open hand, its spout ahead; the cloud comes out of the spout.
    const eng::Mesh canMesh = handmodel::can();
    auto& pengharum = scene.create(kNamaPengharum, &holder);
    pengharum.transform.localPosition = kHeld;
    pengharum.transform.localRotation = glm::angleAxis(glm::radians(-12.0f), vec3(0, 1, 0));
    viewPiece(scene, "Tangan", pengharum, holding);
    // Smaller than life in the hand, as every held thing, so it leaves the view clear.
    auto& kaleng = viewPiece(scene, "Kaleng", pengharum, shared(canMesh), glm::translate(glm::mat4(1.0f), {0, 0.012f, -0.01f}));
    kaleng.transform.localScale = glm::vec3(0.7f);
    pose.can = &kaleng;
    eng::ParticleSystem* cloud = nullptr;
    if (eng::SceneObject* fx = scene.instantiate(kTemplatePartikelSemprot, &kaleng)) {
        fx->transform.localPosition = {0.0f, handmodel::kSpoutHeight, -0.02f};
        fx->transform.localScale = glm::vec3(1.0f / 0.7f);
        cloud = fx->getInChildren<eng::ParticleSystem>(true);
    }
    if (!cloud) eng::devlog().warn("hand: the spray cloud \"" + std::string(kTemplatePartikelSemprot) + "\" has no particles");

    // The bat over the right shoulder; the thief meets its tag.
    const eng::Mesh batMesh = handmodel::bat();
    auto& tongkat = scene.create(kNamaTongkat, &holder);
    tongkat.tag = kTagBat;
    tongkat.transform.localPosition = kGripBat;
    tongkat.transform.localRotation = glm::angleAxis(glm::radians(-22.0f), vec3(0, 0, 1)) *
                                      glm::angleAxis(glm::radians(28.0f), vec3(1, 0, 0));
    viewPiece(scene, "Tongkat", tongkat, shared(batMesh));
    viewPiece(scene, "Kepalan", tongkat, fist);
    hitVolume(tongkat, {0.0f, 0.5f, 0.0f}, {0.22f, 0.6f, 0.22f});
    pose.bat = &tongkat;

    for (eng::SceneObject* tool : {&sapu, &pengharum, &tongkat}) tool->setActive(false);
    empty.setActive(false);

    auto& hands = player->add<ItemHandController>();
    hands.hand = &holder;
    hands.animatorHand = &animator;
    if (auto* pc = dynamic_cast<PlayerController*>(w.town.playerController)) pc->items = &hands;

    // Pictures for the hotbar and the interact button.
    toolIcon("Icon " + std::string(kNamaSapu), broomMesh);
    toolIcon("Icon " + std::string(kNamaPengharum), canMesh);
    toolIcon("Icon " + std::string(kNamaTongkat), batMesh);

    auto& action = sistem.add<PickupAction>();
    action.gameVariable = w.gameVariable;
    action.audioManager = w.audioManager;
    action.rasycastMaster = &ray;
    action.sampahDanBau = w.sampahDanBau;
    action.handAnimator = &animator;
    action.imageInteract = ray.imageInteract;
    action.spriteDefault = kRayDefaultIcon;
    action.spriteSapu = kIconSapu;
    action.spriteAirFresher = kIconSemprot;
    action.spriteBat = kIconPukul;
    action.particleSystemAirFresher = cloud;
    action.platformManager = w.platformManager;

    pickup->pickupAction = &action;
    pickup->itemHandController = &hands;

    auto& load = sistem.add<LoadHandItem>();
    load.gameVariable = w.gameVariable;
    load.pickupItem = pickup;

    // In the shop's first room, in the corner left of the door: a crate with the can on it,
    // the broom leaning on the side wall and the bat on the front wall.
    eng::SceneObject* toko = w.town.toko;
    if (!toko) return;
    const std::map<std::string, int> wear = readToolDurability(toolsPath);
    const glm::vec4 crateWood{0.6f, 0.45f, 0.28f, 1.0f};
    eng::Mesh crate = prim::box({0.5f, 0.46f, 0.42f}, crateWood);
    for (float y : {-0.12f, 0.12f}) crate.append(prim::box({0.52f, 0.05f, 0.44f}, crateWood * 0.8f), town::at({0, y, 0}));
    crate.flatShade();
    auto& peti = town::piece(scene, "Peti Alat", *toko, std::move(crate), {town::looks().plain}, {-9.55f, 0.23f, -0.75f}, 90.0f);
    town::boxCollider(peti, vec3(0.0f), {0.5f, 0.46f, 0.42f});
    town::markStatic(w.town, peti);

    // The broom stands on its bristles, the handle leaning on the wall.
    glm::mat4 broomStand = glm::translate(glm::mat4(1.0f), {0.0f, HandPose::kBroomLength, 0.0f});
    auto& sapuDunia = worldTool(scene, *toko, kNamaSapu, kTagBroom, shared(broomMesh), broomStand, {-9.76f, 0.02f, -1.3f},
                                0.0f, wear.at(kNamaSapu));
    sapuDunia.transform.localRotation = glm::angleAxis(glm::radians(8.0f), vec3(0, 0, 1));
    sapuDunia.get<ItemDurability>()->sapu = true;
    auto& pengharumDunia = worldTool(scene, *toko, kNamaPengharum, kTagAirFresher, shared(canMesh), glm::mat4(1.0f),
                                     {-9.5f, 0.47f, -0.7f}, 120.0f, wear.at(kNamaPengharum));
    pengharumDunia.get<ItemDurability>()->airFresher = true;
    // The bat stands on its barrel's end, the handle up against the wall.
    glm::mat4 batStand = glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, 0.77f, 0.0f}), glm::radians(180.0f), vec3(0, 0, 1));
    auto& batDunia = worldTool(scene, *toko, kNamaTongkat, kTagBat, shared(batMesh), batStand, {-8.95f, 0.02f, -0.2f},
                               0.0f, wear.at(kNamaTongkat));
    batDunia.transform.localRotation = glm::angleAxis(glm::radians(10.0f), vec3(1, 0, 0));
    batDunia.get<ItemDurability>()->bat = true;
    for (eng::SceneObject* tool : {&sapuDunia, &pengharumDunia, &batDunia}) {
        auto* d = tool->get<ItemDurability>();
        d->gameVariabel = w.gameVariable;
        d->pickupItem = pickup;
        d->pemberitahuanSistem = w.pemberitahuanSistem;
    }
}

void addHandModel(eng::Scene& scene, ItemHandController& hands, const std::string& nama, eng::Mesh mesh) {
    eng::SceneObject* holder = hands.hand.get();
    if (!holder) return;
    itemModel(scene, *holder, nama, std::move(mesh), shared(handmodel::hand(true)));
}

}  // namespace lapak
