// The pricing panel: opened from a display stand, it shows what the stand holds (picture,
// rarity, condition, market price), lets the player put an item from the bag or the hotbar on
// it, name it and type an asking price, and checks the input when it is saved. A refused save
// says why and blinks the control at fault.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/player/Hotbar.h"
#include "game/player/Inventory.h"
#include "game/shop/DisplayBarang.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class DisplayBarangUi final : public eng::Component, public PanelHarga {
    ENG_COMPONENT(DisplayBarangUi)
public:
    eng::Ref<TutorialStep> tutorial8;
    eng::Ref<eng::SceneObject> panelDisplay;
    eng::Ref<eng::SceneObject> panelInventory;
    eng::Ref<eng::Image> imageUbahBarang;
    eng::Ref<eng::Image> imageHargaBarang;
    eng::Ref<eng::Image> imageNamaBarang;
    eng::Ref<eng::Image> imageBarang;
    std::string spriteDefault;
    std::string spriteKedip;
    std::string spriteAsliUbahBarang;
    std::string spriteAsliHargadanNamaBarang;
    eng::RefList<eng::Image> listInventory;
    eng::RefList<eng::Image> listHotbar;
    eng::Ref<eng::Text> textKualitas;
    eng::Ref<eng::Text> textKondisi;
    eng::Ref<eng::Text> textHargaPasar;
    eng::Ref<eng::TextInput> inputFieldNamaBarang;
    eng::Ref<eng::TextInput> inputFieldHarga;
    eng::Ref<eng::Button> buttonUbahBarang;
    eng::Ref<eng::Button> buttonSimpan;
    eng::Ref<Inventory> inventory;
    eng::Ref<Hotbar> hotbar;
    std::string textPasar = "Harga pasar: ";
    std::string warnaHijau = "<#3DBE54>";
    eng::Ref<DisplayBarang> displayBarang;
    static DisplayBarangUi* Instance;

    eng::Ref<PlatformManager> platformManager;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<GameVariable> gameVariable;
    // The phone scheme's number pad for the price (shown in the phone scheme only) and the
    // button that leaves the panel without saving.
    eng::Ref<eng::SceneObject> panelAngka;
    eng::Ref<eng::Button> buttonTutup;

    static constexpr float kDetikKedip = 0.3f;
    static constexpr int kKaliKedip = 3;
    static constexpr int kPanjangNama = 32;
    static constexpr int kPanjangHarga = 48;

    void SetDisplay(DisplayBarang& stand) override;
    void UbahBarang();
    void SetBarangDariHotbar(int index);
    void SetBarangDariInventory(int index);
    void SimpanBarang();
    static bool IsNumeric(std::string_view text);
    eng::Routine Koreksi(eng::Ref<eng::Image> image, std::string normal);
    void ChangeTextColor();
    // The price as a number: false for text that is no finite number a float can hold.
    static bool BacaHarga(std::string_view text, float& out);

    // The number pad's keys: a digit or ".", and the key that takes the last one back.
    void KetikAngka(const std::string& key);
    void HapusAngka();
    void TutupPanel();

    bool terbuka() const override;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    void notify(const std::string& pesan);
    void kedip(eng::Ref<eng::Image>& image, const std::string& normal);
    void takeFrom(eng::SceneObject* obj, bool fromHotbar, int index);
};

}  // namespace lapak
