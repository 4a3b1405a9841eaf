// The small menu at the top of the play screen: a folded button that unrolls into settings,
// saving and a link to report a problem.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/PlatformManager.h"
#include "game/save/SaveSistem.h"

namespace lapak {

class MenuButtonAtas final : public eng::Component {
    ENG_COMPONENT(MenuButtonAtas)
public:
    eng::Ref<PlatformManager> platformManager;
    eng::Ref<eng::SceneObject> objShow;
    eng::Ref<eng::SceneObject> objIsi;
    eng::Ref<eng::Image> imageIsi;
    eng::Ref<eng::Button> buttonShow;   // the folded button
    eng::Ref<eng::Button> buttonClose;  // folds it again
    eng::Ref<eng::Button> buttonPengaturan;
    eng::Ref<eng::Button> buttonSave;
    eng::Ref<eng::Button> buttonReportBug;
    eng::Ref<eng::SceneObject> panelPengaturan;
    eng::Ref<SaveSistem> saveSistem;  // the manual save
    // The problem-report form; a web link from data/links.json, else this one of ours.
    std::string linkLaporan = "https://lapak.example/lapor-masalah";

    static constexpr float kDetik = 0.5f;

    void Show();
    void Close();
    void BukaPengaturan();
    void ReportBug();

    void onStart() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
