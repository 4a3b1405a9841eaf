#include "content/HudTools.h"

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/HudKit.h"
#include "content/HudRaySetup.h"
#include "content/HudTheme.h"
#include "content/ItemModelsKit.h"
#include "content/TownWiring.h"
#include "content/WorkPictures.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/auction/MekanikLelang.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/player/PickupTools.h"
#include "game/player/RaycastMaster.h"

namespace lapak {

namespace {

using hudkit::node;
using hudkit::rectOf;
using namespace theme;
using itemkit::Model;
using glm::vec3;
using glm::vec4;

// ---- The left-hand models: a fist in a sleeve holding the tool, built about the fist. ----

const vec4 kSkin{0.80f, 0.60f, 0.45f, 1.0f};
const vec4 kSkinDark{0.70f, 0.50f, 0.37f, 1.0f};
const vec4 kSleeve{0.18f, 0.33f, 0.40f, 1.0f};
const vec4 kCuff{0.14f, 0.26f, 0.32f, 1.0f};

// The sleeve runs back towards the view and out of it at the bottom left.
void fist(Model& m) {
    m.cylZ({0.0f, -0.012f, 0.16f}, 0.043f, 0.24f, kSleeve, 10);
    m.cylZ({0.0f, -0.012f, 0.045f}, 0.046f, 0.02f, kCuff, 10);
    m.box({0.0f, 0.0f, 0.0f}, {0.078f, 0.05f, 0.07f}, kSkin);
    // Four fingers curled over the front of the grip, the thumb along the side.
    for (int i = 0; i < 4; ++i)
        m.cylX({-0.03f + 0.02f * static_cast<float>(i), 0.018f, -0.036f}, 0.011f, 0.02f, i % 2 ? kSkinDark : kSkin, 8);
    m.tiltedBox({0.044f, 0.01f, -0.012f}, {0.018f, 0.022f, 0.05f}, -12.0f, kSkin);
}

eng::Mesh spongeHand() {
    Model m;
    fist(m);
    // A kitchen sponge: yellow foam with a green scrubbing layer on top, pores on its faces.
    m.box({0.0f, 0.035f, -0.06f}, {0.11f, 0.045f, 0.075f}, {0.96f, 0.80f, 0.22f, 1.0f});
    m.box({0.0f, 0.0635f, -0.06f}, {0.11f, 0.012f, 0.075f}, {0.18f, 0.50f, 0.26f, 1.0f});
    const vec4 pore{0.78f, 0.60f, 0.12f, 1.0f};
    for (int i = 0; i < 5; ++i)
        m.sphere({-0.04f + 0.02f * static_cast<float>(i), 0.03f + 0.008f * static_cast<float>(i % 2), -0.098f}, 0.0045f, pore);
    m.mesh.flatShade();
    return std::move(m.mesh);
}

eng::Mesh screwdriverHand() {
    Model m;
    fist(m);
    // Held like a dagger, pointing ahead: a fluted red handle, a steel shaft, a flat tip.
    m.cylZ({0.0f, 0.012f, -0.02f}, 0.019f, 0.12f, {0.82f, 0.14f, 0.12f, 1.0f}, 8);
    m.cylZ({0.0f, 0.012f, -0.082f}, 0.02f, 0.012f, {0.95f, 0.78f, 0.2f, 1.0f}, 8);
    m.cylZ({0.0f, 0.012f, 0.045f}, 0.016f, 0.012f, {0.95f, 0.78f, 0.2f, 1.0f}, 8);
    m.cylZ({0.0f, 0.012f, -0.15f}, 0.0055f, 0.13f, {0.80f, 0.82f, 0.86f, 1.0f}, 8);
    m.box({0.0f, 0.012f, -0.222f}, {0.013f, 0.003f, 0.016f}, {0.62f, 0.64f, 0.68f, 1.0f});
    m.mesh.flatShade();
    return std::move(m.mesh);
}

const eng::MaterialPtr& handMaterial() {
    static const eng::MaterialPtr mat = eng::makeMaterial("tangan kiri", vec4(1.0f));
    return mat;
}

eng::SceneObject& model(eng::Scene& scene, const std::string& name, eng::SceneObject& holder, eng::Mesh mesh) {
    auto& o = scene.create(name, &holder);
    if (!mesh.vertices.empty()) {
        auto& r = o.add<eng::MeshRenderer>();
        r.mesh = eng::prim::share(std::move(mesh));
        r.materials = {handMaterial()};
        r.castShadows = false;
        r.viewModel = true;  // drawn over the world, as the right hand's models
    }
    o.setActive(false);
    return o;
}

// Lower left of the view, turned in a little towards the middle, tilted up to be seen (on a phone
// under the walking stick, as the left thumb is: anywhere higher the arm crosses the stick).
eng::SceneObject& leftHand(eng::Scene& scene, eng::SceneObject& view, GameVariable& gv) {
    // On the node the camera feel sways, with the right hand, when there is one.
    eng::SceneObject* sway = view.find("Tangan");
    auto& holder = scene.create("TanganKiri", sway ? sway : &view);
    holder.transform.localPosition = {-0.4f, -0.22f, -0.62f};
    holder.transform.localRotation = glm::quat(glm::radians(vec3(12.0f, -16.0f, -8.0f)));
    gv.listTools.clear();
    gv.listTools.push_back(&model(scene, "Kosong", holder, {}));
    gv.listTools.push_back(&model(scene, "TidakDipakai", holder, {}));  // the panel never offers index 1
    gv.listTools.push_back(&model(scene, "Spons", holder, spongeHand()));
    gv.listTools.push_back(&model(scene, "Obeng", holder, screwdriverHand()));
    return holder;
}

// ---- The tools panel: a card of three choices that slides up from under the screen. ----

struct Choice {
    const char* name;
    const char* label;
    const char* icon;
    int index;
};

eng::SceneObject& placed(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor,
                         glm::vec2 pos, glm::vec2 size, glm::vec2 pivot) {
    auto& o = node(scene, name, parent);
    rectOf(o).place(anchor, pos, size, pivot);
    return o;
}

}  // namespace

void buildHudTools(eng::Scene& scene, TownWiring& w, RaycastMaster& ray) {
    if (!w.sistem || !w.hud.canvas || !w.gameVariable) return;
    addWorkPictures();
    GameVariable& gv = *w.gameVariable;
    const bool phone = gv.android;
    auto& tools = w.sistem->add<PickupTools>();

    const glm::vec2 tile{140.0f, 150.0f};
    constexpr float kGapTile = 12.0f;
    const glm::vec2 cardSize{3.0f * tile.x + 2.0f * kGapTile + 2.0f * 20.0f, tile.y + 76.0f};
    auto& panel = placed(scene, "PanelTools", *w.hud.canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize, {0.5f, 0.5f});
    if (eng::SceneObject* fade = scene.findPath("/Canvas/Fade")) panel.setSiblingIndex(fade->siblingIndex());
    hudkit::image(panel, glm::vec4(kPanel.r, kPanel.g, kPanel.b, 0.96f), kRadius).raycastTarget = true;
    auto& judul = placed(scene, "TextJudul", panel, {0.0f, 0.0f}, {20.0f, 14.0f}, {cardSize.x - 40.0f, 34.0f}, {0, 0});
    hudkit::text(judul, "TANGAN KIRI", 26.0f, eng::TextAlign::Left, kAmber, true);
    if (!phone) {
        auto& key = placed(scene, "Key", panel, {1.0f, 0.0f}, {-20.0f, 18.0f}, {90.0f, 26.0f}, {1.0f, 0.0f});
        hudkit::text(key, "T", 18.0f, eng::TextAlign::Right, glm::vec4(kCream.r, kCream.g, kCream.b, 0.6f), true);
    }

    const Choice choices[] = {
        {"ButtonKosong", "Kosong", kRayDefaultIcon, PickupTools::kToolKosong},
        {"ButtonSpons", "Spons", kIconSpons, PickupTools::kToolSponge},
        {"ButtonObeng", "Obeng", kIconObeng, PickupTools::kToolObeng},
    };
    tools.tandaTool.items.resize(PickupTools::kToolCount);
    tools.spritesTool.assign(PickupTools::kToolCount, std::string());
    eng::Ref<AudioManager> sound = w.audioManager;
    for (int i = 0; i < 3; ++i) {
        const Choice& c = choices[i];
        const glm::vec2 pos{20.0f + static_cast<float>(i) * (tile.x + kGapTile), 56.0f};
        auto& t = placed(scene, c.name, panel, {0.0f, 0.0f}, pos, tile, {0.0f, 0.0f});
        hudkit::image(t, glm::vec4(0.26f, 0.22f, 0.17f, 0.95f), 12.0f).raycastTarget = true;
        // The chosen one's amber rim, under its picture.
        auto& mark = placed(scene, "Tanda", t, {0.0f, 0.0f}, {}, {}, {0, 0});
        rectOf(mark).stretch();
        hudkit::image(mark, kAmber, 12.0f, "");
        auto& inner = placed(scene, "Dalam", mark, {0.0f, 0.0f}, {}, {}, {0, 0});
        rectOf(inner).stretch(4.0f);
        hudkit::image(inner, glm::vec4(0.26f, 0.22f, 0.17f, 1.0f), 9.0f);
        mark.setActive(false);
        auto& icon = placed(scene, "Icon", t, {0.5f, 0.0f}, {0.0f, 16.0f}, {76.0f, 76.0f}, {0.5f, 0.0f});
        hudkit::image(icon, kCream, 0.0f, c.icon);
        auto& name = placed(scene, "Label", t, {0.5f, 1.0f}, {0.0f, -12.0f}, {tile.x - 8.0f, 30.0f}, {0.5f, 1.0f});
        hudkit::text(name, c.label, 22.0f, eng::TextAlign::Center, kCream, true);
        auto& b = t.add<eng::Button>();
        b.onClick.add([sound] {
            if (sound) sound->PlayFx("button");
        });
        if (c.index == PickupTools::kToolKosong) tools.buttonClose = &b;
        if (c.index == PickupTools::kToolSponge) tools.buttonSponge = &b;
        if (c.index == PickupTools::kToolObeng) tools.buttonObeng = &b;
        tools.tandaTool.items[static_cast<std::size_t>(c.index)] = &mark;
        tools.spritesTool[static_cast<std::size_t>(c.index)] = c.icon;
    }
    panel.setActive(false);

    tools.gameVariable = &gv;
    tools.chooseTool = &panel;
    tools.platformManager = w.platformManager;
    tools.imageInteract = ray.imageInteract;
    // Above the hotbar (two rows on a phone), clear of the touch buttons at either side; in from
    // below the screen.
    tools.posX2 = phone ? 52.0f : 118.0f;
    tools.posX1 = 360.0f + cardSize.y;
    ray.pickupTools = &tools;

    if (eng::SceneObject* view = w.town.playerCamera) {
        eng::SceneObject& hand = leftHand(scene, *view, gv);
        // Nothing in the hands on the auction stage.
        if (w.mekanikLelang) w.mekanikLelang->listUiHide.push_back(&hand);
    }
}

}  // namespace lapak
