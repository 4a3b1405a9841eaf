// A thief: walks from the street to an entry point, picks a stand at random, waits two seconds
// beside it and takes what it holds, then hurries home; home with the loot, the item is gone and
// the player hears of it. A swing of the bat (a trigger tagged "Bat") makes it drop the loot
// and run. Every leg watches its progress (LegWatch): a leg that cannot be walked is given up
// for home, and a thief that cannot get home either leaves the world where it stands.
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
#include "game/core/LegWatch.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/shop/DisplayBarang.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

inline constexpr const char* kPesanDicuri = "barang kamu dicuri";

class NpcMaling final : public eng::Component {
    ENG_COMPONENT(NpcMaling)
public:
    eng::Ref<eng::SceneObject> posisiBarang;
    eng::Ref<eng::NavAgent> agent;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Collider> boxCollider;
    glm::vec3 posisiKembali{0.0f};
    glm::vec3 tujuan{0.0f};
    bool ketujuan1 = false;
    bool jalan = false;
    bool keDisplay = false;
    eng::Ref<DisplayBarang> displayBarang;
    bool kembali = false;
    eng::Ref<eng::SceneObject> adaBarangnya;
    // Given by the spawner: the state record (the bat in hand), messages, the tutorial's step.
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<TutorialStep> tutorial12;

    static constexpr const char* Speed = "Speed";
    static constexpr float kSpeedBawa = 3.5f;  // carrying loot
    static constexpr float kSpeedKabur = 5.0f; // fleeing after a hit

    eng::Routine Setup(eng::Ref<eng::SceneObject> entryPoint, glm::vec3 spawnPoint);
    eng::Routine SampeTujuan1();
    eng::Routine SampeDisplay();
    eng::Routine SampeDiKembali();
    // The swung bat entered the thief.
    void Dipukul();
    bool dipukul() const { return hit_; }
    int legGagal() const { return legsGivenUp_; }

    void onUpdate() override;
    void onTriggerEnter(eng::SceneObject& other) override;
    void describe(eng::Fields& f) override;

private:
    void walkTo(glm::vec3 position);
    void setSpeed(float v);
    void giveUpLeg();
    void dropLoot();
    LegWatch watch_;
    bool hit_ = false;
    bool leaving_ = false;
    int legsGivenUp_ = 0;
};

}  // namespace lapak
