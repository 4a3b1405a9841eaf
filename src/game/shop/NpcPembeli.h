// A customer: walks from the street to the shop's entry point, looks about, walks to the stand
// it claimed and waits there until the player talks to it, then walks home and is gone. Every
// leg watches its own progress: no path, or no progress for kDetikMacet seconds, gives the leg
// up (the stand is released and the buyer heads home, or leaves the world when home is out of
// reach too), so a buyer never blocks a stand or the count for good.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/core/GameVariable.h"
#include "game/player/Interactable.h"
#include "game/shop/DisplayBarang.h"

namespace lapak {

class NpcPembeliSpawner;
class DialogPembeliHandler;

class NpcPembeli final : public eng::Component, public Interactable {
    ENG_COMPONENT(NpcPembeli)
public:
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::NavAgent> agent;
    eng::Ref<eng::Animator> animator;
    bool jalan = false;
    bool keTujuan1 = false;
    bool keDisplay = false;
    bool kembali = false;
    eng::Ref<eng::SceneObject> tujuan1;
    glm::vec3 posisiKembali{0.0f};
    eng::Ref<DisplayBarang> displayBarang;
    eng::Ref<eng::Collider> boxCollider;
    bool sampeDiDisplay = false;
    // Given by the spawner with Setup: the count it keeps, the stands, the talk, whom to face.
    eng::Ref<NpcPembeliSpawner> spawner;
    eng::Ref<DialogPembeliHandler> dialogPembeliHandler;
    eng::Ref<eng::SceneObject> player;

    static constexpr const char* Speed = "Speed";
    static constexpr float kDetikLihat = 3.0f;   // the look about at the entry point
    static constexpr float kDetikMacet = 8.0f;   // no progress this long: the leg is given up
    static constexpr float kMajuMin = 0.3f;      // metres of the way that count as progress
    static constexpr float kDekat = 1.0f;        // this near and held up by others: arrived
    static constexpr float kDetikDekat = 1.0f;

    static constexpr float kJarakDisplay = 0.05f;  // between the stand's edge and the waiting buyer: close, leaving the aisle free
    // Where a buyer coming from `from` waits at the stand (the stand's centre when no side of it
    // can be stood on: the leg's watchdog then gives it up).
    glm::vec3 tempatTunggu(const DisplayBarang& d, glm::vec3 from) const;

    void Setup(eng::SceneObject& entryPoint, glm::vec3 returnPosition);
    void JalankanAgent(glm::vec3 position);
    void Interact() override;
    void NegosiasiSelesai();
    void Kembali();
    eng::Routine SampeTujuan1();
    eng::Routine SampeDiDisplay();
    eng::Routine SampeDiKembali();

    // Counted in the spawner's jumlahSpawn: from the spawn until it turns for home.
    bool dihitung() const { return counted_; }
    // The legs given up so far (for the developer log and tests).
    int legGagal() const { return legsGivenUp_; }

    void onUpdate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    void setSpeed(float v);
    void watchProgress();
    void giveUpLeg();
    void faceFlat(glm::vec3 target);
    void uncount();
    void releaseStand();
    float bestRemaining_ = 0.0f;
    float sinceProgress_ = 0.0f;
    bool counted_ = false;
    bool claim_ = false;    // holds the claim on displayBarang
    bool leaving_ = false;  // destroyed or about to be: nothing more happens
    int legsGivenUp_ = 0;
};

}  // namespace lapak
