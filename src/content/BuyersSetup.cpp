// The buyers: their template (a person of random looks on a navigation agent, with the collider
// the ray talks to) and the spawner on "Sistem" with the street's spawn and entry points and
// the shop's stands.
#include "content/TownBuilders.h"

#include <array>
#include <memory>

#include "content/BuyerLooks.h"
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

void buildBuyers(eng::Scene& scene, TownWiring& w) {
    if (!w.sistem) return;
    auto last = std::make_shared<BuyerLookKey>();
    scene.addTemplate(kTemplatePembeli, [last](eng::Scene& s) -> eng::SceneObject& {
        auto& root = s.create(kTemplatePembeli);
        root.layer = eng::layers::kCharacter;
        const town::PersonLook look = randomBuyerLook(s.random(), *last);
        std::vector<unsigned> pieces = {town::kPieceBody, town::kPieceHair};
        if (look.cap) pieces.push_back(town::kPieceCap);
        auto& body = town::personInParts(s, "Badan Pembeli", root, {0, 0, 0}, 0.0f, look, pieces);
        auto& agent = root.add<eng::NavAgent>();
        agent.speed = 1.4f;
        agent.acceleration = 6.0f;
        agent.radius = 0.3f;  // slim enough to pass a waiting buyer in the aisle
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
    // The first room's stands, then the extras in the order the upgrade shows them (hidden ones
    // are never claimed).
    for (const auto* list : {&w.town.displayToko, &w.town.listDisplay})
        for (eng::SceneObject* d : *list) spawner.listDisplay.push_back(d ? d->get<DisplayBarang>() : nullptr);
    spawner.player = w.town.player;
    spawner.parent = &scene.create("Para Pembeli");  // not "pembeli": the ray and scripts find a waiting buyer by that name
    w.npcPembeliSpawner = &spawner;
}

}  // namespace lapak
