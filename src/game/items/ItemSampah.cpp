#include "game/items/ItemSampah.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/items/Wadah.h"
#include "game/player/RayNames.h"

namespace lapak {

// The interaction ray knows it by this name; a template copy would be "...(Clone)".
void ItemSampah::onCreate() { object().name = kNamaSampah; }

void ItemSampah::onStart() {
    if (partikelBau.empty()) return;
    if (eng::SceneObject* bau = scene().instantiate(partikelBau, &object())) {
        bau->transform.localPosition = glm::vec3(0.0f);
        bau_ = bau;
    }
}

void ItemSampah::Setup(std::shared_ptr<std::vector<float>> chanceRarityP) {
    if (chanceRarityP) chanceRarity = std::move(chanceRarityP);
}

void ItemSampah::Interact() {
    if (!canInteract) return;
    canInteract = false;
    startRoutine(SpawnItem());
}

ItemRarity ItemSampah::SelectRarity(const RarityChances& rarityChances) {
    return lapak::SelectRarity(rarityChances, scene().random());
}

eng::Routine ItemSampah::SpawnItem() {
    eng::SceneObject& self = object();
    StopFisikaWadah(self);
    scene().tweens().shake(self, 0.2f, 1.0f);
    co_await eng::wait(0.5f);

    HideMeshWadah(self);
    eng::Ref<eng::SceneObject> effect = BurstWadah(self, partikelSpawn, fxBuka);
    if (!itemList) {
        eng::devlog().warn("ItemSampah '" + self.name + "': no itemList; nothing comes out");
    } else {
        const int count = scene().random().range(0, 2);  // none or one
        co_await KeluarkanIsiWadah(this, itemList.get(), DrawCaller::Sampah, RarityMap(*chanceRarity), count);
    }
    co_await eng::wait(0.5f);
    if (eng::SceneObject* e = effect.get()) scene().destroy(*e);
    scene().destroy(self);  // the smell goes with it
}

void ItemSampah::describe(eng::Fields& f) {
    f.value("partikelSpawn", partikelSpawn);
    f.value("partikelBau", partikelBau);
    f.value("itemList", itemList);
    f.value("canInteract", canInteract);
    f.saved("chanceRarity", *chanceRarity);
    f.value("fxBuka", fxBuka);
    // Setup names its catalogue entry by path; SelectRarity prints the rarity's name.
    f.op("Setup", "s", [this](const eng::Args& a) { return SetupWadahOp(*this, a.text(0), chanceRarity); });
    f.op("Interact", this, &ItemSampah::Interact);
    f.op("SelectRarity", "", [this](const eng::Args&) { return std::string(rarityName(SelectRarity(RarityMap(*chanceRarity)))); });
}

}  // namespace lapak
