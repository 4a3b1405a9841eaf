// Step 0: the talk with Kakek, the old man by the shop. He waves while the step is open, is lit
// for the ray, and goes home three seconds after his conversation has run out.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/dialogue/Conversation.h"
#include "game/player/Interactable.h"
#include "game/tutorial/DialogHandler.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tutorial0 final : public TutorialStep, public Interactable {
    ENG_COMPONENT(Tutorial0)
public:
    Tutorial0() : TutorialStep(0) {}
    eng::Conversation npcConversation;
    eng::Ref<DialogHandler> dialogHandler;
    eng::Ref<eng::SceneObject> kakek;
    eng::Ref<eng::Animator> animatorKakek;
    eng::Ref<eng::SceneObject> outlineKakek;  // his body; its renderers carry the outline

    static constexpr float kSpeedMelambai = 14.0f;
    static constexpr float kDetikHilang = 3.0f;

    void DialogDenganKakek();
    void HilangkanKakek();
    void Interact() override { DialogDenganKakek(); }
    void onUpdate() override;

    void describe(eng::Fields& f) override;

protected:
    void onSetup() override;
    void onCompleted() override;
};

}  // namespace lapak
