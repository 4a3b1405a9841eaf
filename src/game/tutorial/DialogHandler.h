// Opens and closes the scripted conversations: hides the HUD, turns the speaking NPC to the
// player and sets it talking, plays the conversation in the dialogue kit's panel, and undoes
// it all behind a fade to black and back when the conversation is over.
#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/dialogue/Conversation.h"
#include "engine/dialogue/DialoguePanel.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PlatformManager.h"

namespace lapak {

class DialogHandler final : public eng::Component {
    ENG_COMPONENT(DialogHandler)
public:
    eng::Ref<eng::SceneObject> player;
    eng::Ref<PlatformManager> platformManager;
    eng::Ref<eng::SceneObject> uiDialog;
    eng::RefList<eng::SceneObject> listUiToHide;
    eng::Ref<eng::SceneObject> panelTidur;
    eng::Ref<eng::CanvasGroup> canvasGroupTidur;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::SceneObject> rotasiKePlayer;
    glm::quat rotasiAwal{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::DialoguePanel> dialogueKit;

    static constexpr float kFadeSeconds = 2.0f;

    // `selesai` runs when the conversation runs out without its own events having closed it
    // (a broken file, an event that names nothing), so the caller's step still ends.
    void MulaiDialog(const eng::Conversation& conversation, eng::Animator* anim, eng::SceneObject* npc,
                     std::function<void()> selesai = {});
    void SelesaiDialog();
    eng::Routine Tutup();
    bool dalamDialog() const { return dalamDialog_; }

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    void kitSelesai();
    bool dalamDialog_ = false;
    bool listening_ = false;
    std::function<void()> selesai_;
};

}  // namespace lapak
