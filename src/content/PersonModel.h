// The one body every person of the town wears (auctioneers, rivals, the people at the stalls;
// later buyers, thieves and passers-by): rounded parts built from our primitives into a single
// skinned mesh, one draw per person, its bones nodes that PersonPose turns. Looks (clothes, hair,
// skin, height, build) are parameters.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/core/PersonBones.h"

namespace eng {
class Scene;
class SceneObject;
struct Mesh;
using MeshPtr = std::shared_ptr<Mesh>;
}  // namespace eng

namespace lapak::town {

struct PersonLook {
    enum class Hair { Short, Long, Bald, Hijab };
    glm::vec4 shirt{0.3f, 0.5f, 0.8f, 1.0f};
    glm::vec4 trousers{0.2f, 0.22f, 0.3f, 1.0f};
    glm::vec4 skin{0.86f, 0.66f, 0.5f, 1.0f};
    glm::vec4 hair{0.12f, 0.1f, 0.08f, 1.0f};
    glm::vec4 shoes{0.15f, 0.12f, 0.1f, 1.0f};
    float height = 1.7f;       // kept to 1.2..2.1
    float build = 1.0f;        // width of the body, kept to 0.8..1.3
    Hair hairStyle = Hair::Short;
    bool longSleeves = false;
    bool cap = false;      // a peci or cap on the head
    bool apron = false;    // the cook's apron
    bool stoop = false;    // the old man's bent back
    bool bag = false;      // a sack on the back (the thief's)
    glm::vec4 bagColor{0.25f, 0.22f, 0.18f, 1.0f};
};

// The bones, in the skin's order (game/core/PersonBones.h). Names of their nodes below.
using lapak::PersonBone;
using enum lapak::PersonBone;

// The hips "Badan" (pivot at the hip joints) carry the chest "Dada" (pivot at the waist), which
// carries the head "Kepala Orang" (with its mouth) and the arms "Lengan Kiri" / "Lengan Kanan"
// (pivots at the shoulders, hanging down; forearm and hand below); the legs hang from the root.
inline constexpr const char* kPersonBadan = "Badan";
inline constexpr const char* kPersonDada = "Dada";
inline constexpr const char* kPersonLenganKiri = "Lengan Kiri";
inline constexpr const char* kPersonLenganKanan = "Lengan Kanan";
inline constexpr const char* kPersonKepala = "Kepala Orang";  // not "Kepala": that is the player's head
const char* personBoneName(PersonBone bone);

// Where a joint is closed: the child's round end (its pivot, `childRadius`) must stay inside a
// ball of the covering bone (`coverCentre` in the person's rest space, `coverRadius`), which
// the mesh holds as a real sphere or a limb's round end. Poses may turn the child any way.
struct PersonJoint {
    PersonBone cover;
    PersonBone child;
    glm::vec3 coverCentre;
    float coverRadius;
    float childRadius;
};
using PersonJoints = std::array<PersonJoint, 13>;  // the neck, then per side shoulder, elbow, wrist, hip, knee, ankle
// The joints of a person of this look, in its rest space.
PersonJoints personJoints(const PersonLook& look);

// A person standing on its local origin, facing -Z (forward): the root carries the mesh, its
// Skin, an Animator and a PersonPose (townsperson until told otherwise).
eng::SceneObject& person(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec3 pos,
                         float yawDeg, const PersonLook& look);

// The pieces a person's mesh is made of. A person built from parts wears each part as a mesh
// of its own over the one skin, so what it wears can be changed without building it again.
enum PersonPiece : unsigned {
    kPieceBody = 1,   // trunk, head and face, arms, legs, shoes
    kPieceHair = 2,   // hair or hijab
    kPieceCap = 4,    // when the look has one
    kPieceBag = 8,    // when the look has one
    kPieceApron = 16, // when the look has one
    kPieceAll = 31,
};
// The chosen pieces of a person of this look, skinned to the bones of its frame (height, build,
// stoop): looks of one frame share one skeleton.
eng::Mesh personMesh(const PersonLook& look, unsigned pieces);
// A person on `frame`'s skeleton with one mesh renderer per part and an NpcCustomization that
// dresses each from its list when it starts (`parts[i]`: what part i may wear).
// A person of one look built from parts, each wearing its own piece of that look
// (`pieces[i]`: the PersonPiece bits of part i; part 0 is the body).
eng::SceneObject& personInParts(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec3 pos,
                                float yawDeg, const PersonLook& look, const std::vector<unsigned>& pieces);
eng::SceneObject& personFromParts(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec3 pos,
                                  float yawDeg, const PersonLook& frame, const std::vector<std::vector<eng::MeshPtr>>& parts);

}  // namespace lapak::town
