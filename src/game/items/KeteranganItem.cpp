/*
 * Fills and shows one shared information card for a world item. Setup takes the name, rarity and
 * picture from the catalogue entry but the price and condition from the item itself, then grows
 * the card from nothing to full size. Whether the card's object is active is the only record of it
 * being shown, so Setup and Hide both test that first and repeated calls do nothing. Script
 * operations reach the same methods.
 */
#include "game/items/KeteranganItem.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/script/ScriptPath.h"
#include "game/core/UangConverter.h"
#include "game/items/ItemPrefab.h"

namespace lapak {

KeteranganItem* KeteranganItem::Instance = nullptr;

void KeteranganItem::onCreate() { eng::claimSingle(Instance, this); }
void KeteranganItem::onDestroy() { eng::releaseSingle(Instance, this); }

// False as well when no card object is set, which lets Hide use uiItem without a test of its own.
bool KeteranganItem::showing() const { return uiItem && uiItem->activeSelf(); }

void KeteranganItem::Setup(ItemPrefab* itemPrefab) {
    // To change from one item to another the caller has to call Hide first; otherwise the new item
    // is ignored.
    if (showing()) return;
    // An item still waiting for its set-up has nothing to show yet.
    Items* entry = itemPrefab ? itemPrefab->items.get() : nullptr;
    if (!entry || !uiItem) return;
    uiItem->setActive(true);
    uiItem->transform.localScale = glm::vec3(0.0f);
    // Ends any tween still running on the card before a new one starts, so that two do not set its
    // scale at once.
    scene().tweens().killTarget(uiItem.get());
    scene().tweens().scale(*uiItem, glm::vec3(1.0f), 0.5f);
    if (textRarity) textRarity->text = rarityName(entry->itemRarity);
    if (textNamaItem) textNamaItem->text = entry->namaItem;
    // Uses the item's own price, not entry->harga, which may have changed since. The colour tag
    // stands after "Harga: ", so it applies to the amount and not to the label.
    if (textHargaPasar) textHargaPasar->text = "Harga: " + warnaHarga + UangConverter::ConvertUang(itemPrefab->price);
    if (textKondisi) {
        // Broken is tested first, so an item that is both broken and dirty is shown as "rusak"
        // until it is repaired.
        const char* kondisi = itemPrefab->rusak   ? "<#22A7E0>rusak"
                              : itemPrefab->kotor ? "<#8DCB37>kotor"
                                                  : "<#000000>normal";
        textKondisi->text = std::string("Kondisi: ") + kondisi;
    }
    ChangeTextColor(entry->itemRarity);
    if (imageItem) {
        imageItem->sprite = entry->gambar;
        // Without a picture the image would draw as a plain white square.
        imageItem->object().setActive(!entry->gambar.empty());
    }
}

void KeteranganItem::Hide() {
    if (!showing()) return;
    // Stops a growing animation that is cut short, so it does not go on scaling the hidden card.
    scene().tweens().killTarget(uiItem.get());
    uiItem->setActive(false);
}

// Colours only the rarity text. Setup passes the entry's rarity, but the script operation can pass
// a number outside the enum, hence the default case.
void KeteranganItem::ChangeTextColor(ItemRarity itemsItemRarity) {
    if (!textRarity) return;
    switch (itemsItemRarity) {
    case ItemRarity::Common: textRarity->color = {0.5f, 0.5f, 0.5f, 1.0f}; break;
    case ItemRarity::Uncommon: textRarity->color = {0.0f, 1.0f, 0.0f, 1.0f}; break;
    case ItemRarity::Rare: textRarity->color = {0.0f, 0.0f, 1.0f, 1.0f}; break;
    case ItemRarity::Epic: textRarity->color = {1.0f, 0.0f, 1.0f, 1.0f}; break;
    case ItemRarity::Legendary: textRarity->color = {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; break;
    default: break;  // anything else keeps the colour it has
    }
}

void KeteranganItem::describe(eng::Fields& f) {
    f.value("uiItem", uiItem);
    f.value("textRarity", textRarity);
    f.value("textNamaItem", textNamaItem);
    f.value("textKondisi", textKondisi);
    f.value("textHargaPasar", textHargaPasar);
    f.value("warnaHarga", warnaHarga);
    f.value("imageItem", imageItem);
    // Scripts name the world item by path ("@Item Radio Antik(Clone)").
    f.op("Setup", "s", [this](const eng::Args& a) {
        eng::script::PathSpec path;
        std::string why;
        if (!eng::script::parsePath(a.text(0), path, why)) return "not a path: " + why;
        const auto res = eng::script::resolvePath(scene(), path);
        // Accepts a path to the ItemPrefab component or to its object.
        ItemPrefab* item = dynamic_cast<ItemPrefab*>(res.target.thing);
        if (!item)
            if (auto* o = dynamic_cast<eng::SceneObject*>(res.target.thing)) item = o->get<ItemPrefab>();
        if (!item) return std::string("no world item at ") + a.text(0);
        // Setup reports nothing back, so the script also gets the empty success answer when the
        // card was already showing or the item has no entry yet.
        Setup(item);
        return std::string();
    });
    f.op("Hide", this, &KeteranganItem::Hide);
    // The number is the rarity's place in ItemRarity.
    f.op("ChangeTextColor", "i", [this](const eng::Args& a) {
        ChangeTextColor(static_cast<ItemRarity>(a.integer(0)));
        return std::string();
    });
}

}  // namespace lapak
