// Every warehouse's auctioneer and rivals get their parts: the animation parameters and the
// pose that reads them, the auctioneer's turning, the rivals' bidding with the bid mark over
// the head and a name tag on the HUD that follows them.
#include "content/TownBuilders.h"

#include <iterator>
#include <string>

#include <glm/geometric.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include "content/HudKit.h"
#include "game/core/PersonPose.h"
#include "content/TemplateIds.h"
#include "content/TownKit.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Skin.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldLabel.h"
#include "engine/ui/Widgets.h"
#include "game/auction/MekanikLelang.h"
#include "game/auction/NpcLelang.h"
#include "game/auction/TukangLelang.h"

namespace lapak {

namespace {

using glm::vec3;
using glm::vec4;
namespace prim = eng::prim;

// Height of the top of the head above the person's feet.
float headTop(eng::SceneObject& person) {
    if (auto* pose = person.get<PersonPose>()) return pose->headTop;
    return 1.75f;
}

eng::SceneObject* rightHand(eng::SceneObject& person) {
    auto* skin = person.get<eng::Skin>();
    return skin && town::kBoneTanganKanan < skin->bones.size() ? skin->bones[town::kBoneTanganKanan] : nullptr;
}

// The grip: the middle of the hand, below the wrist.
constexpr float kGrip = -0.055f;

// The bidding paddle, held in the right hand: raised, its board faces the auctioneer.
eng::SceneObject* paddle(eng::Scene& scene, eng::SceneObject& person) {
    eng::SceneObject* hand = rightHand(person);
    if (!hand) return nullptr;
    const float y = kGrip;
    eng::Mesh m;
    m.append(prim::cylinder(0.014f, 0.24f, 8, {0.55f, 0.38f, 0.22f, 1.0f}), town::at({0, y - 0.06f, 0}));
    m.append(prim::box({0.26f, 0.26f, 0.02f}, {0.85f, 0.15f, 0.12f, 1.0f}), town::at({0, y - 0.3f, 0}));
    m.append(prim::box({0.2f, 0.2f, 0.025f}, {0.97f, 0.97f, 0.95f, 1.0f}), town::at({0, y - 0.3f, 0}));
    m.flatShade();
    auto& o = town::piece(scene, "Papan Bid", *hand, std::move(m), {town::looks().plain});
    o.setActive(false);
    return &o;
}

// The auctioneer's gavel, pointing forward out of the right hand.
eng::SceneObject* gavel(eng::Scene& scene, eng::SceneObject& person) {
    eng::SceneObject* hand = rightHand(person);
    if (!hand) return nullptr;
    const float y = kGrip;
    const vec4 wood{0.45f, 0.28f, 0.16f, 1.0f};
    eng::Mesh m;
    m.append(prim::box({0.03f, 0.03f, 0.26f}, wood), town::at({0, y, -0.1f}));
    glm::mat4 head = town::at({0, y, -0.24f});
    head = glm::rotate(head, glm::radians(90.0f), vec3(0, 0, 1));
    m.append(prim::cylinder(0.045f, 0.15f, 10, wood * 0.8f), head);
    m.flatShade();
    return &town::piece(scene, "Palu", *hand, std::move(m), {town::looks().wood});
}

// The bid mark over the head: the effects' template, or an empty stand-in without it.
eng::SceneObject& bidMark(eng::Scene& scene, eng::SceneObject& person) {
    eng::SceneObject* fx = scene.hasTemplate(kTemplateFxBid) ? scene.instantiate(kTemplateFxBid, &person) : nullptr;
    if (!fx) fx = &scene.create(kTemplateFxBid, &person);
    fx->transform.localPosition = {0.0f, headTop(person) + 0.08f, 0.0f};
    return *fx;
}

// A name tag on the HUD that follows the rival: a dark rounded plate with white text, its
// bottom edge just over the bid mark.
eng::Text& nameTag(eng::Scene& scene, eng::SceneObject& layer, eng::SceneObject& person, eng::Camera* camera) {
    auto& root = hudkit::node(scene, "Nama Npc", layer);
    hudkit::rectOf(root).sizeDelta = {0.0f, 0.0f};
    auto& label = root.add<eng::WorldLabel>();
    label.target = &person;
    label.offset = {0.0f, headTop(person) + 0.5f, 0.0f};
    label.camera = camera;
    label.maxDistance = 30.0f;

    auto& plate = hudkit::node(scene, "Plat", root);
    hudkit::rectOf(plate).place({0.5f, 0.5f}, {0.0f, 0.0f}, {112.0f, 30.0f}, {0.5f, 1.0f});
    hudkit::image(plate, {0.08f, 0.09f, 0.12f, 0.78f}, 10.0f);
    label.content = &plate;
    auto& textObj = hudkit::node(scene, "Text", plate);
    hudkit::rectOf(textObj).stretch(4.0f);
    return hudkit::text(textObj, "", 18.0f, eng::TextAlign::Center, vec4(1.0f), true);
}

// The rivals stand between the player's auction spot and the grill, in the player's view but
// to its sides, so that their name tags clear the price panel at the top of the screen; they
// face the auctioneer.
const vec3 kRivalSpots[] = {{-1.6f, 0.0f, 2.6f}, {-0.4f, 0.0f, 2.2f}, {1.4f, 0.0f, 1.8f}};

void standFacing(eng::SceneObject& rival, vec3 localSpot, const eng::SceneObject* auctioneer) {
    rival.transform.localPosition = localSpot;
    if (!auctioneer) return;
    const vec3 from = rival.transform.position();
    vec3 to = auctioneer->transform.position();
    to.y = from.y;
    if (glm::length(to - from) > 0.01f) rival.transform.lookAt(to);
}

}  // namespace

void buildAuctionCast(eng::Scene& scene, TownWiring& w) {
    // The tags sit under everything else on the canvas: panels opened over the stage cover them.
    eng::SceneObject* layer = nullptr;
    if (w.hud.canvas) {
        layer = &hudkit::node(scene, "Label Npc", *w.hud.canvas);
        hudkit::rectOf(*layer).stretch();
        layer->setSiblingIndex(0);
    }

    for (TownWarehouse& wh : w.town.warehouses) {
        if (eng::SceneObject* juru = wh.tukangLelang) {
            if (auto* pose = juru->get<PersonPose>()) {
                pose->role = PersonPose::Role::Auctioneer;
                pose->held = gavel(scene, *juru);
            }
            juru->add<TukangLelang>();
        }
        for (std::size_t i = 0; i < wh.npcLelang.size(); ++i) {
            eng::SceneObject* npc = wh.npcLelang[i];
            if (!npc) continue;
            if (i < std::size(kRivalSpots)) standFacing(*npc, kRivalSpots[i], wh.tukangLelang);
            if (auto* pose = npc->get<PersonPose>()) {
                pose->role = PersonPose::Role::Rival;
                pose->held = paddle(scene, *npc);
            }
            auto& rival = npc->add<NpcLelang>();
            rival.fx = &bidMark(scene, *npc);
            if (layer) rival.textNamaNpc = &nameTag(scene, *layer, *npc, w.town.camera);
        }
    }
}

}  // namespace lapak
