// The computer's free-money app: three one-time gifts, each for opening one of the studio's
// pages in the system browser. A claimed offer's row goes; with all three claimed the app's
// icon goes too.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/Uang.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class UangGratis final : public eng::Component {
    ENG_COMPONENT(UangGratis)
public:
    static constexpr int kJumlahTawaran = 3;

    eng::Ref<TutorialStep> tutorial14;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<Uang> uang;
    eng::Ref<eng::SceneObject> buttonUangGratis;  // the app's icon on the desktop
    eng::Ref<eng::Button> buttonYoutube;
    eng::Ref<eng::Button> buttonTiktok;
    eng::Ref<eng::Button> buttonIg;
    eng::RefList<eng::SceneObject> panel;  // one row per offer
    int hadiah = 50;
    // Settings: the three pages, in the offers' order. Only web links are ever opened.
    std::string linkYoutube = "https://lapak.example/video";
    std::string linkTiktok = "https://lapak.example/pendek";
    std::string linkIg = "https://lapak.example/foto";

    void LoadData();
    // Offer i (0, 1, 2) as its button does.
    void Klaim(int i);

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    eng::Button* button(int i) const;
    const std::string& link(int i) const;
    bool claimed(int i) const;
    eng::Routine payAfter(int i, float seconds);
};

}  // namespace lapak
