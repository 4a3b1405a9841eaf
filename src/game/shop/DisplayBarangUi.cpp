/*
 * Shows one stand at a time in the pricing panel and writes the player's name and price back to
 * it. SetDisplay() stores the stand in displayBarang, which the other steps read, so it must run
 * first. UbahBarang() shows the bag and hotbar as icons; picking one goes through takeFrom() to
 * the stand's SetBarang(), which opens the panel again on the new item. SimpanBarang() checks the
 * input and asks PlatformManager to close the panel once the price parses.
 */
#include "game/shop/DisplayBarangUi.h"

#include <charconv>
#include <cmath>

#include "engine/Log.h"
#include "game/core/UangConverter.h"
#include "game/items/ItemPrefab.h"
#include "game/items/Items.h"
#include "game/shop/DisplayBarang.h"

namespace lapak {

DisplayBarangUi* DisplayBarangUi::Instance = nullptr;

void DisplayBarangUi::onCreate() { eng::claimSingle(Instance, this); }
void DisplayBarangUi::onDestroy() { eng::releaseSingle(Instance, this); }

void DisplayBarangUi::onStart() {
    if (buttonUbahBarang) buttonUbahBarang->onClick.add(*this, [this] { UbahBarang(); });
    if (buttonSimpan) buttonSimpan->onClick.add(*this, [this] { SimpanBarang(); });
    if (buttonTutup) buttonTutup->onClick.add(*this, [this] { TutupPanel(); });
    if (inputFieldNamaBarang) inputFieldNamaBarang->characterLimit = kPanjangNama;
    if (inputFieldHarga) inputFieldHarga->characterLimit = kPanjangHarga;
}

// A panel that is not wired counts as closed. DisplayBarang::Interact() asks this before it opens
// the panel, because SetDisplay() empties both input fields.
bool DisplayBarangUi::terbuka() const { return panelDisplay && panelDisplay->activeSelf(); }

void DisplayBarangUi::notify(const std::string& pesan) {
    if (PemberitahuanSistem* p = pemberitahuanSistem.get()) p->SendNotif(pesan);
}

// Everything is first set to its blank state and then filled in, so an empty stand does not show
// the last item's data. The price field stays empty even when the stand has a price, so the player
// types it afresh on each opening.
void DisplayBarangUi::SetDisplay(DisplayBarang& stand) {
    if (PlatformManager* pm = platformManager.get()) pm->BukaUi(panelDisplay.get());
    displayBarang = &stand;
    if (panelInventory) panelInventory->setActive(false);
    // The pad is for the touch scheme; a keyboard types the price itself.
    if (panelAngka) panelAngka->setActive(gameVariable && gameVariable->android);
    if (textKualitas) {
        textKualitas->text = "???";
        textKualitas->color = glm::vec4(1.0f);
    }
    if (textKondisi) {
        textKondisi->text = "???";
        textKondisi->color = glm::vec4(1.0f);
    }
    if (textHargaPasar) textHargaPasar->text = textPasar + "???";
    if (inputFieldNamaBarang) inputFieldNamaBarang->setText("");
    if (inputFieldHarga) inputFieldHarga->setText("");
    if (imageBarang) imageBarang->sprite = spriteDefault;
    ItemPrefab* item = stand.item();
    const Items* entry = item ? item->items.get() : nullptr;
    if (!entry) return;
    if (textKualitas) textKualitas->text = rarityName(entry->itemRarity);
    ChangeTextColor();
    if (imageBarang && !entry->gambar.empty()) imageBarang->sprite = entry->gambar;
    if (inputFieldNamaBarang) inputFieldNamaBarang->setText(stand.namaBarang);
    if (textHargaPasar) textHargaPasar->text = textPasar + warnaHijau + UangConverter::ConvertUang(stand.batasHarga);
}

// Colours the rarity text and writes the condition. The test for rusak comes first, so an item
// that is both rusak and kotor shows as rusak; the condition's colour comes from the tag in its
// text.
void DisplayBarangUi::ChangeTextColor() {
    const DisplayBarang* stand = displayBarang.get();
    const ItemPrefab* item = stand ? stand->item() : nullptr;
    const Items* entry = item ? item->items.get() : nullptr;
    if (!entry) return;
    if (textKualitas) {
        switch (entry->itemRarity) {
        case ItemRarity::Common: textKualitas->color = {0.5f, 0.5f, 0.5f, 1.0f}; break;
        case ItemRarity::Uncommon: textKualitas->color = {0.0f, 1.0f, 0.0f, 1.0f}; break;
        case ItemRarity::Rare: textKualitas->color = {0.0f, 0.0f, 1.0f, 1.0f}; break;
        case ItemRarity::Epic: textKualitas->color = {1.0f, 0.0f, 1.0f, 1.0f}; break;
        case ItemRarity::Legendary: textKualitas->color = {1.0f, 0.9215686f, 0.0156863f, 1.0f}; break;
        default: break;
        }
    }
    if (textKondisi) {
        textKondisi->text = item->rusak   ? "<#22A7E0>rusak"
                            : item->kotor ? "<#8DCB37>kotor"
                                          : "<#FFFFFF>normal";
    }
}

// Every icon is hidden first, so a slot emptied since the last time leaves no stale picture. Icon
// i mirrors slot i and gaps are kept: with slots 0 and 2 filled, icons 0 and 2 show and 1 stays
// hidden.
void DisplayBarangUi::UbahBarang() {
    if (panelInventory) panelInventory->setActive(true);
    for (auto& icon : listInventory.items)
        if (icon) icon->object().setActive(false);
    for (auto& icon : listHotbar.items)
        if (icon) icon->object().setActive(false);
    auto copy = [](eng::RefList<eng::Image>& from, eng::RefList<eng::Image>& to) {
        const std::size_t n = std::min(from.size(), to.size());
        for (std::size_t i = 0; i < n; ++i) {
            eng::Image* slot = from[i];
            eng::Image* icon = to[i];
            if (!slot || !icon || !slot->object().activeSelf()) continue;
            icon->sprite = slot->sprite;
            icon->object().setActive(true);
        }
    };
    if (Inventory* bag = inventory.get()) copy(bag->imagesUi, listInventory);
    if (Hotbar* bar = hotbar.get()) copy(bar->imagesUi, listHotbar);
}

// Both callers have already found their container alive, which is why hotbar and inventory are
// used without a check below. The tests match those in SetBarang(), which runs only after the slot
// has given up the item.
void DisplayBarangUi::takeFrom(eng::SceneObject* obj, bool fromHotbar, int index) {
    if (!obj) return;
    if (!obj->get<ItemPrefab>()) {
        notify("Barang ini tidak bisa dijual");
        return;
    }
    DisplayBarang* stand = displayBarang.get();
    if (!stand) return;
    // Checked before the slot gives the item up, so a refusal leaves it where it was.
    if (stand->adaPembeli()) {
        notify(kPesanAdaPembeli);
        return;
    }
    if (fromHotbar) hotbar->SetDisplayHotBar(index);
    else inventory->SetDisplayInventory(index);
    if (panelInventory) panelInventory->setActive(false);
    stand->SetBarang(*obj);
}

void DisplayBarangUi::SetBarangDariHotbar(int index) {
    if (Hotbar* bar = hotbar.get()) takeFrom(bar->slotObject(index), true, index);
}

void DisplayBarangUi::SetBarangDariInventory(int index) {
    if (Inventory* bag = inventory.get()) takeFrom(bag->slotObject(index), false, index);
}

// Checks characters only, so "1.2.3" and an empty text pass, and callers have to catch those
// themselves. A minus sign, an exponent or "inf" does not pass.
bool DisplayBarangUi::IsNumeric(std::string_view text) {
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '.') return false;
    return true;
}

bool DisplayBarangUi::BacaHarga(std::string_view text, float& out) {
    if (text.empty() || !IsNumeric(text)) return false;
    // The point is the decimal mark whatever the device's language: a price reads the same
    // everywhere. A lone point, two points or a number past a float's range is no price.
    float v = 0.0f;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    // from_chars stops at the first character it cannot use: for "1.2.3" it reads 1.2 and leaves
    // res.ptr at the second point, short of the end, so the text is refused. "12.5" is read to the
    // end and gives 12.5. On a refusal out keeps its old value.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

void DisplayBarangUi::kedip(eng::Ref<eng::Image>& image, const std::string& normal) {
    if (image) startRoutine(Koreksi(image, normal));
}

// Checks run in a fixed order and the first failure ends the save: an item on the stand, no buyer
// waiting, a name, a price, then a price that parses. A waiting buyer is the one refusal that
// blinks nothing, since no control is at fault.
void DisplayBarangUi::SimpanBarang() {
    DisplayBarang* stand = displayBarang.get();
    if (!stand || !stand->item()) {
        notify("ubah barang dulu");
        kedip(imageUbahBarang, spriteAsliUbahBarang);
        return;
    }
    // A buyer can arrive while the panel is open, so the test made on opening is not enough.
    if (stand->adaPembeli()) {
        notify(kPesanAdaPembeli);
        return;
    }
    stand->namaBarang = inputFieldNamaBarang ? inputFieldNamaBarang->text() : std::string();
    if (stand->namaBarang.empty()) {
        notify("Nama Barang tidak boleh kosong");
        kedip(imageNamaBarang, spriteAsliHargadanNamaBarang);
        return;
    }
    const std::string harga = inputFieldHarga ? inputFieldHarga->text() : std::string();
    if (harga.empty()) {
        notify("Masukan harga jual dulu");
        kedip(imageHargaBarang, spriteAsliHargadanNamaBarang);
        return;
    }
    float value = 0.0f;
    if (BacaHarga(harga, value)) {
        stand->hargaBarang = value;
        if (PlatformManager* pm = platformManager.get()) pm->TutupUi();
        if (TutorialStep* step = tutorial8.get()) step->Complete();
        return;
    }
    notify("Input hanya boleh angka dan .");
    if (inputFieldHarga) inputFieldHarga->setText("");
    kedip(imageHargaBarang, spriteAsliHargadanNamaBarang);
}

// Blinks the image three times, 0.3 s on and 0.3 s off, 1.8 s in all. Both arguments are taken by
// value because the routine outlives the call that started it. The image is checked again after
// each wait, as it may be destroyed meanwhile.
eng::Routine DisplayBarangUi::Koreksi(eng::Ref<eng::Image> image, std::string normal) {
    for (int i = 0; i < kKaliKedip; ++i) {
        if (!image) co_return;
        image->sprite = spriteKedip;
        co_await eng::wait(kDetikKedip);
        if (!image) co_return;
        image->sprite = normal;
        co_await eng::wait(kDetikKedip);
    }
}

// The pad writes at the end of the price whether or not the field has the keyboard's focus.
void DisplayBarangUi::KetikAngka(const std::string& key) {
    eng::TextInput* in = inputFieldHarga.get();
    // IsNumeric() lets an empty key through, so the length test is needed too.
    if (!in || key.size() != 1 || !IsNumeric(key)) return;
    in->setText(in->text() + key);
    in->caret = static_cast<int>(in->text().size());
}

// Takes back the last character and puts the caret at the new end: "125" becomes "12" with the
// caret at 2.
void DisplayBarangUi::HapusAngka() {
    eng::TextInput* in = inputFieldHarga.get();
    if (!in || in->text().empty()) return;
    std::string t = in->text();
    t.pop_back();  // digits and points only: one byte each
    in->setText(t);
    in->caret = static_cast<int>(t.size());
}

// TutupUi() is not told which panel to close, so it is called only while this one is up. An item
// already put on the stand stays there.
void DisplayBarangUi::TutupPanel() {
    if (!terbuka()) return;
    if (PlatformManager* pm = platformManager.get()) pm->TutupUi();
}

// onStart() attaches handlers to three buttons; the icon picks and the pad keys get none there and
// are registered here as operations.
void DisplayBarangUi::describe(eng::Fields& f) {
    f.value("tutorial8", tutorial8);
    f.wired("panelDisplay", panelDisplay);
    f.wired("panelInventory", panelInventory);
    f.wired("imageUbahBarang", imageUbahBarang);
    f.wired("imageHargaBarang", imageHargaBarang);
    f.wired("imageNamaBarang", imageNamaBarang);
    f.wired("imageBarang", imageBarang);
    f.value("spriteDefault", spriteDefault).runtime();
    f.value("spriteKedip", spriteKedip).runtime();
    f.value("spriteAsliUbahBarang", spriteAsliUbahBarang).runtime();
    f.value("spriteAsliHargadanNamaBarang", spriteAsliHargadanNamaBarang).runtime();
    f.value("listInventory", listInventory);
    f.value("listHotbar", listHotbar);
    f.wired("textKualitas", textKualitas);
    f.wired("textKondisi", textKondisi);
    f.wired("textHargaPasar", textHargaPasar);
    f.wired("inputFieldNamaBarang", inputFieldNamaBarang);
    f.wired("inputFieldHarga", inputFieldHarga);
    f.wired("buttonUbahBarang", buttonUbahBarang);
    f.wired("buttonSimpan", buttonSimpan);
    f.wired("inventory", inventory);
    f.wired("hotbar", hotbar);
    f.value("textPasar", textPasar).runtime();
    f.value("warnaHijau", warnaHijau).runtime();
    f.value("displayBarang", displayBarang).runtime();
    f.wired("platformManager", platformManager);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("gameVariable", gameVariable);
    f.value("panelAngka", panelAngka);
    f.value("buttonTutup", buttonTutup);
    f.op("UbahBarang", this, &DisplayBarangUi::UbahBarang);
    f.op("SetBarangDariHotbar", this, &DisplayBarangUi::SetBarangDariHotbar);
    f.op("SetBarangDariInventory", this, &DisplayBarangUi::SetBarangDariInventory);
    f.op("SimpanBarang", this, &DisplayBarangUi::SimpanBarang);
    f.op("ChangeTextColor", this, &DisplayBarangUi::ChangeTextColor);
    f.op("KetikAngka", this, &DisplayBarangUi::KetikAngka);
    f.op("HapusAngka", this, &DisplayBarangUi::HapusAngka);
    f.op("TutupPanel", this, &DisplayBarangUi::TutupPanel);
}

}  // namespace lapak
