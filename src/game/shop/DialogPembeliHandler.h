// The haggle with a buyer at a stand, in the chat panel: the buyer's first offer (or a
// too-expensive line), then the player accepts, refuses or asks for more; a sale pays cash or
// the bank, gives experience by rarity and sells the stand's item; either way the buyer walks
// home and the talk costs some food and drink. One negotiation at a time.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/PlatformManager.h"
#include "game/core/Uang.h"
#include "game/items/Items.h"
#include "game/progress/LevelPemain.h"
#include "game/progress/MakanDanMinum.h"
#include "game/shop/DisplayBarang.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class NpcPembeli;

class DialogPembeliHandler final : public eng::Component {
    ENG_COMPONENT(DialogPembeliHandler)
public:
    eng::Ref<TutorialStep> tutorial10;
    eng::Ref<AudioManager> audioManager;
    eng::Ref<PlatformManager> platformManager;
    eng::RefList<eng::SceneObject> listUiToHide;
    eng::Ref<eng::SceneObject> panelChat;
    eng::Ref<eng::SceneObject> parentChat;
    eng::TemplateRef prefabChat;
    eng::Ref<eng::SceneObject> berhasilJual;
    eng::Ref<eng::SceneObject> gagalJual;
    eng::Ref<eng::SceneObject> buttonChoose;
    eng::Ref<eng::Button> buttonTolak;
    eng::Ref<eng::Button> buttonNaikan;
    eng::Ref<eng::Button> buttonTerima;
    eng::Ref<eng::Text> textGainUang;
    eng::Ref<eng::Text> textGainExp;
    std::string warnaHarga = "<#D35400>";
    std::vector<std::string> listKataPembuka;
    std::vector<std::string> listKataMenawar;
    std::vector<std::string> listKataMenolak;
    std::vector<std::string> listKataKemahalan;
    static DialogPembeliHandler* Instance;
    eng::Ref<DisplayBarang> displayBarang;
    eng::Ref<NpcPembeli> npcPembeli;
    float hargaBarang = 0.0f;
    float hargaDitawar = 0.0f;
    float hargaJual = 0.0f;
    eng::RefList<eng::SceneObject> listChat;
    float chanceToReject = 0.2f;
    int exp = 0;
    // The services a sale reaches; the banners' radial badges.
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<Uang> uang;
    eng::Ref<LevelPemain> levelPemain;
    eng::Ref<MakanDanMinum> makanDanMinum;
    eng::Ref<eng::Image> imageBerhasil;
    eng::Ref<eng::Image> imageGagal;
    eng::Ref<eng::Text> textBarang;  // under the panel's title: what is haggled over, and its asking price

    enum class Kata { Pembuka, Menawar, Menolak, Kemahalan };
    // Lines the game falls back on when data gives none.
    static const std::vector<std::string>& kataBawaan(Kata which);
    // Experience of a sale: Common 2, Uncommon 3, Rare 5, Epic 10, Legendary 20.
    static int ExpOf(ItemRarity rarity);
    static constexpr const char* kBayarCash = "saya akan bayar dengan cash ";
    static constexpr const char* kBayarTransfer = "saya akan bayar dengan transfer bank ";

    eng::Routine MulaiObrolan(eng::Ref<DisplayBarang> stand, eng::Ref<NpcPembeli> buyer);
    float TawarHarga();
    void AnimasiNaikan();
    void Terima();
    eng::Routine AnimasiTerima();
    void AnimasiClose();
    eng::Routine TungguDanTolak();
    void BerhasilNego();
    void GagalNego();

    // A talk is open, from MulaiObrolan until a banner is dismissed.
    bool sedangNego() const { return state_ != State::Tutup; }
    // The player may choose now (the three buttons are up).
    bool bisaMemilih() const { return state_ == State::Memilih; }
    // Bubbles this talk wrote by the player's side (the payment line).
    bool bubblePemain(std::size_t i) const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    enum class State { Tutup, Membuka, Memilih, Menunggu, Berhasil, Gagal };
    eng::SceneObject* bubble(const std::string& text, bool pemain);
    const std::string& pilih(Kata which);
    void showChoices(bool on);
    void banner(eng::SceneObject* which, eng::Image* fill);
    bool finish();
    void ending(float makan, float minum);
    State state_ = State::Tutup;
    bool paid_ = false;
    bool chatShown_ = false;  // the chat is up as the open panel (from the opening on)
};

}  // namespace lapak
