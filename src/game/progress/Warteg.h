// Bang Jon's food stall: talking to him opens the menu of five dishes and five drinks at fixed
// prices; each purchase takes the cash and fills the food or drink level. The panel stays open.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/core/Uang.h"
#include "game/player/Interactable.h"
#include "game/progress/MakanDanMinum.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Warteg final : public eng::Component, public Interactable {
    ENG_COMPONENT(Warteg)
public:
    struct Menu {
        bool makanan;  // food, else a drink
        int harga;     // whole cash
        float value;   // added to the level
    };
    static constexpr int kMenuCount = 10;
    // Fixed by the stall, not by data: button1..button5 are dishes, button6..button10 drinks.
    static constexpr std::array<Menu, kMenuCount> kMenu{{
        {true, 2, 20.0f}, {true, 5, 40.0f}, {true, 10, 60.0f}, {true, 12, 80.0f}, {true, 15, 100.0f},
        {false, 1, 20.0f}, {false, 3, 40.0f}, {false, 5, 60.0f}, {false, 7, 80.0f}, {false, 10, 100.0f},
    }};

    eng::Ref<TutorialStep> tutorial3;
    eng::Ref<PlatformManager> platformManager;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<Uang> uang;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<MakanDanMinum> makanDanMinum;
    eng::Ref<eng::SceneObject> panelWarteg;
    std::array<eng::Ref<eng::Button>, kMenuCount> buttons;  // button1 .. button10

    void BukaWarteg();
    void BeliMakan(int harga, float value);
    void BeliMinum(int harga, float value);

    void Interact() override { BukaWarteg(); }

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    // Takes the price when the cash covers it; false (and the refusal said) when it does not.
    bool bayar(int harga, float value);
};

}  // namespace lapak
