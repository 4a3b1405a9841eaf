// The buyers: their template (a person of random looks on a navigation agent, with the collider
// the ray talks to) and the spawner on "Sistem" with the street's spawn and entry points and
// the shop's stands.
#include "content/TownBuilders.h"

#include <array>
#include <memory>

#include "content/PersonModel.h"
#include "content/TemplateIds.h"
#include "content/TownWiring.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/shop/DisplayBarang.h"
#include "game/shop/DialogPembeliHandler.h"
#include "game/shop/NpcPembeli.h"
#include "game/shop/NpcPembeliSpawner.h"

namespace lapak {

namespace {

using glm::vec4;
using Hair = town::PersonLook::Hair;

const std::array<vec4, 10> kShirts = {{{0.85f, 0.32f, 0.28f, 1}, {0.25f, 0.55f, 0.85f, 1}, {0.95f, 0.78f, 0.3f, 1},
                                       {0.3f, 0.65f, 0.42f, 1},  {0.6f, 0.35f, 0.7f, 1},   {0.95f, 0.95f, 0.92f, 1},
                                       {0.2f, 0.25f, 0.35f, 1},  {0.95f, 0.55f, 0.25f, 1}, {0.45f, 0.75f, 0.8f, 1},
                                       {0.75f, 0.2f, 0.45f, 1}}};
const std::array<vec4, 5> kTrousers = {{{0.2f, 0.22f, 0.3f, 1}, {0.35f, 0.3f, 0.25f, 1}, {0.15f, 0.15f, 0.17f, 1},
                                        {0.3f, 0.4f, 0.55f, 1}, {0.55f, 0.5f, 0.4f, 1}}};
const std::array<vec4, 5> kSkins = {{{0.95f, 0.78f, 0.64f, 1}, {0.86f, 0.66f, 0.5f, 1}, {0.76f, 0.56f, 0.4f, 1},
                                     {0.62f, 0.44f, 0.3f, 1}, {0.48f, 0.33f, 0.22f, 1}}};
const std::array<vec4, 4> kHairs = {{{0.08f, 0.07f, 0.06f, 1}, {0.22f, 0.15f, 0.1f, 1}, {0.55f, 0.55f, 0.55f, 1},
                                     {0.35f, 0.22f, 0.12f, 1}}};
const std::array<vec4, 5> kHijabs = {{{0.35f, 0.3f, 0.55f, 1}, {0.85f, 0.6f, 0.65f, 1}, {0.2f, 0.45f, 0.4f, 1},
                                      {0.9f, 0.88f, 0.8f, 1}, {0.55f, 0.2f, 0.25f, 1}}};

// What tells two buyers apart at a glance: the shirt and the hair.
struct LookKey {
    int shirt = -1;
    Hair hair = Hair::Short;
};

template <class T, std::size_t N>
int pick(eng::Random& r, const std::array<T, N>&) {
    return r.range(0, static_cast<int>(N));
}

town::PersonLook randomLook(eng::Random& r, LookKey& last) {
    town::PersonLook l;
    LookKey key;
    // Never the same shirt nor the same hair as the buyer before.
    do key.shirt = pick(r, kShirts);
    while (key.shirt == last.shirt);
    const Hair styles[] = {Hair::Short, Hair::Long, Hair::Bald, Hair::Hijab};
    do key.hair = styles[r.range(0, 4)];
    while (last.shirt >= 0 && key.hair == last.hair);
    last = key;
    l.shirt = kShirts[static_cast<std::size_t>(key.shirt)];
    l.trousers = kTrousers[static_cast<std::size_t>(pick(r, kTrousers))];
    l.skin = kSkins[static_cast<std::size_t>(pick(r, kSkins))];
    l.hairStyle = key.hair;
    l.hair = key.hair == Hair::Hijab ? kHijabs[static_cast<std::size_t>(pick(r, kHijabs))]
                                     : kHairs[static_cast<std::size_t>(pick(r, kHairs))];
    l.height = r.range(1.55f, 1.85f);
    l.build = r.range(0.88f, 1.2f);
    l.longSleeves = r.range(0, 3) == 0 || key.hair == Hair::Hijab;
    l.cap = key.hair != Hair::Hijab && r.range(0, 4) == 0;
    return l;
}

}  // namespace

void buildBuyers(eng::Scene& scene, TownWiring& w) {
    if (!w.sistem) return;
    auto last = std::make_shared<LookKey>();
    scene.addTemplate(kTemplatePembeli, [last](eng::Scene& s) -> eng::SceneObject& {
        auto& root = s.create(kTemplatePembeli);
        root.layer = eng::layers::kCharacter;
        const town::PersonLook look = randomLook(s.random(), *last);
        auto& body = town::person(s, "Badan Pembeli", root, {0, 0, 0}, 0.0f, look);
        auto& agent = root.add<eng::NavAgent>();
        agent.speed = 1.4f;
        agent.acceleration = 6.0f;
        agent.radius = 0.35f;
        agent.height = look.height;
        agent.stoppingDistance = 0.2f;
        auto& col = root.add<eng::BoxCollider>();
        col.center = {0.0f, look.height * 0.5f, 0.0f};
        col.size = {0.6f, look.height, 0.45f};
        col.setEnabled(false);
        auto& npc = root.add<NpcPembeli>();
        npc.agent = &agent;
        npc.animator = body.get<eng::Animator>();
        npc.boxCollider = &col;
        return root;
    });

    auto& spawner = w.sistem->add<NpcPembeliSpawner>();
    spawner.npcPembeliPrefab = {kTemplatePembeli};
    spawner.gameVariable = w.gameVariable;
    spawner.posisiSpawn1 = w.town.posisiSpawn1;
    spawner.posisiSpawn2 = w.town.posisiSpawn2;
    for (eng::SceneObject* e : w.town.tujuanAwal) spawner.tujuanAwal.push_back(e);
    for (eng::SceneObject* d : w.town.listDisplay) {
        if (d && !d->get<DisplayBarang>()) d->add<DisplayBarang>();  // STUB until the shop's stands land
        spawner.listDisplay.push_back(d ? d->get<DisplayBarang>() : nullptr);
    }
    spawner.player = w.town.player;
    spawner.parent = &scene.create("Pembeli");
    w.npcPembeliSpawner = &spawner;
}

}  // namespace lapak
