/*
 * Shows a card with the name and price of a stand's item, or its empty side when there is no item.
 * Setup() opens it with a grow animation and Hide() closes it.
 */
#include "game/shop/KeteranganDisplay.h"

#include <glm/vec3.hpp>

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/core/UangConverter.h"
#include "game/items/ItemPrefab.h"

namespace lapak {

KeteranganDisplay* KeteranganDisplay::Instance = nullptr;

void KeteranganDisplay::onCreate() { eng::claimSingle(Instance, this); }
void KeteranganDisplay::onDestroy() { eng::releaseSingle(Instance, this); }

bool KeteranganDisplay::showing() const { return uiDisplay && uiDisplay->activeSelf(); }

void KeteranganDisplay::Setup(const std::string& name, float price, ItemPrefab* item) {
    // A card already up is left as it is, so repeated hover calls do not restart the animation;
    // Hide() has to come before it can show other data.
    if (showing() || !uiDisplay) return;
    uiDisplay->setActive(true);
    // The card starts at zero scale so the tween below has something to grow from.
    uiDisplay->transform.localScale = glm::vec3(0.0f);
    scene().tweens().killTarget(uiDisplay.get());
    scene().tweens().scale(*uiDisplay, glm::vec3(1.0f), kDetikMuncul);
    if (isi) isi->setActive(item != nullptr);
    if (kosong) kosong->setActive(item == nullptr);
    if (!item) return;
    if (textHarga) textHarga->text = UangConverter::ConvertUang(price);
    if (textNamaItem) textNamaItem->text = name;
}

void KeteranganDisplay::Hide() {
    if (!showing()) return;
    scene().tweens().killTarget(uiDisplay.get());
    uiDisplay->setActive(false);
}

void KeteranganDisplay::describe(eng::Fields& f) {
    f.value("uiDisplay", uiDisplay);
    f.value("isi", isi);
    f.value("kosong", kosong);
    f.value("textNamaItem", textNamaItem);
    f.value("textHarga", textHarga);
    f.op("Hide", this, &KeteranganDisplay::Hide);
}

}  // namespace lapak
