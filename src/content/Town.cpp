#include "content/Town.h"

#include "content/TownKit.h"
#include "engine/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "game/player/CameraEffects.h"
#include "game/player/InvisibleWall.h"
#include "game/player/PlayerController.h"

namespace lapak {

namespace town {

// The player: a capsule body on its feet that yaws, a head node that pitches, the camera on it.
void buildPlayer(eng::Scene& scene, TownParts& parts) {
    auto& player = scene.create("Player");
    player.tag = "Player";
    // Off the ray layers: the crouch, wall and interaction rays never hit the player's own body.
    player.layer = eng::layers::kIgnoreRaycast;
    // Outside the shop door, facing it.
    player.transform.localPosition = {-7.0f, 0.2f, 3.0f};

    auto& cc = player.add<eng::CharacterController>();
    cc.height = 1.8f;
    cc.radius = 0.35f;
    cc.center = {0.0f, 0.9f, 0.0f};
    cc.stepOffset = 0.35f;

    auto& head = scene.create("Kepala", &player);
    head.transform.localPosition = {0.0f, 1.62f, 0.0f};
    auto& eye = scene.create("Kamera", &head);
    auto& camera = eye.add<eng::Camera>();
    camera.fieldOfView = 60.0f;
    auto& bob = eye.add<CameraEffects>();

    auto& pc = player.add<PlayerController>();
    // Clearly faster than the 3.5 m/s walk of the designer data.
    pc.runingSpeed = 6.0f;
    pc.camera = &head;
    pc.characterController = &cc;
    bob.controller = &pc;

    parts.player = &player;
    parts.playerCamera = &eye;
    parts.camera = &camera;
    parts.characterController = &cc;
    parts.playerController = &pc;
    parts.headBob = &bob;

    for (eng::SceneObject* wall : parts.invisibleWalls)
        if (auto* iw = wall->get<InvisibleWall>()) iw->player = &player;
}

}  // namespace town

TownParts buildTown(eng::Scene& scene, const TownLayout& layout) {
    TownParts parts;
    parts.layout = layout;
    parts.root = &scene.create("Kota");
    town::buildGround(scene, parts);
    town::buildShop(scene, parts);
    town::buildStreet(scene, parts);
    town::buildHome(scene, parts);
    town::buildBus(scene, parts);
    town::buildWarehouses(scene, parts);
    town::buildServices(scene, parts);
    town::buildStreetTrees(scene, parts);
    town::buildEdges(scene, parts);
    town::buildPlayer(scene, parts);
    return parts;
}

}  // namespace lapak
