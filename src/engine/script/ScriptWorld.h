// The world side of the script driver: where a scene object is, and how the player is put in
// front of it and turned to look at it. The player is the active object tagged "Player"; its
// view is the first Camera below it.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace eng {
class Scene;
class SceneObject;
class Camera;
class CharacterController;
class ViewRig;
}  // namespace eng

namespace eng::script {

// What the driver found on the player.
struct PlayerView {
    SceneObject* body = nullptr;
    Camera* camera = nullptr;              // none: the body's own position is the eye
    CharacterController* capsule = nullptr;
    ViewRig* rig = nullptr;                // the component that owns the turning, if any
};

// False with the reason when the scene has no player.
bool findPlayer(Scene& scene, PlayerView& out, std::string& why);

// World box of an object: the mesh it draws; without one, its colliders; without any, the meshes
// below it, then the colliders below it; without any, a point at its position. `solid` says
// whether any shape was found.
Bounds worldBounds(const SceneObject& obj, bool* solid = nullptr);

// Turns the view at `point` (the body's yaw, the camera's pitch), through the rig when there is
// one. A point at the eye leaves the view as it is.
void aimAt(const PlayerView& player, glm::vec3 point);

// Puts the player on the ground about kStandOff in front of the object, on a side where the
// capsule fits and the object can be seen, nearest to where the player stands now, and aims the
// view at the object's centre. When no side passes those checks the nearest side is used and
// `note` says so.
constexpr float kStandOff = 1.5f;
void goTo(Scene& scene, const PlayerView& player, const SceneObject& target, std::string& note);

}  // namespace eng::script
