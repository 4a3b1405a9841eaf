#include "game/items/ItemKardus.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/items/Wadah.h"
#include "game/player/RayNames.h"

namespace lapak {

// The interaction ray knows it by this name; a template copy would be "...(Clone)".
void ItemKardus::onCreate() { object().name = kNamaKardus; }

void ItemKardus::Setup(std::shared_ptr<std::vector<float>> chanceRarityP) {
    // A missing list would leave nothing to draw with; keep the one we have.
    if (chanceRarityP) chanceRarity = std::move(chanceRarityP);
}

void ItemKardus::Interact() {
    if (!canInteract) return;
    canInteract = false;
    startRoutine(SpawnItem());
}

ItemRarity ItemKardus::SelectRarity(const RarityChances& rarityChances) {
    return lapak::SelectRarity(rarityChances, scene().random());
}

eng::Routine ItemKardus::SpawnItem() {
    eng::SceneObject& self = object();
    StopFisikaWadah(self);
    scene().tweens().move(self, self.transform.localPosition + glm::vec3(0.0f, 1.0f, 0.0f), 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.5f);

    scene().tweens().shake(self, 0.2f, 1.0f);
    co_await eng::wait(0.5f);

    HideMeshWadah(self);
    eng::Ref<eng::SceneObject> effect = BurstWadah(self, partikelSpawn, fxBuka);
    if (!itemList) {
        eng::devlog().warn("ItemKardus '" + self.name + "': no itemList; nothing comes out");
    } else {
        const int count = scene().random().range(1, 3);  // one or two
        co_await KeluarkanIsiWadah(this, itemList.get(), DrawCaller::Kardus, RarityMap(*chanceRarity), count);
    }
    co_await eng::wait(0.3f);
    if (eng::SceneObject* e = effect.get()) scene().destroy(*e);
    scene().destroy(self);
}

void ItemKardus::describe(eng::Fields& f) {
    f.value("partikelSpawn", partikelSpawn);
    f.value("itemList", itemList);
    f.value("canInteract", canInteract);
    f.saved("chanceRarity", *chanceRarity);
    f.value("fxBuka", fxBuka);
    // Setup names its catalogue entry by path; SelectRarity prints the rarity's name.
    f.op("Setup", "s", [this](const eng::Args& a) { return SetupWadahOp(*this, a.text(0), chanceRarity); });
    f.op("Interact", this, &ItemKardus::Interact);
    f.op("SelectRarity", "", [this](const eng::Args&) { return std::string(rarityName(SelectRarity(RarityMap(*chanceRarity)))); });
}

}  // namespace lapak
