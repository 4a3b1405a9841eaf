// A display stand in the shop: holds at most one item for sale, which bobs on top of it. The
// player seats an item and prices it through the pricing panel; a buyer claims the stand and
// waits at it; a sale or a thief empties it. Stands are tagged "Display" and named
// "Display Barang".
//
// What buyers and thieves use, and all they should (the stand's contract; keep it small):
//   DisplayBarang::CariYangBebas(scene)  the first active stand tagged "Display", in scene
//                               order, that holds a live item and has no claim; null when none.
//   adaBarang()                 holds a live item (`barangDisplay`). A stand in its 0.25 s of
//                               Terjual still does: it may be claimed, the watchdog sends the
//                               buyer home.
//   bisaDiklaim()               adaBarang(), not claimed, and the stand is in play (active).
//   Klaim()                     takes the claim (`takkenNpc`); false, and nothing changes, when
//                               the stand is not bisaDiklaim().
//   Sampai()                    the claiming buyer stands at it (`npcSampe`): from now on the
//                               stand refuses every change with kPesanAdaPembeli.
//   adaPembeli()                `npcSampe`.
//   Lepas()                     the claim ends: `takkenNpc` and `npcSampe` cleared.
//   item()                      the item's ItemPrefab (null when empty or being sold);
//                               `namaBarang`, `hargaBarang` (asking), `batasHarga` (catalogue).
//   Jual()                      the sale: starts Terjual() on the stand (item destroyed 0.25 s
//                               later, prices and claim cleared at once). False when empty.
//   Dicuri(holder)              a thief carries the item off (null when empty).
//   To stock a stand without the pricing panel (a load, a test), set `barangDisplay` and call
//   LoadBarang(); SetBarang() is the player's way and opens the panel on the new item.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/InterfaceRef.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/items/ItemPrefab.h"
#include "game/player/Interactable.h"
#include "game/shop/KeteranganDisplay.h"

namespace eng {
class Scene;
}

namespace lapak {

class DisplayBarang;

// The pricing panel as a stand opens it.
class PanelHarga {
public:
    virtual ~PanelHarga() = default;
    virtual void SetDisplay(DisplayBarang& stand) = 0;
    virtual bool terbuka() const = 0;
};

inline constexpr const char* kTagDisplay = "Display";
inline constexpr const char* kPesanAdaPembeli = "gabisa ubah barang saat ada pembeli";

class DisplayBarang final : public eng::Component, public Interactable {
    ENG_COMPONENT(DisplayBarang)
public:
    eng::Ref<eng::SceneObject> barangDisplay;  // the one persisted field
    std::string namaBarang;
    float hargaBarang = 0.0f;
    float batasHarga = 0.0f;
    eng::Ref<ItemPrefab> itemPrefab;
    bool takkenNpc = false;
    bool npcSampe = false;

    eng::InterfaceRef<PanelHarga> displayBarangUi;
    eng::Ref<KeteranganDisplay> keteranganDisplay;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;

    // Where the item sits over the stand's origin, and the top of its bob.
    static constexpr float kTinggi = 0.5f;
    static constexpr float kTinggiNaik = 0.55f;
    static constexpr float kDetikBob = 2.0f;
    static constexpr float kDetikTerjual = 0.25f;
    static constexpr float kDetikDicuri = 1.0f;
    // How far from the stand's centre an item it gives up is let fall: past its half-width.
    static constexpr float kJarakJatuh = 0.75f;

    void LoadBarang();
    // False when refused (a buyer waits here, or `item` is no world item); nothing changes then.
    bool SetBarang(eng::SceneObject& item);
    void Interact() override;
    void Hover() override;
    eng::Routine Terjual();
    eng::SceneObject* Dicuri(eng::SceneObject& holder);
    void AnimasikanNaik();
    void AnimasikanTurun();

    // For buyers and thieves (see the header's note).
    static DisplayBarang* CariYangBebas(eng::Scene& scene);
    bool adaBarang() const;
    bool bisaDiklaim() const;
    bool Klaim();
    void Sampai() { npcSampe = true; }
    void Lepas();
    bool adaPembeli() const { return npcSampe; }
    ItemPrefab* item() const { return itemPrefab.get(); }
    bool Jual();

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    void seat(eng::SceneObject& item);
    void release(eng::SceneObject& item);
    void bob(float height, bool up);
    void openPanel();
    void notify(const std::string& pesan);
};

}  // namespace lapak
