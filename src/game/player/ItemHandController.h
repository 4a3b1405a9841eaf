// The right hand's model: one model per thing the player can hold, children of the hand
// holder and named like what they stand for ("hand" is the empty hand). A change lowers the
// hands, swaps the model while they are down and raises them 0.3 s later.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "game/player/HandAnimation.h"

namespace lapak {

class ItemHandController final : public eng::Component, public HandAnimation {
    ENG_COMPONENT(ItemHandController)
public:
    static constexpr float kChangeSeconds = 0.3f;
    // The holder's children beyond this many are not hand models.
    static constexpr std::size_t kMaxHandModels = 512;

    eng::Ref<eng::SceneObject> hand;
    eng::Ref<eng::Animator> animatorHand;
    std::string itemName;
    eng::RefList<eng::SceneObject> listHandObject;

    void ChangeHandItem(const std::string& nama);
    void SetAnimation(bool value);
    void SetHide(bool hide) override { SetAnimation(hide); }
    // The model on show now (none while the hands are down for a change, or when none matched).
    eng::SceneObject* shownModel() const;
    // The first model named `nama`, letter case ignored.
    eng::SceneObject* findModel(const std::string& nama) const;

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    eng::Routine change();
    void fillList();
    eng::RoutineId changing_ = 0;
};

}  // namespace lapak
