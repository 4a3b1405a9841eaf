// The thieves: their template (a person in dark clothes with a cap and a sack on its back, on a
// navigation agent, with the collider the bat hits and the place its hands hold the loot) and
// the spawner on "Sistem" with the street's spawn and entry points; a stand-in for the
// tutorial's bat step until the tutorial builds its own.
#include "content/TownBuilders.h"

#include "content/PersonModel.h"
#include "content/TemplateIds.h"
#include "content/TownKit.h"
#include "content/TownWiring.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "game/core/PersonPose.h"
#include "game/shop/MalingSpawner.h"
#include "game/shop/NpcMaling.h"
#include "game/tutorial/Tutorial12.h"

namespace lapak {

namespace {

using glm::vec4;

// Dark and plain, so a thief reads as one from across the shop.
town::PersonLook thiefLook(eng::Random& r) {
    static const vec4 kShirts[] = {{0.12f, 0.12f, 0.14f, 1}, {0.16f, 0.14f, 0.2f, 1}, {0.1f, 0.14f, 0.12f, 1}};
    static const vec4 kSkins[] = {{0.86f, 0.66f, 0.5f, 1}, {0.76f, 0.56f, 0.4f, 1}, {0.62f, 0.44f, 0.3f, 1}};
    town::PersonLook l;
    l.shirt = kShirts[r.range(0, 3)];
    l.trousers = {0.08f, 0.08f, 0.1f, 1};
    l.shoes = {0.06f, 0.06f, 0.06f, 1};
    l.skin = kSkins[r.range(0, 3)];
    l.hair = {0.06f, 0.05f, 0.05f, 1};
    l.hairStyle = town::PersonLook::Hair::Short;
    l.longSleeves = true;
    l.cap = true;
    l.bag = true;
    l.bagColor = {0.35f, 0.28f, 0.2f, 1};
    l.height = r.range(1.6f, 1.8f);
    l.build = r.range(0.9f, 1.05f);
    return l;
}

}  // namespace

void buildThieves(eng::Scene& scene, TownWiring& w) {
    if (!w.sistem) return;
    scene.addTemplate(kTemplateMaling, [](eng::Scene& s) -> eng::SceneObject& {
        auto& root = s.create(kTemplateMaling);
        const town::PersonLook look = thiefLook(s.random());
        // The dark clothes and the cap are the body, so every thief wears them.
        auto& body = town::personInParts(s, "Badan Maling", root, {0, 0, 0}, 0.0f, look,
                                         {town::kPieceBody | town::kPieceCap, town::kPieceHair, town::kPieceBag});
        if (auto* pose = body.get<PersonPose>()) pose->role = PersonPose::Role::Thief;
        auto& agent = root.add<eng::NavAgent>();
        agent.speed = 1.6f;
        agent.acceleration = 8.0f;
        agent.radius = 0.35f;
        agent.height = look.height;
        agent.stoppingDistance = 0.6f;  // beside the stand, not in it
        // What the bat hits: the whole body, a little wider than it so a swing close by lands.
        auto& col = root.add<eng::BoxCollider>();
        col.center = {0.0f, look.height * 0.5f, 0.0f};
        col.size = {0.8f, look.height, 0.8f};
        // The loot is held before the chest.
        auto& hands = town::node(s, "Tangan Maling", root, {0.0f, look.height * 0.55f, -0.32f});
        auto& npc = root.add<NpcMaling>();
        npc.agent = &agent;
        npc.animator = body.get<eng::Animator>();
        npc.boxCollider = &col;
        npc.posisiBarang = &hands;
        return root;
    });

    auto& spawner = w.sistem->add<MalingSpawner>();
    spawner.prefabNpc = {kTemplateMaling};
    spawner.gameVariable = w.gameVariable;
    spawner.posisiSpawn1 = w.town.posisiSpawn1;
    spawner.posisiSpawn2 = w.town.posisiSpawn2;
    for (eng::SceneObject* e : w.town.tujuanAwal) spawner.tujuanAwal.push_back(e);
    spawner.pemberitahuanSistem = w.pemberitahuanSistem;
    auto* step = w.tutorialManager ? dynamic_cast<Tutorial12*>(w.tutorialManager->step(12)) : nullptr;
    spawner.tutorial12 = step;
    // The thief step sends one at once when it is set up.
    if (step) step->malingSpawner = &spawner;
    spawner.parent = &scene.create("Para Maling");
}

}  // namespace lapak
