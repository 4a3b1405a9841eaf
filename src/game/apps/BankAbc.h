// Bela at the bank counter: buyers' transfers wait in the bank balance until the player turns
// them into cash here, choosing the amount on a slider from 0 to the whole balance.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/core/Uang.h"
#include "game/core/UangConverter.h"
#include "game/player/Interactable.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class BankAbc final : public eng::Component, public Interactable {
    ENG_COMPONENT(BankAbc)
public:
    eng::Ref<TutorialStep> tutorial13;
    eng::Ref<Uang> uang;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<UangConverter> uangConverter;
    eng::Ref<PlatformManager> platformManager;
    eng::Ref<eng::SceneObject> panelBank;
    eng::Ref<eng::Text> textSaldo;
    eng::Ref<eng::Text> textAmountWd;
    eng::Ref<eng::Slider> sliderWd;
    eng::Ref<eng::Button> buttonWd;
    float nominalWd = 0.0f;

    void Interact() override;
    void SetData();
    void ChangeAmount(float value);
    void Wd();

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    // The balance as a withdrawal may use it: a value that is no amount counts as nothing.
    float saldo() const;
};

}  // namespace lapak
