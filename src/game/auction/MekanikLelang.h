// The warehouse auction from the moment a warehouse accepts the player until the player walks
// on with the lot won or lost: the staging, the countdown, the bidding cycles with their
// 10-second clock, the player's and the rivals' bids, giving up, the result and the closing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/auction/NpcLelang.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/core/Uang.h"
#include "game/progress/LevelPemain.h"
#include "game/progress/MakanDanMinum.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class Gudang;
class TukangLelang;
class PlayerController;
class InterstitialAdController;

class MekanikLelang final : public eng::Component {
    ENG_COMPONENT(MekanikLelang)
public:
    eng::Ref<TutorialStep> tutorial4;  // the auction tutorial step, completed by a win
    eng::Ref<InterstitialAdController> interstitialAdController;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<PlatformManager> platformManager;
    eng::Ref<AudioManager> audioManager;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<Uang> uang;
    eng::Ref<LevelPemain> levelPemain;
    eng::Ref<MakanDanMinum> makanDanMinum;
    eng::Ref<eng::SceneObject> player;
    eng::Ref<PlayerController> playerController;
    eng::Ref<eng::SceneObject> panelLelang;
    eng::Ref<eng::SceneObject> panelCountDown;
    eng::Ref<eng::SceneObject> panelMekanik;
    eng::Ref<eng::SceneObject> panelMenang;
    eng::Ref<eng::SceneObject> panelKalah;
    eng::Ref<eng::SceneObject> objTextCountDown;
    eng::Ref<eng::SceneObject> uiTidur;
    eng::Ref<eng::CanvasGroup> canvasGroupTidur;
    eng::RefList<eng::SceneObject> listUiHide;
    eng::Ref<eng::Button> buttonBid20;
    eng::Ref<eng::Button> buttonBid10;
    eng::Ref<eng::Button> buttonMenyerah;
    eng::Ref<eng::Slider> sliderWaktu;
    eng::Ref<eng::Text> textCountDown;
    eng::Ref<eng::Text> textButtonBid10;
    eng::Ref<eng::Text> textButtonBid20;
    eng::Ref<eng::Text> textWaktu;
    eng::Ref<eng::Text> textPemenang;
    eng::Ref<eng::Text> textHargaSekarang;
    eng::Ref<eng::Text> textExp;
    eng::Ref<Gudang> gudang;
    eng::Ref<eng::SceneObject> tukangLelang;
    eng::RefList<eng::SceneObject> npcLelang;
    eng::RefList<NpcLelang> npcLelangClass;
    int exp = 0;
    static MekanikLelang* instance;
    static constexpr const char* Transisi = "Transisi";
    float harga10Persen = 0.0f;
    float harga20Persen = 0.0f;
    float hargaGudang = 0.0f;
    bool jalankanMekanik = false;
    float waktuLelang = 0.0f;
    std::string pemenang;
    eng::Ref<NpcLelang> npcLelangTemp;
    eng::Ref<TukangLelang> cTukangLelang;

    // The opening: started by the warehouse and run by it.
    eng::Routine MulaiLelang(eng::Ref<Gudang> gudangParam, eng::Ref<eng::SceneObject> tukangLelangParam,
                             std::vector<eng::SceneObject*> npcLelangParam, eng::Ref<eng::SceneObject> posisiPlayer,
                             float hargaMulaiParam);
    eng::Routine HitungMundurLelang();
    eng::Routine MulaiMekanik();
    eng::Routine TutupPelelangan();

    void PlayerBid(float bid);
    void Bid(float randomUangBid, const std::string& namaNpc, glm::vec3 arah);
    void Menyerah();
    void WaktuLelangHabis();
    void TutupLelang();
    void TextTimer();
    void ScaleCountDown();

    // Experience for a won warehouse of this level; a level without a reward of its own gives
    // `previous` again (the last win's reward).
    static int ExpReward(int levelGudang, int previous);
    // "10s", "9.8s": the seconds left cut down to one decimal.
    static std::string FormatWaktu(float seconds);

    // In-place shuffle: each index i swaps with a random index from i to the end.
    template <class T>
    static void ShuffleList(std::vector<T>& list, eng::Random& random) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(random.range(i, n))]);
    }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    // Runs `inner` on the mechanic; the token expires when it ends or is stopped, so the
    // opening (run by the warehouse) can wait for a routine of the mechanic.
    std::weak_ptr<int> runHere(eng::Routine inner);
    eng::Routine tracked(eng::Routine inner, std::shared_ptr<int> token);
    void setBidButtons(bool on);
    void showResult(eng::SceneObject* panel);
    void setRivalsTransisi(float value);
    eng::Routine jagaLayarHasil();
    bool closing_ = false;  // a closing already runs: a second press of the close control waits for it
};

}  // namespace lapak
