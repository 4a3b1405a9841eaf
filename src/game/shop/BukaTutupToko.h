// The sign at the shop door: using it opens or closes the shop (`bukaToko`), and its face shows
// which, also when the clock closes the shop at closing time.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/player/Interactable.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class BukaTutupToko final : public eng::Component, public Interactable {
    ENG_COMPONENT(BukaTutupToko)
public:
    eng::Ref<TutorialStep> tutorial9;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::MeshRenderer> spriteRenderer;
    eng::MaterialPtr spriteBuka;
    eng::MaterialPtr spriteTutup;

    void Interact() override;
    // The face the sign shows now: true for the open one.
    bool tampakBuka() const { return shownOpen_; }

    void onStart() override;
    void onLateUpdate() override;
    void describe(eng::Fields& f) override;

private:
    void show(bool open);
    bool shownOpen_ = false;
};

}  // namespace lapak
