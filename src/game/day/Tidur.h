// The bed in the shop ends the day: the clock jumps to the next morning, the day's report shows
// and resets the daily totals; closing it fades to black and back, the night costs a little food
// and drink, the warehouses and the market news are renewed, and from the fourth day on the
// player is asked once for a rating on the store page.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/InterfaceRef.h"
#include "engine/Life.h"
#include "engine/Preferences.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/apps/InterstitialAdController.h"
#include "game/auction/Gudang.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/core/Waktu.h"
#include "game/day/HariBaru.h"
#include "game/player/Interactable.h"
#include "game/progress/MakanDanMinum.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Tidur final : public eng::Component, public Interactable {
    ENG_COMPONENT(Tidur)
public:
    eng::RefList<Gudang> gudangs;
    eng::Ref<InterstitialAdController> interstitialAdController;
    eng::Ref<TutorialStep> tutorial15;
    eng::InterfaceRef<HariBaru> beritaApp;
    eng::Ref<PlatformManager> platformManager;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;  // kept for the inspector; the bed sends no message
    eng::Ref<MakanDanMinum> makanDanMinum;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<Waktu> waktu;
    eng::Ref<eng::SceneObject> panelHarian;
    eng::Ref<eng::Text> textPengeluaran;
    eng::Ref<eng::Text> textPendapatan;
    eng::Ref<eng::Text> textTotal;
    eng::Ref<eng::Button> buttonClose;
    eng::Ref<eng::SceneObject> panelTidur;
    eng::Ref<eng::CanvasGroup> canvasGroupTidur;
    eng::Ref<eng::SceneObject> panelNilai;
    eng::Ref<eng::Button> buttonTutup;
    eng::Ref<eng::Button> buttonNilai;
    static Tidur* instance;
    // 1 once the player has gone to the store page from the prompt. Lives in the preferences,
    // not in the save, so a new game on the same device never asks again.
    int feedback = 0;
    // The store page of the game, opened by the prompt's rate button.
    std::string linkNilai = "https://lapak.example/nilai";
    // Where `feedback` is kept; content hands the scene's store over before the scene starts.
    std::shared_ptr<eng::Preferences> preferences = std::make_shared<eng::Preferences>();

    static constexpr const char* kKeyFeedback = "feedback";
    static constexpr const char* kMerah = "<#FE0000>";
    static constexpr float kFadeSeconds = 2.0f;

    void Interact() override;
    void HitungPendapatan();
    void Close();
    eng::Routine Bangun();
    void BeriFeedback();
    void TutupFeedback();

    // The night's cost: food and drink each lowered by 1 to 4 when its level is above a drawn
    // threshold (0 to 9 for food, 0 to 19 for drink). Part of waking; on its own for tests.
    void biayaMalam();

    // The waking sequence is under way (from the close button until the prompt and news).
    bool bangunBerjalan() const { return waking_; }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    bool waking_ = false;
};

}  // namespace lapak
